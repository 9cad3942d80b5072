// The text screen as the window's copy key puts it on the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/frames/screen_text.h"
#include "platform/screen/screen.h"

namespace {

// Paints code page 437 strings onto a hand-built text screen and checks the UTF-8 text that comes
// back. Each case lists its strings with their places; textScreen turns them into a pc::Screen,
// and one loop compares the result of pc::screenText with the expected copy. No backend runs here.
struct Placed {
    int row, col; // from 1
    std::string cp437;
};

pc::Screen textScreen(int rows, const std::vector<Placed>& texts)
{
    pc::Screen s;
    s.mode = 0;
    s.textCols = 80;
    s.textRows = rows;
    s.cells.assign(static_cast<std::size_t>(80 * rows), pc::TextCell{});
    // Cells lie row after row, 80 to a row, so row 25, column 80 is index 24 * 80 + 79 = 1999, the
    // last of 2000. Nothing clips a text, so each one has to fit in the cells after its start.
    for (const Placed& text : texts)
        for (std::size_t i = 0; i < text.cp437.size(); ++i)
            s.cells[static_cast<std::size_t>((text.row - 1) * 80 + text.col - 1) + i].ch =
                static_cast<std::uint8_t>(text.cp437[i]);
    return s;
}

TEST(ScreenText, RowsAsUtf8WithoutTrailingBlanks)
{
    // Newlines stand between rows and none follows the last, so a "z" in row 25, column 80 is
    // preceded by 24 newlines and 79 spaces.
    const struct {
        const char* what;
        int rows;
        std::vector<Placed> texts;
        std::string copied;
    } cases[] = {
        {"a blank screen", 25, {}, ""},
        {"trailing blanks and blank rows below dropped", 25, {{1, 1, "hola   "}}, "hola"},
        {"leading blanks and blank rows between kept", 25, {{1, 3, "a"}, {3, 1, "b"}}, "  a\n\nb"},
        {"pictographs of codes 1-31 and 127",
         25,
         {{1, 1, "\x01\x03\x0e\x18\x7f"}},
         "\u263a\u2665\u266b\u2191\u2302"},
        {"box drawing",
         25,
         {{1, 1, "\xc9\xcd\xbb"}, {2, 1, "\xba \xba"}, {3, 1, "\xc8\xcd\xbc"}},
         "\u2554\u2550\u2557\n\u2551 \u2551\n\u255a\u2550\u255d"},
        {"accented letters", 25, {{1, 1, "\xa4\x87\xa8"}}, "\u00f1\u00e7\u00bf"},
        {"NUL shows as a blank", 25, {{1, 1, std::string("a\0b\0", 4)}}, "a b"},
        {"a full row", 25, {{2, 1, std::string(80, 'x')}}, "\n" + std::string(80, 'x')},
        {"the last row of 80x25",
         25,
         {{25, 80, "z"}},
         std::string(24, '\n') + std::string(79, ' ') + "z"},
        {"the last row of 80x50",
         50,
         {{1, 1, "top"}, {50, 1, "bottom"}},
         "top" + std::string(49, '\n') + "bottom"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::screenText(textScreen(c.rows, c.texts)), c.copied) << c.what;
}

} // namespace
