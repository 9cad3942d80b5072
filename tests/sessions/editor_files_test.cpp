// Saving and loading from the editor's screens, and the failures that must leave the
// picture, its size and the current colour as they were.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "tests/sessions/editor_helpers.h"

namespace {

using editor_test::click;
using editor_test::runEditor;
using editor_test::startCanvas;
using editor_test::textInRow;

struct Snapshot {
    editor::Picture picture;
    int colour = 0;
};

// The copy is taken when the run reaches this step, not when the step is queued. `into` is held by
// reference, so it must live until runEditor returns and means nothing before that.
harness::Session& snapshot(harness::Session& s, Snapshot& into)
{
    return s.at([&into] {
        into.picture = editor::editorState().picture;
        into.colour = editor::editorState().currentColour;
    });
}

// A 2x2 picture: 15 at (1,1), -1 at (2,2); the current colour is then -1.
void paint(harness::Session& s)
{
    // Cells are 4 pixels wide, so (5, 5) hits cell (1,1) and (9, 9) hits cell (2,2). The first
    // click must come before the pick, while the colour is still the 15 of a new drawing.
    click(s, 5, 5);
    click(s, 100, 0, 2);
    click(s, 9, 9);
}

// The size comes first, width before height, then one line per picture row. A minus sign takes the
// place of the blank before a number.
const char* const paintedData = " 2 , 2 \r\n 15  0 \r\n 0 -1 \r\n";

TEST(EditorFiles, SaveBothFormsThenLoadBack)
{
    harness::Session s;
    startCanvas(s, "2,2");
    paint(s);
    Snapshot painted, loaded;
    pc::Screen refused, canvas;
    snapshot(s, painted);
    s.key("d").wait(100).type("pic.dat").key("Enter").wait(200);
    s.key("b").wait(100).type("drawlet3").key("Enter").wait(200).capture(refused);
    // No "b" is pressed again: the refused name left the prompt open, and this text answers it.
    s.type("DRAWLET3").key("Enter").wait(200);
    s.key("B").wait(100).type("pic").key("Enter").wait(200);
    // Wipe the picture, then load the saved one over it.
    click(s, 5, 5, 3);
    // The click with both buttons cleared only cell (1,1), so getting its 15 back shows that the
    // load really replaced the picture.
    s.key("l").wait(100).type("pic.dat").key("Enter").wait(300);
    snapshot(s, loaded).capture(canvas).key("q");
    EXPECT_EQ(runEditor(s), 0);

    // Names typed in small letters reach the disk in capitals: "pic.dat" becomes PIC.DAT, and
    // "pic" becomes PIC.BAS.
    EXPECT_EQ(harness::readFile(s.path("PIC.DAT")), paintedData);
    // The data file keeps -1; the listing sets the colour the canvas shows for it.
    const std::string listing = "CLS\r\nscreen 13\r\nData  15 , 0 \r\nData  0 , 2 \r\n"
                                "for y = 1 to  2 \r\n for x = 1 to  2 \r\n"
                                "  read z\r\n  pset(x,y),z\r\n next \r\nnext\r\n";
    EXPECT_EQ(harness::readFile(s.path("PIC.BAS")), listing);
    // "drawlet3" brought the prompt back on a fresh view; the name in capitals was taken.
    EXPECT_FALSE(harness::fileExists(s.path("drawlet3.bas")));
    EXPECT_EQ(harness::readFile(s.path("DRAWLET3.BAS")), listing);
    EXPECT_TRUE(textInRow(refused, 15));
    EXPECT_EQ(harness::paletteIndexAt(refused, 1, 1), 15);
    EXPECT_EQ(harness::paletteIndexAt(refused, 2, 2), 2);

    EXPECT_EQ(loaded.picture.width, 2);
    EXPECT_EQ(loaded.picture.cells, painted.picture.cells);
    // Loading keeps the colour that was picked before it, here -1.
    EXPECT_EQ(loaded.colour, -1);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 5, 5), 15);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 9, 9), 2);
}

