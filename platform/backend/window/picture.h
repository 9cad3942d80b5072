#pragma once
// Where the picture lies in the window. Every mode is shown with the 4:3 shape of a monitor
// (640x400 text and 320x200 are stretched as a VGA monitor shows them), as the largest 4:3
// rectangle that fits the window, centred, black bars around it.
#include <cstdint>

namespace pc {

constexpr int monitorWidthPx = 640; // the window at --scale 1
constexpr int monitorHeightPx = 480;

struct PictureRect {
    int xPx = 0, yPx = 0, widthPx = 0, heightPx = 0;
    bool operator==(const PictureRect&) const = default;
};

PictureRect fitPicture(int windowWidthPx, int windowHeightPx);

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
