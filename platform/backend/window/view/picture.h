#pragma once
// Where the picture lies in the window, centred between black bars. Filled, every mode is
// shown with the 4:3 shape of a monitor (640x400 text and 320x200 are stretched as a VGA
// monitor shows them) as the largest 4:3 rectangle that fits the window; sharp, every PC pixel
// is the same whole number of window pixels across and down, the pair nearest to that shape.
#include <cstdint>

#include "platform/backend/options.h"

namespace pc {

constexpr int monitorWidthPx = 640; // the window at --scale 1
constexpr int monitorHeightPx = 480;

struct PictureRect {
    int xPx = 0, yPx = 0, widthPx = 0, heightPx = 0;
    bool operator==(const PictureRect&) const = default;
};

PictureRect fitPicture(int windowWidthPx, int windowHeightPx);

// Window pixels per PC pixel, across and down.
struct ScalePair {
    int across = 0, down = 0;
    bool operator==(const ScalePair&) const = default;
};
// Among the whole pairs at which the frame fits the window, the one whose down/across is
// nearest to the 4:3 shape of a monitor (1 for 640x480, 1.2 for 320x200 and 640x400); of two
// equally near, the larger. {0, 0} when the frame does not fit even at 1 by 1.
ScalePair pickSharpScale(int windowWidthPx, int windowHeightPx, int frameWidthPx,
                         int frameHeightPx);
// What Scaling::byWindowSize means: sharp once the window is twice the frame each way, where
// a whole scale leaves little of the window unused; filled below that.
Scaling scalingFor(Scaling asked, int windowWidthPx, int windowHeightPx, int frameWidthPx,
                   int frameHeightPx);
// The picture's rectangle for a frame in a window; a frame that does not fit sharp is filled.
PictureRect placePicture(Scaling asked, int windowWidthPx, int windowHeightPx, int frameWidthPx,
                         int frameHeightPx);

struct ModePoint {
    int xPx = 0, yPx = 0;
    bool operator==(const ModePoint&) const = default;
};
// A window point as a pixel of a frame of frameWidthPx x frameHeightPx shown in `picture`;
// points on the bars are held at the nearest edge pixel.
ModePoint windowToMode(const PictureRect& picture, int frameWidthPx, int frameHeightPx,
                       int windowXPx, int windowYPx);

// The largest whole scale whose window fits in the usable display area (at least 1).
int pickScale(int displayWidthPx, int displayHeightPx);

struct WindowSize {
    int widthPx = 0, heightPx = 0;
    bool reduced = false; // the asked scale did not fit
    bool operator==(const WindowSize&) const = default;
};
// The window's first size: `askedScale` times 640x480 when it fits the usable display area
// (0: the largest whole scale that fits); else the largest whole scale that does, and on a
// display too small even for 640x480 the largest 4:3 size that fits.
WindowSize pickWindowSize(int askedScale, int displayWidthPx, int displayHeightPx);

} // namespace pc