TEST(EditorFiles, FailuresLeaveThePictureIntact)
{
    // `messageRow` is the first of two text rows, counted from 1, where the failure is reported: 7
    // for loads and 17 for both kinds of save.
    struct Case {
        const char* what;
        const char* key;
        const char* name;
        const char* fileText; // prepared under `name` when not null
        int messageRow;
    };
    const Case cases[] = {
        {"missing file", "l", "missing.dat", nullptr, 7},
        {"missing directory", "l", "nodir/pic.dat", nullptr, 7},
        {"truncated file", "l", "short.dat", " 2 , 2 \r\n 1  2  3 \r\n", 7},
        {"size beyond the limit", "l", "huge.dat", " 300 , 300 \r\n", 7},
        {"negative size", "l", "neg.dat", " 2 ,-2 \r\n", 7},
        {"a device that never ends", "l", "/dev/zero", nullptr, 7},
        {"data into a missing directory", "d", "nodir/pic.dat", nullptr, 17},
        {"listing into a missing directory", "b", "nodir/pic", nullptr, 17},
        {"listing with an empty name", "b", "", nullptr, 17},
        {"data with an empty name", "d", "", nullptr, 17},
    };
    for (const Case& c : cases) {
        harness::Session s;
        // The file has to exist before the run starts. Cases with a null text prepare nothing, so
        // the name is missing, lies in a missing directory or is a device.
        if (c.fileText != nullptr)
            harness::writeFile(s.path(c.name), c.fileText);
        startCanvas(s, "2,2");
        paint(s);
        Snapshot before, after;
        pc::Screen message, canvas;
        snapshot(s, before);
        s.key(c.key).wait(100);
        if (*c.name != '\0')
            s.type(c.name);
        s.key("Enter").wait(200).capture(message);
        // Any failure message waits for a key; this one brings the canvas back, so the second
        // capture shows the picture redrawn.
        s.key("x").wait(300).capture(canvas);
        snapshot(s, after).key("q");
        // Status 0 means that the final "q" was obeyed within the time limit, so reading the
        // endless device did stop.
        EXPECT_EQ(runEditor(s), 0) << c.what;
        EXPECT_TRUE(textInRow(message, c.messageRow)) << c.what;
        EXPECT_TRUE(textInRow(message, c.messageRow + 1)) << c.what;
        EXPECT_EQ(after.picture.width, 2) << c.what;
        EXPECT_EQ(after.picture.height, 2) << c.what;
        // The truncated file holds three of its four values, so this also catches a load that
        // overwrites cells before it has read them all.
        EXPECT_EQ(after.picture.cells, before.picture.cells) << c.what;
        // A new drawing has colour 15 and a load from the menu leaves 0, so -1 can only be the
        // colour picked in paint.
        EXPECT_EQ(after.colour, -1) << c.what;
        EXPECT_EQ(harness::paletteIndexAt(canvas, 5, 5), 15) << c.what;
        EXPECT_EQ(harness::paletteIndexAt(canvas, 9, 9), 2) << c.what;
        // An empty listing name must not end up as a file made of the extension alone.
        EXPECT_FALSE(harness::fileExists(s.path(".BAS"))) << c.what;
    }
}

TEST(EditorFiles, LoadFromTheMenuKeepsColourZero)
{
    harness::Session s;
    // Commas and blanks both separate numbers. The size is 3 by 1, the cells are 7, -1 and 9, and
    // the trailing 99 is ignored.
    harness::writeFile(s.path("IN.DAT"), "3,1, 7,-1,9 , 99");
    Snapshot loaded;
    s.wait(editor_test::introMs);
    click(s, 150, 90);
    s.wait(100).type("in.dat").key("Enter").wait(300);
    snapshot(s, loaded).key("q");
    EXPECT_EQ(runEditor(s), 0);
    // No new drawing was begun, so nothing set the colour to 15.
    EXPECT_EQ(loaded.colour, 0);
    EXPECT_EQ(loaded.picture.width, 3);
    EXPECT_EQ(loaded.picture.height, 1);
    // Cells are stored column by column with a hidden row 0 and column 0: (3 + 1) * (1 + 1) = 8
    // values, with cell (x, y) at x * 2 + y. Cell (2,1) is therefore at index 5, which holds -1.
    EXPECT_EQ(loaded.picture.cells, (std::vector<std::int16_t>{0, 0, 0, 7, 0, -1, 0, 9}));
}

// With no picture yet, a load that fails goes back to the menu (after the intro), where a
// new drawing can still be begun.
TEST(EditorFiles, FailedLoadFromTheMenuGoesBackToTheMenu)
{
    harness::Session s;
    Snapshot drawing;
    pc::Screen message, menu, canvas;
    s.wait(editor_test::introMs);
    click(s, 150, 90);
    s.wait(100).type("missing.dat").key("Enter").wait(200).capture(message);
    // The key leaves the message and the intro plays again, so the full intro time must pass
    // before the menu takes clicks.
    s.key("x").wait(editor_test::introMs).capture(menu);
    click(s, 150, 75);
    s.wait(100).type("3,2").key("Enter").wait(300).capture(canvas);
    snapshot(s, drawing).key("q");
    EXPECT_EQ(runEditor(s), 0);
    EXPECT_TRUE(textInRow(message, 8));
    EXPECT_TRUE(textInRow(menu, 10)) << "Begin Drawing New";
    EXPECT_TRUE(textInRow(menu, 16)) << "[Esc] - Quit";
    EXPECT_EQ(harness::paletteIndexAt(menu, 4, 100), 30) << "the intro's last frame";
    EXPECT_EQ(drawing.picture.width, 3);
    EXPECT_EQ(drawing.picture.height, 2);
    // The failed load does not stop the new drawing from starting with its usual 15.
    EXPECT_EQ(drawing.colour, 15);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 3, 3), 7) << "the grid's frame";
}

TEST(EditorFiles, SizePromptAsksAgainForSizesThatCannotBeMade)
{
    harness::Session s;
    pc::Screen refused;
    Snapshot made;
    s.wait(editor_test::introMs);
    click(s, 150, 75);
    s.wait(100).type("-1,5").key("Enter").wait(100).capture(refused);
    // Each refusal asks again at once, so the next size is typed with no key in between. "200,200"
    // is refused as well, while "0,0" is accepted.
    s.type("200,200").key("Enter").wait(100);
    s.type("0,0").key("Enter").wait(300);
    snapshot(s, made).key("q");
    EXPECT_EQ(runEditor(s), 0);
    EXPECT_TRUE(textInRow(refused, 2));
    // A second prompt below the message, and no canvas yet.
    EXPECT_TRUE(textInRow(refused, 4));
    // Pixel (3, 3) belongs to the grid's frame, which has colour 7 once a canvas is drawn.
    EXPECT_NE(harness::paletteIndexAt(refused, 3, 3), 7);
    EXPECT_EQ(made.picture.width, 0);
    EXPECT_EQ(made.picture.height, 0);
    // A Snapshot starts with colour 0, so 15 shows that the empty drawing was really begun.
    EXPECT_EQ(made.colour, 15);
}

} // namespace
