/*
 * Works out window geometry from the sizes passed in and keeps no state between calls.
 * windowToMode reverses a rectangle such as fitPicture returns, turning a window point back into a
 * frame pixel. pickScale and pickWindowSize both start from the share of the display that roomOn
 * grants and the whole scale that fits in it.
 */
#include "platform/backend/window/picture.h"

#include <algorithm>

namespace pc {

PictureRect fitPicture(int windowWidthPx, int windowHeightPx)
{
    PictureRect picture;
    if (windowWidthPx <= 0 || windowHeightPx <= 0)
        return picture;
    // Width limited by the height, or the other way round; integer maths keeps it exact.
    if (static_cast<long>(windowWidthPx) * 3 >= static_cast<long>(windowHeightPx) * 4) {
        // A 1000x480 window comes here: the height stays 480, the width becomes 640 and xPx 180.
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
    // The clamp needs a frame length of at least 1, which the guard above ensures.
    return static_cast<int>(std::clamp<long>(offsetPx < 0 ? 0 : framePx, 0, frameLengthPx - 1));
}

ModePoint windowToMode(const PictureRect& picture, int frameWidthPx, int frameHeightPx,
                       int windowXPx, int windowYPx)
{
    return {mapAxis(windowXPx, picture.xPx, picture.widthPx, frameWidthPx),
            mapAxis(windowYPx, picture.yPx, picture.heightPx, frameHeightPx)};
}

namespace {

// What a window may take of the display: room is left for the desktop's panels and the
// window's decoration.
struct Room {
    int widthPx, heightPx;
};
Room roomOn(int displayWidthPx, int displayHeightPx)
{
    return {displayWidthPx * 9 / 10, displayHeightPx * 85 / 100};
}

int wholeScaleIn(Room room)
{
    return std::min(room.widthPx / monitorWidthPx, room.heightPx / monitorHeightPx);
}

} // namespace

int pickScale(int displayWidthPx, int displayHeightPx)
{
    return std::max(wholeScaleIn(roomOn(displayWidthPx, displayHeightPx)), 1);
}

WindowSize pickWindowSize(int askedScale, int displayWidthPx, int displayHeightPx)
{
    const Room room = roomOn(displayWidthPx, displayHeightPx);
    const int fitting = wholeScaleIn(room);
    if (askedScale > 0 && askedScale <= fitting)
        return {askedScale * monitorWidthPx, askedScale * monitorHeightPx, false};
    // An asked scale of 0 or less is no request, so its size is not marked reduced.
    const bool reduced = askedScale > 0;
    if (fitting >= 1)
        return {fitting * monitorWidthPx, fitting * monitorHeightPx, reduced};
    // A 640x480 display leaves room for 576x408, so the width is min(576, 544) = 544 and the
    // height 408.
    const int widthPx = std::max(std::min(room.widthPx, room.heightPx * 4 / 3), 4);
    return {widthPx, widthPx * 3 / 4, reduced};
}

} // namespace pc
