# Concatenates the shell's sources into one listing with DOS line ends.
file(GLOB_RECURSE FILES ${ROOT}/shell/*.h ${ROOT}/shell/*.cpp ${ROOT}/toolkit/*.h
  ${ROOT}/toolkit/*.cpp)
list(SORT FILES)
set(text "")
foreach(f IN LISTS FILES)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  file(READ ${f} body)
  string(APPEND text "' ---- ${rel} ----\n${body}\n")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
