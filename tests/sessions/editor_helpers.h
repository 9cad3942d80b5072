#pragma once
// Small steps of editor sessions: getting past the intro, clicking, reaching the canvas, and
// looking at regions of a mode 13 screen.
#include "editor/editor.h"
#include "tests/harness/session.h"

namespace editor_test {

// Longer than the intro at any cost setting we use.
constexpr int introMs = 4000;
// The canvas passes at the retrace rate; a click held this long acts on a few passes.
constexpr int clickMs = 40;

// The pointer goes there first and the buttons go down afterwards: mouseRead takes the row,
// the column and the buttons from three driver calls, so a move with the button already
// down can pair the new buttons with the old row.
inline harness::Session& click(harness::Session& s, int x, int y, int buttons = 1)
{
    s.mouse(x, y, 0).wait(clickMs);
    return s.mouse(x, y, buttons).wait(clickMs).mouse(x, y, 0).wait(clickMs);
}

// From the start of the program to the canvas of a new drawing of `size` ("3,2").
inline harness::Session& startCanvas(harness::Session& s, const std::string& size)
{
    s.wait(introMs);
    click(s, 150, 75);
    return s.wait(100).type(size).key("Enter").wait(300);
}

// How many pixels of `colour` lie in the rectangle (both corners included).
inline int countColour(const pc::Screen& screen, int colour, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            count += harness::paletteIndexAt(screen, x, y) == colour;
    return count;
}

// True when text of colour 2 stands in text row `row` (1-based) of the 40x25 grid.
inline bool textInRow(const pc::Screen& screen, int row)
{
    return countColour(screen, 2, 0, 8 * (row - 1), 319, 8 * row - 1) > 0;
}

inline int runEditor(harness::Session& s, double limitS = 2)
{
    editor::resetEditorState();
    return s.run(editor::drawlet3Main, limitS);
}

} // namespace editor_test
