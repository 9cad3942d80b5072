// The window draws again only the rows whose look changed: screen memory tells which rows
// were written (tested with the screen); these are the rest: a row written back to what it
// showed, the palette, the pointer, the input cursor, blinking text, the mode, and a picture
// never shown. Within those rows, the columns that hold every difference.
#include <gtest/gtest.h>

#include "platform/backend/frames/changed_area.h"
#include "platform/devices/ports.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace {

// Position, buttons, then the show counter: a negative counter means hidden, so moving this
// pointer changes no row.
const pc::MouseState hiddenPointer{10, 20, 0, -1};

// GoogleTest builds a new fixture for each test, so `shown` starts as a picture never shown and
// the first take() reports the whole screen. Tests therefore call take() once to set a baseline
// before the change they measure.
struct FrameRows : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
    pc::ShownPicture shown;
    // Compares the screen with `shown` and leaves `shown` up to date, so each call reports only
    // what changed since the call before it.
    pc::RowBand take(const pc::MouseState& mouse = hiddenPointer, bool blinkOn = true)
    {
        return pc::takeChangedRows(shown, pc::screen(), mouse, blinkOn);
    }
};

TEST_F(FrameRows, NothingShownYetOrAnotherModeDrawsEveryRow)
{
    pc::setMode(12);
    // Bands include both ends: 480 rows are 0 to 479.
    EXPECT_EQ(take(), (pc::RowBand{0, 479}));
    EXPECT_TRUE(take().empty());
    pc::setMode(13);
    EXPECT_EQ(take(), (pc::RowBand{0, 199}));
}

TEST_F(FrameRows, OnlyRowsThatEndUpDifferentCount)
{
    pc::setMode(12);
    pc::locate(2, 1);
    pc::print("12:00", pc::PrintEnd::none);
    take();
    // The clock's box cleared and its text drawn again, as the desktop does every pass.
    pc::fillBox(0, 16, 100, 31, 0);
    // Printing moved the text position, so it is set again to put the same text on the same
    // pixels.
    pc::locate(2, 1);
    pc::print("12:00", pc::PrintEnd::none);
    EXPECT_TRUE(take().empty());
    pc::setPixel(3, 200, 5);
    pc::setPixel(4, 210, 5);
    // One band covers both pixels, so the unchanged rows 201 to 209 between them count as well.
    EXPECT_EQ(take(), (pc::RowBand{200, 210}));
}

TEST_F(FrameRows, APaletteChangeRecoloursEveryRowAndTheRegistersNone)
{
    pc::setMode(13);
    take();
    pc::outPort(0x3C8, 9); // the index register and half an entry change no colour
    pc::outPort(0x3C9, 60);
    EXPECT_TRUE(take().empty());
    // The DAC takes an entry as three writes, red, green and blue. The colour changes with the
    // third, and then all 200 rows count although nothing was drawn in colour 9.
    pc::outPort(0x3C9, 1);
    pc::outPort(0x3C9, 2);
    EXPECT_EQ(take(), (pc::RowBand{0, 199}));
}

TEST_F(FrameRows, ThePointersOldAndNewPlaceWhileShown)
{
    pc::setMode(12);
    const pc::MouseState at{10, 20, 0, 0}, moved{10, 40, 0, 0}, pressed{10, 20, 1, 0};
    take(at);
    EXPECT_TRUE(take(pressed).empty()) << "buttons are not drawn";
    // The pointer is 16 rows tall: rows 20 to 35 must be restored and rows 40 to 55 drawn, which
    // gives one band from 20 to 55.
    EXPECT_EQ(take(moved), (pc::RowBand{20, 55}));
    EXPECT_EQ(take(hiddenPointer), (pc::RowBand{40, 55})) << "hidden";
    EXPECT_TRUE(take(pc::MouseState{300, 2, 0, -2}).empty()) << "a hidden pointer moving";
}

