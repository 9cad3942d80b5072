// The terminal's own screen against the library's screen on the same bytes, cell for cell;
// and what its cells become in the PC's text screen.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "platform/terminal/filter.h"
#include "platform/terminal/screen.h"

namespace {

constexpr int rows = 50;
constexpr int cols = 80;

std::string lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// The first difference between the two screens, empty when there is none.
std::string firstDifference(const pc::TerminalScreen& ours, VTermScreen* library)
{
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            VTermScreenCell expected{};
            vterm_screen_get_cell(library, VTermPos{row, col}, &expected);
            const pc::TerminalCell got = ours.cellAt(row, col);
            bool same = got.chars[0] == expected.chars[0] &&
                        vterm_color_is_equal(&got.pen.foreground, &expected.fg) &&
                        vterm_color_is_equal(&got.pen.background, &expected.bg) &&
                        got.pen.bold == (expected.attrs.bold != 0) &&
                        got.pen.reverse == (expected.attrs.reverse != 0);
            // A first value of 0xFFFFFFFF is the library's mark for the second half of a wide
            // character, whose other values are not compared. The rest are combining marks up to a
            // zero; comparing before the break catches a mark that only the library has.
            for (std::size_t i = 1; same && expected.chars[0] != 0xFFFFFFFFu && i < 6; ++i) {
                same = got.chars[i] == expected.chars[i];
                if (got.chars[i] == 0)
                    break;
            }
            if (!same)
                return "row " + std::to_string(row) + " column " + std::to_string(col);
        }
    }
    return {};
}

std::string differenceAfter(const std::string& bytes)
{
    pc::TerminalScreen ours(rows, cols);
    ours.write(bytes);
    VTerm* vterm = vterm_new(rows, cols);
    // Without this the library would take the bytes of a UTF-8 character as separate characters.
    vterm_set_utf8(vterm, 1);
    VTermScreen* library = vterm_obtain_screen(vterm);
    // The library's screen has no alternate buffer until this is called, and the cases with mode
    // 1049 need one.
    vterm_screen_enable_altscreen(library, 1);
    vterm_screen_reset(library, 1);
    // The library gets what the filter passes, while ours is handed the bytes as they are.
    const std::string safe = pc::TerminalFilter().pass(bytes);
    vterm_input_write(vterm, safe.data(), safe.size());
    // The comparison comes before vterm_free, which frees the library's screen as well.
    std::string difference = firstDifference(ours, library);
    vterm_free(vterm);
    return difference;
}

TEST(TerminalScreen, KeepsTheCellsTheLibrarysScreenKeeps)
{
    // Most cases first fill the screen so that a wrong move shows. In the scroll region, rows 10
    // to 20 are 11 rows and the cursor starts on the last, so 15 lines replace them completely. At
    // the edge, 79 letters leave one column, too few for a wide character, which has to wrap.
    struct Case {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"hola\r\n\033[31;44mred\033[0m x", "text and colours"},
        {lines(130), "scrolling past the bottom"},
        {"\033[44m" + lines(60) + "\033[2J\033[5;5Hx", "blanks scrolled in keep the colour"},
        {lines(50) + "\033[10;20r\033[20;1H" + lines(15) + "\033[r", "a scroll region"},
        {lines(50) + "\033[5;1H\033[3L\033[20;1H\033[2M", "lines inserted and deleted"},
        {lines(50) + "\033[3;3H\033[5@\033[4;2H\033[7P\033[6;1H\033[4X", "characters"},
        {lines(50) + "\033[3 @\033[2 A", "the screen scrolled sideways"},
        {lines(50) + "\033[H\033M\033M\033[3T\033[2S", "scrolled down and up"},
        {"\033[7mrev\033[K\r\n\033[1;32mbold\033[1J\033[0J\033[2K", "erasing"},
        {"abc\033[?5hdef", "the screen reversed"},
        {lines(20) + "\033[?1049h\033[43m\033[2Jfull" + lines(55), "the alternate screen"},
        {lines(20) + "\033[?1049hfull\033[?1049lback", "back from the alternate screen"},
        {"\033#8\033[10;10H\033[5X", "the alignment pattern"},
        {"\033[1\"qkeep\033[0\"q drop\033[?2Kx\033[?J", "a selective erase"},
        {"e\xCC\x81 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", "marks and wide characters"},
        {std::string(79, 'x') + "\xE4\xB8\xAD" + "y", "a wide character at the edge"},
        {"ab\033[1;1H\xE4\xB8\xAD\033[1;2Hz", "half a wide character overwritten"},
        {"\033[38;2;200;10;10mtrue\033[48;5;200mcube", "colours beyond the sixteen"},
        {"\033[?6h\033[5;10r" + lines(12) + "\033[?6l", "origin mode in a region"},
        {"\033[?69h\033[5;20s\033[1;1H" + lines(55), "left and right margins"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differenceAfter(c.bytes), "") << c.what;
}

// Returns a cell of the top row, with col counted from 0. The PC's text screen is given the
// terminal's size, and resetting the machine keeps one case from showing in the next.
pc::TextCell shownCell(const std::string& bytes, int col)
{
    pc::resetMachine();
    pc::setMode(0);
    pc::setTextSize(cols, rows);
    pc::TerminalScreen terminal(rows, cols);
    terminal.write(bytes);
    // The result is read from the PC's screen, so the terminal's cells must be shown there first.
    terminal.show();
    return pc::screen().cells[static_cast<std::size_t>(col)];
}

TEST(TerminalScreen, ShowsComposedLettersAndWideCharactersInTheTextCells)
{
    // The codes are those of code page 437. A letter and its mark share one cell, so a pair with
    // no composed form falls back to the letter, and a wide character puts the next one at column
    // 2.
    struct Case {
        std::string bytes;
        int col;
        int code;
        const char* what;
    } cases[] = {
        {"e\xCC\x81", 0, 0x82, "e and a combining acute: the code of e acute"},
        {"n\xCC\x83", 0, 0xA4, "n and a combining tilde"},
        {"A\xCC\x8A", 0, 0x8F, "A and a combining ring"},
        {"c\xCC\xA7", 0, 0x87, "c and a combining cedilla"},
        {"x\xCC\x81", 0, 'x', "a pair without a composed letter shows its letter"},
        {"\xC3\xA9", 0, 0x82, "a composed e acute as it came"},
        {"\xE4\xB8\xAD!", 0, '?', "a wide character that the PC lacks"},
        {"\xE4\xB8\xAD!", 1, ' ', "the blank after it"},
        {"\xE4\xB8\xAD!", 2, '!', "what follows comes after both cells"},
        {"\xF0\x9F\x98\x80", 1, ' ', "an emoji takes two cells too"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownCell(c.bytes, c.col).ch, c.code) << c.what;
}

} // namespace
