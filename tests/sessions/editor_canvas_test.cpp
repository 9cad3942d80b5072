// The canvas: painting, picking, clearing, filling, the keys in both cases, and the screen of
// a small picture against its reviewed reference.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "tests/sessions/editor_helpers.h"

namespace {

using editor_test::click;
using editor_test::countColour;
using editor_test::runEditor;
using editor_test::startCanvas;
using editor_test::textInRow;

// A pixel of cell (i, j) that no later cell overwrites.
int cellColour(const pc::Screen& screen, int i, int j)
{
    return harness::paletteIndexAt(screen, 4 * i + 1, 4 * j + 1);
}

// Paints (1,1) white, picks 50 from the palette strip and paints (3,2), picks -1 from the top
// pixel row and paints (2,1).
void paintSmallPicture(harness::Session& s)
{
    click(s, 5, 5);
    click(s, 60, 195, 2);
    click(s, 13, 9);
    click(s, 100, 0, 2);
    click(s, 9, 5);
}

TEST(EditorCanvas, SmallPictureMatchesReference)
{
    harness::Session s;
    startCanvas(s, "3,2");
    paintSmallPicture(s);
    pc::Screen canvas;
    editor::Picture picture;
    int colour = 0;
    s.capture(canvas).at([&] {
        picture = editor::editorState().picture;
        colour = editor::editorState().currentColour;
    });
    s.key("q");
    EXPECT_EQ(runEditor(s), 0);
    EXPECT_EQ(picture.cells, (std::vector<std::int16_t>{0, 0, 0, 0, 15, 0, 0, -1, 0, 0, 0, 50}));
    EXPECT_EQ(colour, -1);
    // -1 shows in the text colour 2; the last column and row fill the frame's inside.
    EXPECT_EQ(cellColour(canvas, 1, 1), 15);
    EXPECT_EQ(cellColour(canvas, 2, 1), 2);
    EXPECT_EQ(countColour(canvas, 50, 12, 8, 16, 12), 25);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 17, 13), 7);
    // The last palette bar is black, the one before it colour 255.
    EXPECT_EQ(harness::paletteIndexAt(canvas, 265, 195), 255);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 266, 195), 0);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 11, 199), 1);
    // The swatch shows the pixel above the pointer at (9, 5): the cell painted with -1.
    EXPECT_EQ(harness::paletteIndexAt(canvas, 310, 190), 2);
    EXPECT_EQ(harness::compareWithReference(canvas, "editor/reference/canvas_small.pgm"), "");
}

