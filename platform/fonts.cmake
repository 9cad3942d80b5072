# The PC's 8x8 and 8x16 fonts, generated at build time from the console fonts of Debian's
# console-setup-linux (see platform/FONTS.md). Sets PLATFORM_GENERATED_SOURCES.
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

find_package(ZLIB REQUIRED)
add_executable(fontgen ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_CURRENT_SOURCE_DIR}/cp437.cpp)
target_link_libraries(fontgen PRIVATE ZLIB::ZLIB)

set(FONTS_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/fonts_generated.cpp)
add_custom_command(
  OUTPUT ${FONTS_GENERATED}
  COMMAND fontgen ${FONTS_GENERATED} ${CONSOLE_FONT_8} ${CONSOLE_FONT_16}
  DEPENDS fontgen ${CONSOLE_FONT_8} ${CONSOLE_FONT_16}
  COMMENT "Generating the PC fonts from the console fonts")
set(PLATFORM_GENERATED_SOURCES ${FONTS_GENERATED})
