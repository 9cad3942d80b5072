# Writes the page's service worker (OUT) from its template (TEMPLATE): the build's version,
# the project version (VERSION) and the start of a digest of every file the page is made of
# (FILES, in DIR, separated by commas), and each file's SHA-256, so that the worker keeps exactly this build's
# files and a new build, any file changed, gets a cache of its own.
#   cmake -DDIR=... -DFILES=a,b -DVERSION=3.0.0 -DTEMPLATE=... -DOUT=... -P offline_version.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(entries "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(entries)
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries "  \"${file}\": \"${digest}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 short)
set(OFFLINE_VERSION "${VERSION}-${short}")
set(OFFLINE_FILES "{\n${entries}\n}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
