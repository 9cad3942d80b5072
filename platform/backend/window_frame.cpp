#include "platform/backend/window_frame.h"

namespace pc {

namespace {

bool sameShape(const Screen& a, const Screen& b)
{
    return a.mode == b.mode && a.widthPx == b.widthPx && a.heightPx == b.heightPx &&
           a.textCols == b.textCols && a.textRows == b.textRows && a.cellWidthPx == b.cellWidthPx &&
           a.cellHeightPx == b.cellHeightPx;
}

bool sameInputCursor(const Screen& a, const Screen& b)
{
    if (a.inputCursorShown != b.inputCursorShown)
        return false;
    return !a.inputCursorShown || (a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol &&
                                   a.foreground == b.foreground);
}

} // namespace

bool sameVisibleScreen(const Screen& a, const Screen& b)
{
    if (!sameShape(a, b) || !sameInputCursor(a, b) || a.palette != b.palette)
        return false;
    return a.mode == 0 ? a.cells == b.cells : a.pixels == b.pixels;
}

bool sameVisiblePointer(const MouseState& a, const MouseState& b)
{
    const bool shown = a.showCounter == 0;
    if (shown != (b.showCounter == 0))
        return false;
    return !shown || (a.xPx == b.xPx && a.yPx == b.yPx);
}

} // namespace pc
