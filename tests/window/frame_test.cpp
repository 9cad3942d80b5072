/*
 * Pins down which differences between two screen states or two mouse states count as visible. The
 * screen tests copy a standard screen, change the copy and compare it with the untouched one, so
 * the one change decides the answer. The pointer test compares hand-written states directly.
 * Nothing is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/window_frame.h"
#include "platform/screen_pixels.h"

namespace {

// A change applied to a fresh screen of the given mode; visible says whether the comparison must
// notice it.
struct ChangeCase {
    const char* what;
    int mode;
    std::function<void(pc::Screen&)> change;
    bool visible;
};

// The window presents a frame only when the picture changes: state that never reaches the
// picture must not count, and everything that does must.
TEST(VisibleState, OnlyWhatReachesThePictureCounts)
{
    // XOR with a nonzero constant alters a value whatever it was before, so those cases cannot
    // turn into no-ops if the standard screen changes.
    const ChangeCase cases[] = {
        {"the pen", 12,
         [](pc::Screen& s) {
             s.penX += 5;
             s.penY = 7;
         },
         false},
        {"the DAC's registers", 12,
         [](pc::Screen& s) {
             s.dacWriteIndex = 9;
             s.dacComponent = 2;
             s.dacRgb[1] = 3;
             s.dacReadIndex = 4;
         },
         false},
        {"a pending wrap", 0, [](pc::Screen& s) { s.wrapPending = true; }, false},
        {"text colour and cursor, no input cursor", 12,
         [](pc::Screen& s) {
             // Without an input cursor on screen, these values only affect text printed later.
             s.foreground = 3;
             s.cursorRow = 9;
             s.cursorCol = 4;
         },
         false},
        {"cells behind a graphics mode", 12,
         [](pc::Screen& s) {
             s.cells.assign(10, pc::TextCell{'x', 4, 0});
         },
         false},
        {"one pixel", 12, [](pc::Screen& s) { s.pixels[1234] ^= 1; }, true},
        {"one pixel of mode 13", 13, [](pc::Screen& s) { s.pixels.back() ^= 0x80; }, true},
        {"one palette entry", 12, [](pc::Screen& s) { s.palette[200] ^= 1; }, true},
        {"one cell's colour", 0, [](pc::Screen& s) { s.cells[81].attr ^= 16; }, true},
        {"the mode", 12, [](pc::Screen& s) { s = pc::standardScreen(13); }, true},
        {"the input cursor appears", 0, [](pc::Screen& s) { s.inputCursorShown = true; }, true},
    };
    for (const ChangeCase& c : cases) {
        const pc::Screen shown = pc::standardScreen(c.mode);
        pc::Screen now = shown;
        c.change(now);
        EXPECT_EQ(!pc::sameVisibleScreen(now, shown), c.visible) << c.what;
    }
}

TEST(VisibleState, TheInputCursorsPlaceAndColourCountWhileShown)
{
    pc::Screen shown = pc::standardScreen(12);
    shown.inputCursorShown = true;
    // The unary plus turns each lambda into a plain function pointer. The closures have three
    // different types, and a braced list in a range-for needs a single one.
    for (const auto& change :
         {+[](pc::Screen& s) { s.cursorCol++; }, +[](pc::Screen& s) { s.cursorRow++; },
          +[](pc::Screen& s) { s.foreground ^= 2; }}) {
        pc::Screen now = shown;
        change(now);
        EXPECT_FALSE(pc::sameVisibleScreen(now, shown));
    }
}

TEST(VisibleState, AHiddenPointerMayMove)
{
    // A negative last field hides the pointer: -1 and -2 compare as equal below even though
    // position and buttons differ too.
    const pc::MouseState hidden{10, 20, 0, -1}, shown{10, 20, 0, 0};
    EXPECT_TRUE(pc::sameVisiblePointer(hidden, pc::MouseState{300, 2, 1, -2}));
    EXPECT_TRUE(pc::sameVisiblePointer(shown, pc::MouseState{10, 20, 1, 0}))
        << "buttons are not drawn";
    // Same position, but hiding the pointer changes the picture.
    EXPECT_FALSE(pc::sameVisiblePointer(shown, hidden));
    EXPECT_FALSE(pc::sameVisiblePointer(shown, pc::MouseState{11, 20, 0, 0}));
    EXPECT_FALSE(pc::sameVisiblePointer(shown, pc::MouseState{10, 19, 0, 0}));
}

} // namespace
