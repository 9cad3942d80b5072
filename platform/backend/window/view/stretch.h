#pragma once
// The frame drawn into the picture's rectangle of a buffer of 32-bit pixels with nearest
// sampling: each pixel of the picture takes the frame pixel under its centre, in the 16.16
// fixed-point steps SDL's own scaler takes (exact steps at a whole scale), so a picture drawn
// again only where the frame changed shows what one stretch of the whole frame would.
#include <cstdint>

#include "platform/backend/frames/render.h"
#include "platform/backend/window/view/picture.h"

namespace pc {

// Where the pixels of a picture go: the buffer's first pixel, and the pixels from one row to
// the next.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitchPx = 0;
};

// The part of `picture` (in its buffer's coordinates) whose pixels take frame pixels of the
// rows and columns given; width and height 0 when none does.
PictureRect stretchedArea(const PictureRect& picture, int frameWidthPx, int frameHeightPx,
                          RowBand rows, RowBand columns);

// Draws `area`, a part of `picture`, from the frame.
void stretchInto(const Frame& frame, const PictureRect& picture, const PictureRect& area,
                 PixelTarget target);

} // namespace pc
