/*
 * Places a frame in the window, maps window points back to frame pixels and picks the window's
 * first size, all from its arguments alone. placePicture leads the placing: scalingFor settles the
 * mode, pickSharpScale looks for a whole-number pair, and fitPicture takes over when filling is
 * wanted or no pair fits. The rectangle that results is the one windowToMode needs for the same
 * frame, or points would land on the wrong pixels.
 */
#include "platform/backend/window/view/picture.h"

#include <algorithm>

namespace pc {

PictureRect fitPicture(int windowWidthPx, int windowHeightPx)
{
    PictureRect picture;
    if (windowWidthPx <= 0 || windowHeightPx <= 0)
        return picture;
    // Width limited by the height, or the other way round; integer maths keeps it exact.
    if (static_cast<long>(windowWidthPx) * 3 >= static_cast<long>(windowHeightPx) * 4) {
        // The window is at least as wide as 4:3, so the bars fall left and right; at exactly 4:3
        // there are none.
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

namespace {

// How far down/across is from the frame's 4:3 shape, whose down/across is shapeNum/shapeDen,
// as the fraction distanceNum / (across * shapeDen), kept in integers so that equal distances
// compare equal.
long shapeDistanceNum(ScalePair pair, long shapeNum, long shapeDen)
{
    // For a 320x200 frame the shape is 960/800, so 3 across and 4 down gives 4 * 800 - 960 * 3 =
    // 320.
    const long num = pair.down * shapeDen - shapeNum * pair.across;
    return num < 0 ? -num : num;
}

// Compares two distances by cross-multiplying with the other pair's across; shapeDen is common to
// both and drops out. For 320x200, {3, 4} against {4, 4} gives 320 * 4 = 1280 against 640 * 3 =
// 1920, so {3, 4} is nearer.
bool nearerToShape(ScalePair candidate, ScalePair best, long shapeNum, long shapeDen)
{
    const long candidateSide = shapeDistanceNum(candidate, shapeNum, shapeDen) * best.across;
    const long bestSide = shapeDistanceNum(best, shapeNum, shapeDen) * candidate.across;
    if (candidateSide != bestSide)
        return candidateSide < bestSide;
    // At equal distance the larger area wins: for 640x480 both {1, 1} and {2, 2} match exactly,
    // and {2, 2} is taken.
    return candidate.across * candidate.down > best.across * best.down;
}

} // namespace

ScalePair pickSharpScale(int windowWidthPx, int windowHeightPx, int frameWidthPx, int frameHeightPx)
{
    if (frameWidthPx <= 0 || frameHeightPx <= 0)
        return {};
    // A negative window size counts as 0, which leaves the loops below without a pair to try.
    const int acrossMax = std::max(windowWidthPx, 0) / frameWidthPx;
    const int downMax = std::max(windowHeightPx, 0) / frameHeightPx;
    // The monitor's 4:3 as the frame's pixels: a pixel is (3 * width) / (4 * height) as tall
    // as it is wide.
    const long shapeNum = 3L * frameWidthPx, shapeDen = 4L * frameHeightPx;
    // An across of 0 marks that no pair has been chosen yet, and is also what callers see when
    // none fits.
    ScalePair best;
    for (int across = 1; across <= acrossMax; ++across)
        for (int down = 1; down <= downMax; ++down)
            if (best.across == 0 || nearerToShape({across, down}, best, shapeNum, shapeDen))
                best = {across, down};
    return best;
}

Scaling scalingFor(Scaling asked, int windowWidthPx, int windowHeightPx, int frameWidthPx,
                   int frameHeightPx)
{
    if (asked != Scaling::byWindowSize)
        return asked;
    // Both directions must reach twice the frame: 640x400 turns sharp at 1280x800 but is filled at
    // 1279x800.
    const bool twice = windowWidthPx >= 2 * frameWidthPx && windowHeightPx >= 2 * frameHeightPx;
    return twice ? Scaling::sharp : Scaling::fill;
}

PictureRect placePicture(Scaling asked, int windowWidthPx, int windowHeightPx, int frameWidthPx,
                         int frameHeightPx)
{
    const Scaling scaling =
        scalingFor(asked, windowWidthPx, windowHeightPx, frameWidthPx, frameHeightPx);
    const ScalePair pair = scaling == Scaling::sharp ? pickSharpScale(windowWidthPx, windowHeightPx,
                                                                      frameWidthPx, frameHeightPx)
                                                     : ScalePair{};
    // Covers filling as well as a sharp request whose frame is empty or larger than the window.
    if (pair.across == 0)
        return fitPicture(windowWidthPx, windowHeightPx);
    const int widthPx = frameWidthPx * pair.across, heightPx = frameHeightPx * pair.down;
    // A 320x200 frame in a 1280x960 window gets {3, 4}, hence 960x800 at (160, 80).
    return {(windowWidthPx - widthPx) / 2, (windowHeightPx - heightPx) / 2, widthPx, heightPx};
}

static int mapAxis(int windowPx, int startPx, int lengthPx, int frameLengthPx)
{
    if (lengthPx <= 0 || frameLengthPx <= 0)
        return 0;
    // Widened to long before subtracting and multiplying. With a picture 960 wide starting at 160,
    // window x 640 is offset 480 and maps to pixel 160 of 320.
    const long offsetPx = static_cast<long>(windowPx) - startPx;
    const long framePx = offsetPx * frameLengthPx / lengthPx;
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

// The tighter direction decides: a 1920x1080 display leaves 1728x918, which holds 2 widths but 1
// height, so the scale is 1. It is 0 when not even 640x480 fits.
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
    // Past the return above, a positive request is one that did not fit.
    const bool reduced = askedScale > 0;
    if (fitting >= 1)
        return {fitting * monitorWidthPx, fitting * monitorHeightPx, reduced};
    // The height limits the width through 4:3, and the floor of 4 keeps the window at least 4x3
    // even when the display size is given as 0.
    const int widthPx = std::max(std::min(room.widthPx, room.heightPx * 4 / 3), 4);
    return {widthPx, widthPx * 3 / 4, reduced};
}

} // namespace pc
