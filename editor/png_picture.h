#pragma once
// Pictures as PNG images and back, over bytes: a picture as an indexed PNG in the editor's
// palette, each cell a square of pixels, and any PNG as a picture of one cell a pixel.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"

namespace editor {

// The standard 256-colour table of mode 13 as the canvas shows it, 0x00RRGGBB.
const std::array<std::uint32_t, 256>& editorPaletteRgb();
// The palette colour nearest to an 0x00RRGGBB colour by squared RGB distance; of equally
// near colours the lowest number.
int nearestPaletteColour(std::uint32_t rgb);

// An indexed PNG of the picture in the editor's palette, each cell as cellPx x cellPx
// pixels (cellPx at least 1) in the colour the canvas shows for it: a cell of -1 in the text
// colour 2, any other value by its low byte. Colours that look alike (0 and 248-255 are all
// black) keep their numbers. Empty for a picture without cells.
std::string pngOfPicture(const Picture& picture, int cellPx);

// A picture of one cell a pixel. A palette image whose palette is the editor's (or its first
// entries) gives its indices; any other image takes each pixel's nearest palette colour.
// Fails with pc::Failure: "Not a PNG image", "Damaged PNG image" (the detail says how),
// "Picture too large" (the detail gives the size), "PNG images cannot be read here".
Picture pictureOfPng(std::string_view bytes);

} // namespace editor
