#pragma once
// Reading a picture data file back.
#include <string>

#include "editor/editor_state.h"

namespace editor {

// W, H, then W*H cell values row after row, read as a sequence of numbers (the line
// structure does not matter; anything after the last cell is ignored). Fails with the file
// service's pc::Failure, or "Subscript out of range" for a size a picture cannot have; the
// file is closed either way.
Picture readPictureData(const std::string& fileName);

} // namespace editor
