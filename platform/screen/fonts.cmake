# The PC's 8x8 and 8x16 fonts, generated at build time from the console fonts of Debian's
# console-setup-linux (see platform/screen/FONTS.md). Sets PLATFORM_GENERATED_SOURCES.
set(CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Where the PSF console fonts are")
set(CONSOLE_FONT_8 ${CONSOLE_FONT_DIR}/Uni2-VGA8.psf.gz)
# The second 16-pixel font, drawn from the same source, supplies the pictographs of codes 1-31
# and 127 and four block elements that the first one lacks.
set(CONSOLE_FONT_16 ${CONSOLE_FONT_DIR}/Uni2-VGA16.psf.gz ${CONSOLE_FONT_DIR}/FullGreek-VGA16.psf.gz)
foreach(font ${CONSOLE_FONT_8} ${CONSOLE_FONT_16})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Missing ${font}: install the Debian package console-setup-linux "
                        "(apt-get install console-setup-linux)")
  endif()
endforeach()

set(FONTGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_CURRENT_SOURCE_DIR}/base/cp437.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/base/utf8.cpp)
if(CMAKE_CROSSCOMPILING)
  # The generator runs on the build machine, so it is built there with the host's compiler.
  find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(FONTGEN ${CMAKE_CURRENT_BINARY_DIR}/fontgen-host)
  add_custom_command(
    OUTPUT ${FONTGEN}
    COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${FONTGEN_SOURCES} -lz -o ${FONTGEN}
    DEPENDS ${FONTGEN_SOURCES}
    COMMENT "Building the font generator for the build machine")
else()
  find_package(ZLIB REQUIRED)
  add_executable(fontgen ${FONTGEN_SOURCES})
  target_link_libraries(fontgen PRIVATE ZLIB::ZLIB)
  set(FONTGEN fontgen)
endif()

set(FONTS_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/fonts_generated.cpp)
add_custom_command(
  OUTPUT ${FONTS_GENERATED}
  COMMAND ${FONTGEN} ${FONTS_GENERATED} ${CONSOLE_FONT_8} ${CONSOLE_FONT_16}
  DEPENDS ${FONTGEN} ${CONSOLE_FONT_8} ${CONSOLE_FONT_16}
  COMMENT "Generating the PC fonts from the console fonts")
set(PLATFORM_GENERATED_SOURCES ${FONTS_GENERATED})