TEST(EditorCanvas, BothButtonsClearAndFillTakesTheColour)
{
    harness::Session s;
    startCanvas(s, "3,2");
    paintSmallPicture(s);
    pc::Screen filled, cleared;
    s.key("f").wait(100).capture(filled);
    click(s, 13, 9, 3);
    s.capture(cleared).key("Esc");
    EXPECT_EQ(runEditor(s), 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_EQ(cellColour(filled, i, j), 2) << i << "," << j;
    EXPECT_EQ(cellColour(cleared, 3, 2), 0);
    EXPECT_EQ(cellColour(cleared, 1, 2), 2);
}

TEST(EditorCanvas, ClicksOutsideTheCellsChangeNothingVisible)
{
    struct Case {
        int x, y;
        int cellX, cellY; // the hidden cell the click reaches, or -1
    };
    const Case cases[] = {
        {1, 1, 0, 0},       {2, 9, 0, 2},    {9, 2, 2, 0}, // the margin: row 0 and column 0
        {16, 5, -1, -1},    {9, 12, -1, -1},               // the frame's extra last pixels
        {200, 150, -1, -1},
    };
    for (const Case& c : cases) {
        harness::Session s;
        startCanvas(s, "3,2");
        pc::Screen before, after;
        editor::Picture picture;
        s.mouse(c.x, c.y, 0).wait(100).capture(before);
        s.mouse(c.x, c.y, 1).wait(100).capture(after).mouse(c.x, c.y, 0);
        s.at([&] { picture = editor::editorState().picture; }).key("q");
        EXPECT_EQ(runEditor(s), 0);
        EXPECT_EQ(after.pixels, before.pixels) << c.x << "," << c.y;
        editor::Picture expected = editor::makePicture(3, 2);
        if (c.cellX >= 0)
            expected.at(c.cellX, c.cellY) = 15;
        EXPECT_EQ(picture.cells, expected.cells) << c.x << "," << c.y;
    }
}

TEST(EditorCanvas, EmptyWidthGivesAnEmptyFrame)
{
    harness::Session s;
    startCanvas(s, "0,5");
    pc::Screen canvas;
    s.key("f").wait(100);
    click(s, 4, 8);
    s.capture(canvas).key("q");
    EXPECT_EQ(runEditor(s), 0);
    EXPECT_EQ(countColour(canvas, 7, 3, 3, 5, 25), 3 * 23 - 1 * 21);
    EXPECT_EQ(harness::paletteIndexAt(canvas, 4, 8), 0);
}

enum class Outcome { canvas, exportData, exportListing, help, load, quits };

const char* nameOf(Outcome outcome)
{
    static const char* const names[] = {"canvas", "export data", "export listing",
                                        "help",   "load",        "quits"};
    return names[static_cast<int>(outcome)];
}

Outcome keyOutcome(int status, const pc::Screen& after)
{
    if (status == 0)
        return Outcome::quits;
    // The frame of the 3x2 grid.
    if (harness::paletteIndexAt(after, 17, 13) == 7)
        return Outcome::canvas;
    if (harness::paletteIndexAt(after, 1, 1) == 1 && harness::paletteIndexAt(after, 3, 3) == 11)
        return Outcome::help;
    if (textInRow(after, 15)) {
        // "Filename(no ext)=>" is one column longer than "Filename(w/ext)=>".
        const bool longPrompt = countColour(after, 2, 144, 112, 151, 119) > 0;
        return longPrompt ? Outcome::exportListing : Outcome::exportData;
    }
    if (textInRow(after, 2) && !textInRow(after, 1))
        return Outcome::load;
    return Outcome::canvas;
}

TEST(EditorCanvas, KeysActInBothCases)
{
    struct Case {
        const char* key;
        Outcome outcome;
    };
    const Case cases[] = {
        {"f", Outcome::canvas},     {"F", Outcome::canvas},        {"d", Outcome::exportData},
        {"D", Outcome::exportData}, {"b", Outcome::exportListing}, {"B", Outcome::exportListing},
        {"h", Outcome::help},       {"H", Outcome::help},          {"l", Outcome::load},
        {"L", Outcome::load},       {"q", Outcome::quits},         {"Q", Outcome::quits},
        {"Esc", Outcome::quits},
    };
    for (const Case& c : cases) {
        harness::Session s;
        startCanvas(s, "3,2");
        pc::Screen after;
        s.key(c.key).wait(200).capture(after);
        const int status = runEditor(s, 0.2);
        const Outcome outcome = keyOutcome(status, after);
        EXPECT_EQ(outcome, c.outcome) << c.key << " gave " << nameOf(outcome);
        if (c.outcome == Outcome::canvas) {
            // The fill gave every cell the current colour 15.
            EXPECT_EQ(cellColour(after, 2, 2), 15) << c.key;
        }
        if (c.outcome == Outcome::exportData || c.outcome == Outcome::exportListing) {
            EXPECT_EQ(harness::paletteIndexAt(after, 3, 3), 0) << c.key; // the grid frame is gone
        }
    }
}

TEST(EditorCanvas, OtherKeysAreIgnored)
{
    harness::Session s;
    startCanvas(s, "3,2");
    pc::Screen before, after;
    s.wait(100).capture(before).key("x").key("Enter").key("F1").key("Space").wait(200).capture(
        after);
    EXPECT_EQ(runEditor(s, 0.2), 124);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST(EditorCanvas, HelpFromTheCanvasKeepsTheDrawing)
{
    harness::Session s;
    startCanvas(s, "3,2");
    paintSmallPicture(s);
    pc::Screen back;
    int colour = 0;
    s.key("h").wait(200).key("Space").wait(300).capture(back).at(
        [&] { colour = editor::editorState().currentColour; });
    s.key("q");
    EXPECT_EQ(runEditor(s), 0);
    EXPECT_EQ(colour, -1);
    EXPECT_EQ(cellColour(back, 1, 1), 15);
    EXPECT_EQ(cellColour(back, 2, 1), 2);
    EXPECT_EQ(cellColour(back, 3, 2), 50);
}

} // namespace