TEST_F(FrameRows, TheInputCursorsPlaceColourAndPhaseWhileShown)
{
    pc::setMode(12);
    pc::locate(3, 5);
    take();
    EXPECT_TRUE(take(hiddenPointer, false).empty()) << "no input cursor";
    pc::mutableScreen().inputCursorShown = true; // as a prompt shows it
    // Text row 3 covers pixel rows 32 to 47 in 16-pixel cells, and the cursor is the last two of
    // them.
    EXPECT_EQ(take(), (pc::RowBand{46, 47})) << "appears";
    EXPECT_EQ(take(hiddenPointer, false), (pc::RowBand{46, 47})) << "blinks off";
    // Back to the on phase, so that the move below has an old cursor to remove at rows 46 and 47
    // as well as a new one at 62 and 63.
    take();
    pc::locate(4, 5);
    EXPECT_EQ(take(), (pc::RowBand{46, 63})) << "moves a row down";
    pc::setTextColour(2);
    EXPECT_EQ(take(), (pc::RowBand{62, 63})) << "another colour";
}

TEST_F(FrameRows, BlinkingTextTurnsOnlyItsOwnRows)
{
    pc::setMode(0);
    pc::locate(3, 1);
    pc::print("A", pc::PrintEnd::none);
    take();
    EXPECT_TRUE(take(hiddenPointer, false).empty()) << "nothing blinks";
    // Adding 16 to a text colour makes it blink: this is colour 14, blinking.
    pc::setTextColour(14 + 16);
    pc::locate(5, 1);
    pc::print("B", pc::PrintEnd::none);
    // The baseline is taken in the off phase with B already printed, so the next call differs only
    // in phase. It must report B's cell row, 4 * 16 = 64 to 79, and leave out the steady A at 32
    // to 47.
    take(hiddenPointer, false);
    EXPECT_EQ(take(hiddenPointer, true), (pc::RowBand{64, 79}));
}

TEST_F(FrameRows, TheColumnsHoldEveryDifference)
{
    struct Case {
        const char* what;
        int mode;
        void (*change)();
        pc::MouseState mouse;
        // Rows first, then columns, both with inclusive ends.
        pc::ChangedArea area;
    } const cases[] = {
        {"a pixel", 13, [] { pc::setPixel(30, 40, 5); }, hiddenPointer, {{40, 40}, {30, 30}}},
        {"a row's last pixel",
         13,
         [] { pc::setPixel(319, 10, 5); },
         hiddenPointer,
         {{10, 10}, {319, 319}}},
        {"two pixels close together",
         13,
         [] {
             pc::setPixel(33, 5, 5);
             pc::setPixel(38, 5, 5);
         },
         hiddenPointer,
         {{5, 5}, {33, 38}}},
        {"a line across rows",
         13,
         [] { pc::drawLine(10, 50, 20, 52, 5); },
         hiddenPointer,
         {{50, 52}, {10, 20}}},
        {"pixels on two rows",
         12,
         [] {
             // The further right pixel is on the upper row, so the columns must come from all the
             // changed rows together: 3 to 300, not the first row's 300 alone.
             pc::setPixel(300, 7, 5);
             pc::setPixel(3, 9, 5);
         },
         hiddenPointer,
         {{7, 9}, {3, 300}}},
        {"a text cell",
         0,
         [] {
             // Column 11 starts at pixel (11 - 1) * 8 = 80, and row 2 at 16.
             pc::locate(2, 11);
             pc::print("A", pc::PrintEnd::none);
         },
         hiddenPointer,
         {{16, 31}, {80, 87}}},
        {"the pointer shown", 12, [] {}, pc::MouseState{100, 20, 0, 0}, {{20, 35}, {100, 110}}},
        {"nothing", 13, [] {}, hiddenPointer, {}},
    };
    for (const Case& c : cases) {
        pc::resetMachine();
        // The cases share one fixture, so the picture left by the previous case has to be
        // forgotten by hand.
        shown = {};
        pc::setMode(c.mode);
        // The baseline has the pointer hidden, so in the pointer case the only difference is the
        // pointer that c.mouse shows.
        take();
        c.change();
        const pc::ChangedArea area = pc::takeChangedArea(shown, pc::screen(), c.mouse, true);
        EXPECT_EQ(area.rows, c.area.rows) << c.what;
        EXPECT_EQ(area.columns, c.area.columns) << c.what;
    }
}

} // namespace
