// The editor's intro, main menu and help screen as a user meets them.
#include <gtest/gtest.h>

#include "tests/sessions/editor_helpers.h"

namespace {

using editor_test::click;
using editor_test::introMs;
using editor_test::runEditor;
using editor_test::textInRow;

enum class Outcome { stays, newDrawing, load, help, quits };

const char* nameOf(Outcome outcome)
{
    static const char* const names[] = {"stays", "new drawing", "load", "help", "quits"};
    return names[static_cast<int>(outcome)];
}

Outcome outcomeOf(int status, const pc::Screen& before, const pc::Screen& after)
{
    if (status == 0)
        return Outcome::quits;
    if (after.pixels == before.pixels)
        return Outcome::stays;
    // The help screen's frame: colour 1 outside, 11 innermost.
    if (harness::paletteIndexAt(after, 1, 1) == 1 && harness::paletteIndexAt(after, 3, 3) == 11)
        return Outcome::help;
    // The size prompt stands in row 1; the load screen starts with an empty row 1.
    if (textInRow(after, 1))
        return Outcome::newDrawing;
    if (textInRow(after, 2))
        return Outcome::load;
    return Outcome::stays;
}

// Runs the menu, does `act` on it, and says where that led.
template <typename Act> Outcome menuOutcome(Act act)
{
    harness::Session s;
    pc::Screen before, after;
    s.wait(introMs).capture(before);
    act(s);
    s.wait(200).capture(after);
    const int status = runEditor(s, 0.5);
    return outcomeOf(status, before, after);
}

TEST(EditorMenu, LeftClickBands)
{
    struct Case {
        int x, y;
        Outcome outcome;
    };
    const Case cases[] = {
        {150, 70, Outcome::stays},  {150, 71, Outcome::newDrawing}, {150, 84, Outcome::newDrawing},
        {150, 85, Outcome::load},   {150, 100, Outcome::load},      {150, 101, Outcome::help},
        {150, 116, Outcome::help},  {150, 117, Outcome::quits},     {150, 134, Outcome::quits},
        {150, 135, Outcome::stays}, {110, 75, Outcome::stays},      {111, 75, Outcome::newDrawing},
        {249, 120, Outcome::quits}, {250, 120, Outcome::stays},
    };
    for (const Case& c : cases) {
        const Outcome outcome = menuOutcome([&](harness::Session& s) { click(s, c.x, c.y); });
        EXPECT_EQ(outcome, c.outcome)
            << c.x << "," << c.y << " gave " << nameOf(outcome) << ", not " << nameOf(c.outcome);
    }
}

TEST(EditorMenu, OnlyLeftClicksAndEscAct)
{
    struct Case {
        const char* what;
        void (*act)(harness::Session&);
        Outcome outcome;
    };
    const Case cases[] = {
        {"right click", [](harness::Session& s) { click(s, 150, 75, 2); }, Outcome::stays},
        {"both buttons", [](harness::Session& s) { click(s, 150, 120, 3); }, Outcome::stays},
        {"key q", [](harness::Session& s) { s.key("q").key("Q").key("Enter"); }, Outcome::stays},
        {"Esc", [](harness::Session& s) { s.key("Esc"); }, Outcome::quits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuOutcome(c.act), c.outcome) << c.what;
}

TEST(EditorMenu, IntroEndsOnTheSmallestTitleFrame)
{
    harness::Session s;
    pc::Screen menu;
    s.wait(introMs).capture(menu);
    runEditor(s, 0.1);
    ASSERT_EQ(menu.mode, 13);
    // The last frame (k = 18): outline j = 1 at x 18 in colour 16, j = 15 at x 4 in colour 30.
    EXPECT_EQ(harness::paletteIndexAt(menu, 18, 100), 16);
    EXPECT_EQ(harness::paletteIndexAt(menu, 4, 100), 30);
    EXPECT_EQ(harness::paletteIndexAt(menu, 317, 161), 30);
    // Inside the title box, below the menu text.
    EXPECT_EQ(harness::paletteIndexAt(menu, 100, 140), 16);
    // The title's leading blank erased its cell (row 5, column 10).
    EXPECT_EQ(editor_test::countColour(menu, 0, 72, 32, 79, 39), 64);
    EXPECT_GT(editor_test::countColour(menu, 12, 80, 32, 183, 39), 0);
    EXPECT_TRUE(textInRow(menu, 10));
    EXPECT_TRUE(textInRow(menu, 16));
}

TEST(EditorMenu, HelpFromTheMenuPlaysTheIntroAgain)
{
    harness::Session s;
    pc::Screen firstMenu, help, helpAfterKeys, secondMenu;
    s.wait(introMs).capture(firstMenu);
    click(s, 150, 105);
    s.wait(200).capture(help);
    s.key("x").key("Enter").wait(100).capture(helpAfterKeys);
    s.key("Space").wait(introMs).capture(secondMenu);
    runEditor(s, 0.1);
    EXPECT_EQ(outcomeOf(124, firstMenu, help), Outcome::help);
    EXPECT_EQ(helpAfterKeys.pixels, help.pixels);
    // Keys other than the space bar left the help screen standing; the new intro drew
    // other random circles and boxes, and the menu is back.
    EXPECT_NE(secondMenu.pixels, firstMenu.pixels);
    EXPECT_TRUE(textInRow(secondMenu, 10));
    EXPECT_EQ(harness::paletteIndexAt(secondMenu, 4, 100), 30);
    // Back at the menu, the bands act again.
    harness::Session again;
    again.wait(introMs);
    click(again, 150, 105);
    again.wait(200).key("Space").wait(introMs).key("Esc");
    EXPECT_EQ(runEditor(again, 1), 0);
}

} // namespace
