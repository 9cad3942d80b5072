#pragma once
// The two files the export screen writes. Both fail with the file service's pc::Failure
// and leave the file closed.
#include <string>
#include <vector>

#include "editor/editor_state.h"

namespace editor {

// A size line "W,H" and one line of cell values per row, in the number format.
void writePictureData(const Picture& picture, const std::string& fileName);
// The lines of that file, without their line ends, and its whole text with a CR LF after
// every line.
std::vector<std::string> pictureDataLines(const Picture& picture);
std::string pictureDataText(const Picture& picture);
// A program listing that clears the screen, sets mode 13 and sets every pixel from Data
// lines: a row per line, continued on further lines where it would pass 255 characters,
// each cell in the colour the canvas shows for it (-1 as the text colour).
void writeListing(const Picture& picture, const std::string& fileName);

} // namespace editor
