#pragma once
// The two files the export screen writes. Both fail with the file service's pc::Failure
// and leave the file closed.
#include <string>

#include "editor/editor_state.h"

namespace editor {

// A size line "W,H" and one line of cell values per row, in the number format.
void writePictureData(const Picture& picture, const std::string& fileName);
// A program listing that clears the screen, sets mode 13 and sets every pixel from Data
// lines: a row per line, continued on further lines where it would pass 255 characters,
// each cell in the colour the canvas shows for it (-1 as the text colour).
void writeListing(const Picture& picture, const std::string& fileName);

} // namespace editor
