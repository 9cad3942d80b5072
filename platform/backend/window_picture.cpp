/*
 * Places a 4:3 picture inside a host window and turns window positions back into frame pixels.
 * fitPicture centres the largest rectangle that fits, and windowToMode maps a point through such a
 * rectangle, so pointer and picture agree as long as both use the same one. Nothing here keeps
 * state.
 */
#include "platform/backend/window_picture.h"

#include <algorithm>

namespace pc {

PictureRect fitPicture(int windowWidthPx, int windowHeightPx)
{
    PictureRect picture;
    if (windowWidthPx <= 0 || windowHeightPx <= 0)
        return picture;
    // Width limited by the height, or the other way round; integer maths keeps it exact.
    if (static_cast<long>(windowWidthPx) * 3 >= static_cast<long>(windowHeightPx) * 4) {
        // A 1920 by 1080 window comes here (5760 >= 4320): height 1080, width 1440, and 240 left
        // over on either side.
        picture.heightPx = windowHeightPx;
        picture.widthPx = static_cast<int>(static_cast<long>(windowHeightPx) * 4 / 3);
    } else {
        picture.widthPx = windowWidthPx;
        picture.heightPx = static_cast<int>(static_cast<long>(windowWidthPx) * 3 / 4);
    }
    picture.xPx = (windowWidthPx - picture.widthPx) / 2;
    picture.yPx = (windowHeightPx - picture.heightPx) / 2;
    return picture;
}

static int mapAxis(int windowPx, int startPx, int lengthPx, int frameLengthPx)
{
    if (lengthPx <= 0 || frameLengthPx <= 0)
        return 0;
    const long offsetPx = static_cast<long>(windowPx) - startPx;
    const long framePx = offsetPx * frameLengthPx / lengthPx;
    // A point on the bars sticks to the picture's edge: with lengthPx 1440 and frameLengthPx 640,
    // offset 1440 gives 640, which becomes 639.
    return static_cast<int>(std::clamp<long>(offsetPx < 0 ? 0 : framePx, 0, frameLengthPx - 1));
}

ModePoint windowToMode(const PictureRect& picture, int frameWidthPx, int frameHeightPx,
                       int windowXPx, int windowYPx)
{
    return {mapAxis(windowXPx, picture.xPx, picture.widthPx, frameWidthPx),
            mapAxis(windowYPx, picture.yPx, picture.heightPx, frameHeightPx)};
}

int pickScale(int displayWidthPx, int displayHeightPx)
{
    // Leave room for the desktop's panels and the window's decoration.
    const int usableWidthPx = displayWidthPx * 9 / 10;
    const int usableHeightPx = displayHeightPx * 85 / 100;
    const int scale = std::min(usableWidthPx / monitorWidthPx, usableHeightPx / monitorHeightPx);
    // A display too small for one whole monitor still gets scale 1.
    return std::max(scale, 1);
}

} // namespace pc
