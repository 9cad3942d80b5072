// Screen memory and the palette tell when a write changed what they hold, and which rows: the
// window draws and presents only those, so a write that is missed here would leave a stale
// picture, and a write that changed nothing must not cost a frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/devices/keyboard.h"
#include "platform/devices/ports.h"
#include "platform/machine.h"
#include "platform/screen/changes.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace {

// One write and the band of rows it should mark. The write runs on a freshly reset machine already
// switched to the given mode, so its expected rows count from that mode's blank screen.
struct WriteCase {
    const char* what;
    int mode;
    std::function<void()> write;
    int firstRowPx, lastRowPx; // the rows changed; first > last: nothing changed
};

// Rows changed after generation `since`, as one band.
std::pair<int, int> rowsChangedSince(std::uint64_t since)
{
    // The starting values are an inverted band, which is what comes back when no row is newer.
    // Unchanged rows between changed ones are included in the band.
    int first = pc::maxFrameRows, last = -1;
    for (int row = 0; row < pc::maxFrameRows; ++row) {
        if (pc::rowGeneration(row) > since) {
            first = std::min(first, row);
            last = row;
        }
    }
    return {first, last};
}

// The entry number goes to one port, then its levels go one by one to the other in the order red,
// green, blue. The order matters, since the entry changes only when the third level arrives.
void writeDacEntry(int entry, int red, int green, int blue)
{
    pc::outPort(0x3C8, entry);
    for (const int level : {red, green, blue})
        pc::outPort(0x3C9, level);
}

TEST(ScreenChanges, EveryWriterTellsTheRowsItChanged)
{
    // Changes that concern the whole picture are expected to mark rows up to maxFrameRows - 1,
    // even in a mode with fewer rows.
    const WriteCase cases[] = {
        {"a pixel", 12, [] { pc::setPixel(5, 100, 3); }, 100, 100},
        {"a pixel of mode 13", 13, [] { pc::setPixel(319, 199, 200); }, 199, 199},
        {"a line", 12, [] { pc::drawLine(0, 10, 639, 30, 2); }, 10, 30},
        {"a box's outline", 12, [] { pc::drawBox(5, 40, 50, 60, 4); }, 40, 60},
        {"a filled box", 12, [] { pc::fillBox(5, 70, 50, 90, 4); }, 70, 90},
        {"a circle", 12, [] { pc::drawCircle(100, 100, 10, 1); }, 90, 110},
        {"a flood fill", 12,
         [] {
             pc::drawBox(10, 200, 20, 210, 1);
             pc::floodFill(15, 205, 2, 1);
         },
         200, 210},
        {"a block put", 12,
         [] {
             // Two separate places change here, rows 0-3 by the box and rows 300-303 by the put,
             // so the band reads 0 to 303.
             pc::fillBox(0, 0, 3, 3, 5);
             const pc::Block block = pc::getBlock(0, 0, 3, 3);
             pc::putBlock(0, 300, block);
         },
         0, 303},
        {"a glyph printed in mode 12 (the full block)", 12,
         [] {
             // Cells in mode 12 are 16 pixels high, so text row 3 covers pixel rows 32 to 47. The
             // full block lights every one of them; a glyph with empty rows would change fewer.
             pc::locate(3, 1);
             pc::print("\xDB", pc::PrintEnd::none);
         },
         32, 47},
        {"a cell printed in text mode", 0,
         [] {
             // In text mode the cell is the unit of change: all 16 pixel rows of text row 2 count,
             // whatever the shape of the letter.
             pc::locate(2, 5);
             pc::print("A", pc::PrintEnd::none);
         },
         16, 31},
        {"a palette entry", 12, [] { pc::setPaletteEntry(3, 63); }, 0, pc::maxFrameRows - 1},
        {"a DAC entry", 13, [] { writeDacEntry(200, 1, 2, 3); }, 0, pc::maxFrameRows - 1},
        {"a clear", 12, [] { pc::clearScreen(); }, 0, pc::maxFrameRows - 1},
        {"a mode switch", 12, [] { pc::setMode(13); }, 0, pc::maxFrameRows - 1},
        {"a scroll", 0,
         [] {
             // A newline on the last of the 25 rows scrolls. The screen is blank at this point,
             // and the scroll still counts as a change of every row.
             pc::locate(25, 1);
             pc::print("", pc::PrintEnd::newline);
         },
         0, pc::maxFrameRows - 1},
    };
    for (const WriteCase& c : cases) {
        pc::resetMachine();
        pc::setMode(c.mode);
        // Taken after the mode switch, which itself counts as a change of all rows and would hide
        // what the write did.
        const std::uint64_t before = pc::screenGeneration();
        c.write();
        EXPECT_GT(pc::screenGeneration(), before) << c.what;
        EXPECT_EQ(rowsChangedSince(before), std::make_pair(c.firstRowPx, c.lastRowPx)) << c.what;
    }
}

TEST(ScreenChanges, AWriteOfTheValueAlreadyThereChangesNothing)
{
    // These cases check only the generation, so the 1, 0 in each is just a band that means nothing
    // changed. The palette case writes 42 in the blue byte, the standard value of entry 1.
    const WriteCase cases[] = {
        {"a black pixel on black", 12, [] { pc::setPixel(5, 5, 0); }, 1, 0},
        {"a black box on black", 13, [] { pc::fillBox(0, 0, 319, 199, 0); }, 1, 0},
        {"the same palette value", 12, [] { pc::setPaletteEntry(1, 42 << 16); }, 1, 0},
        {"the same DAC levels", 13, [] { writeDacEntry(0, 0, 0, 0); }, 1, 0},
        {"a DAC write not yet complete", 13,
         [] {
             // Only the first of three levels is sent, so the entry keeps its old colour.
             pc::outPort(0x3C8, 7);
             pc::outPort(0x3C9, 60);
         },
         1, 0},
        {"the cursor, the colour and the pen", 12,
         [] {
             // These settings matter to later writes but are not part of the picture.
             pc::locate(9, 9);
             pc::setTextColour(3);
         },
         1, 0},
        {"a blank printed over a blank", 0,
         [] {
             // Colour 7 is the foreground that text mode starts with, so the printed blank equals
             // the cell already there in colour as well as in character.
             pc::setTextColour(7);
             pc::print(" ", pc::PrintEnd::none);
         },
         1, 0},
    };
    for (const WriteCase& c : cases) {
        pc::resetMachine();
        pc::setMode(c.mode);
        const std::uint64_t before = pc::screenGeneration();
        c.write();
        EXPECT_EQ(pc::screenGeneration(), before) << c.what;
    }
}

TEST(ScreenChanges, TheSameTextDrawnAgainChangesNothing)
{
    pc::resetMachine();
    pc::setMode(12);
    // The cursor is placed on each call because printing moves it; without that the second prompt
    // would land further right. Wiping the cells before drawing the glyphs would also count as a
    // change and fail the test.
    const auto drawPrompt = [] {
        pc::locate(5, 10);
        pc::print("..\\>", pc::PrintEnd::none);
    };
    drawPrompt();
    const std::uint64_t drawn = pc::screenGeneration();
    drawPrompt();
    EXPECT_EQ(pc::screenGeneration(), drawn);
}

} // namespace
