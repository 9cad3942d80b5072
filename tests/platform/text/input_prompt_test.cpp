// Prompted input: splitting a typed line, "Redo from start", echo and Backspace on the
// screen, and the waiting prompt's cost in virtual time.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/keyboard.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace {

using pc::Item;
using pc::ItemKind;
constexpr ItemKind num = ItemKind::integer, str = ItemKind::string;

// Items as text, for comparing: numbers bare, strings in brackets, "|" between.
std::string describe(const std::optional<std::vector<Item>>& items)
{
    if (!items)
        return "does not fit";
    std::string text;
    for (const Item& item : *items) {
        if (!text.empty())
            text += "|";
        text += item.kind == num ? std::to_string(item.number) : "[" + item.text + "]";
    }
    return text;
}

TEST(SplitInputLine, FitsOrDoesNot)
{
    const struct {
        std::string line;
        std::vector<ItemKind> kinds;
        std::string items;
    } cases[] = {
        {"32,20", {num, num}, "32|20"},
        {"  -5 ,  +7  ", {num, num}, "-5|7"},
        {"-32768,32767", {num, num}, "-32768|32767"},
        {"32768,1", {num, num}, "does not fit"},
        {"-32769,1", {num, num}, "does not fit"},
        {"3", {num, num}, "does not fit"},     // fewer items than asked for
        {"3,4,5", {num, num}, "does not fit"}, // more
        {"3,", {num, num}, "does not fit"},
        {"x,4", {num, num}, "does not fit"},
        {"3.5,4", {num, num}, "does not fit"},
        {"3 4,5", {num, num}, "does not fit"},
        {"\"3\",4", {num, num}, "does not fit"}, // a quoted item is no number
        {"", {num}, "does not fit"},
        {"", {str}, "[]"},
        {"  Ana Ruiz  ", {str}, "[Ana Ruiz]"},
        {"Ruiz, M.", {str}, "does not fit"}, // the comma ends the item
        {"\"Ruiz, M.\"", {str}, "[Ruiz, M.]"},
        {"  \" a \"  ", {str}, "[ a ]"},
        {"\"ab\"c", {str}, "does not fit"}, // text after the closing quote
        {"\"ab", {str}, "[ab]"},
        {"\"a,b\" , 7", {str, num}, "[a,b]|7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(pc::splitInputLine(c.line, c.kinds)), c.items) << c.line;
}

struct PromptTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }

    static void typeKeys(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            pc::pushKey(key);
    }
    static std::string rowText(int row)
    {
        const pc::Screen& s = pc::screen();
        std::string text;
        for (int col = 0; col < s.textCols; ++col)
            text += static_cast<char>(
                s.cells[static_cast<std::size_t>((row - 1) * s.textCols + col)].ch);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Whether any pixel of a graphics mode's text cell (from 1) is not colour 0.
    static bool inkInCell(int row, int col)
    {
        const pc::Screen& s = pc::screen();
        for (int y = (row - 1) * s.cellHeightPx; y < row * s.cellHeightPx; ++y) {
            for (int x = (col - 1) * s.cellWidthPx; x < col * s.cellWidthPx; ++x) {
                if (s.pixels[static_cast<std::size_t>(y) * s.widthPx + x] != 0)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(PromptTest, ALineThatDoesNotFitIsAskedAgain)
{
    typeKeys({"1", "2", "\r", "x", ",", "2", "\r", "3", "2", ",", "2", "0", "\r"});
    EXPECT_EQ(describe(pc::inputItems("Size (x,y)-->", {num, num})), "32|20");
    EXPECT_EQ(rowText(1), "Size (x,y)-->12");
    EXPECT_EQ(rowText(2), "Redo from start");
    EXPECT_EQ(rowText(3), "Size (x,y)-->x,2");
    EXPECT_EQ(rowText(4), "Redo from start");
    EXPECT_EQ(rowText(5), "Size (x,y)-->32,20");
    EXPECT_EQ(pc::screen().cursorRow, 6);
    EXPECT_EQ(pc::screen().cursorCol, 1);
    EXPECT_FALSE(pc::screen().inputCursorShown);
}

TEST_F(PromptTest, BackspaceRemovesTheLastCharacterAndIgnoresOtherControls)
{
    const std::string up{'\0', static_cast<char>(pc::scan::up)};
    pc::locate(3, 26);
    typeKeys({"A", "n", "x", "\b", up, "\x1b", "\t", "a", "\b", "\b", "\b", "\b", "n", "a", "\r"});
    EXPECT_EQ(pc::inputString("Nombre   ..\\>"), "na");
    EXPECT_EQ(rowText(3), std::string(25, ' ') + "Nombre   ..\\>na");
}

TEST_F(PromptTest, BackspaceCrossesAWrappedLine)
{
    pc::locate(1, 70);
    std::vector<std::string> keys(12, "z");
    keys.insert(keys.end(), {"\b", "\b", "\b", "q", "\r"});
    typeKeys(keys);
    EXPECT_EQ(pc::inputString(">"), std::string(9, 'z') + "q");
    EXPECT_EQ(rowText(1), std::string(69, ' ') + ">" + std::string(9, 'z') + "q");
    EXPECT_EQ(rowText(2), "");
}

// A character typed into the row's last cell leaves a wrap pending; Backspace there blanks
// that cell and cancels the wrap, so the next key takes the same cell again.
TEST_F(PromptTest, BackspaceInTheLastColumnStaysOnTheRow)
{
    pc::locate(1, 79);
    typeKeys({"a", "\b", "b", "\r"});
    EXPECT_EQ(pc::inputString(">"), "b");
    EXPECT_EQ(rowText(1), std::string(78, ' ') + ">b");
    EXPECT_EQ(rowText(2), "");
}

// The same in a graphics mode, where the cells are pixels: the prompt's last character stays,
// the typed one takes the last cell and the next row stays empty.
TEST_F(PromptTest, BackspaceInTheLastColumnStaysOnTheRowInGraphics)
{
    pc::setMode(12);
    pc::locate(1, 79);
    typeKeys({"a", "\b", "b", "\r"});
    EXPECT_EQ(pc::inputString(">"), "b");
    EXPECT_TRUE(inkInCell(1, 79));
    EXPECT_TRUE(inkInCell(1, 80));
    EXPECT_FALSE(inkInCell(2, 1));
}

TEST_F(PromptTest, LineStopsAt255Characters)
{
    std::vector<std::string> keys(300, "k");
    keys.push_back("\r");
    typeKeys(keys);
    EXPECT_EQ(pc::inputString(""), std::string(255, 'k'));
}

// Types a line once the prompt has waited 50 ms, as a person would, and notes whether the
// input cursor was shown meanwhile.
struct LateTyping : pc::Backend {
    bool cursorSeen = false;
    std::uint64_t atDeadline(std::uint64_t nowNs) override
    {
        cursorSeen = cursorSeen || pc::screen().inputCursorShown;
        if (nowNs < 50'000'000)
            return 50'000'000;
        pc::pushKey("7");
        pc::pushKey("\r");
        return nowNs + 1'000'000'000'000;
    }
};

TEST_F(PromptTest, AWaitingPromptSpendsVirtualTimeWithTheCursorShown)
{
    LateTyping backend;
    pc::installBackend(&backend);
    const std::string items = describe(pc::inputItems("? ", {num}));
    pc::installBackend(nullptr);
    EXPECT_EQ(items, "7");
    EXPECT_GE(pc::nowNs(), 50'000'000u);
    EXPECT_LT(pc::nowNs(), 51'000'000u);
    EXPECT_TRUE(backend.cursorSeen);
    EXPECT_FALSE(pc::screen().inputCursorShown);
}

} // namespace
