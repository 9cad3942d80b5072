// Host commands' screens as a terminal shows them, taken once the exit status is on the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

// This matches status 0 alone, so a command ending with another status leaves taken false in
// screenAtTheExitStatus.
constexpr const char* exitLine = "[exit status 0] Press any key to continue...";

// run is handed a function without arguments, so the command reaches runOneCommand through this
// variable, which must be set before run.
std::string commandUnderTest;

void runOneCommand()
{
    pc::endProgram(pc::runCommand(commandUnderTest));
}

// Runs the command and returns the screen as it first shows the exit status; the key that
// follows ends the wait.
pc::Screen screenAtTheExitStatus(const std::string& command)
{
    commandUnderTest = command;
    harness::Session session;
    pc::Screen shown;
    bool taken = false;
    // The steps are queued here and take effect during run below. The lambda holds shown and taken
    // by reference, so both must outlive the run.
    for (int step = 0; step < 400; ++step) {
        session.wait(25).at([&] {
            if (!taken && harness::screenText(pc::screen()).find(exitLine) != std::string::npos) {
                shown = pc::screen();
                taken = true;
            }
        });
        session.key("Enter");
    }
    EXPECT_EQ(session.run(runOneCommand, 20), 0) << command;
    EXPECT_TRUE(taken) << command;
    return shown;
}

std::string rowText(const pc::Screen& shown, int row)
{
    const std::string text = harness::screenText(shown);
    std::size_t start = 0;
    // Rows count from 1, so row 3 skips two line ends and row 1 skips none.
    for (int i = 1; i < row && start != std::string::npos; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

int codeAt(const pc::Screen& shown, int row, int col)
{
    // Row and column count from 1, cells from 0: with 80 columns, row 2 column 3 is cell 80 + 3 -
    // 1 = 82.
    return shown.cells[static_cast<std::size_t>((row - 1) * shown.textCols + col - 1)].ch;
}

TEST(CommandScreens, ALongControlStringIsSwallowedToItsEnd)
{
    // The status is expected on row 3 because the visible text and its newline leave the cursor on
    // row 2. The last case does not close its string, yet the status must still show.
    struct Case {
        const char* command;
        const char* firstRow;
        int exitRow;
    } cases[] = {
        {"printf '\\033Pq'; head -c 20000 /dev/zero | tr '\\0' '#'; printf '\\033\\\\after\\n'",
         "after", 3},
        {"printf '\\033]0;'; head -c 20000 /dev/zero | tr '\\0' '#'; printf '\\007after\\n'",
         "after", 3},
        {"printf 'before\\n\\033]0;'; head -c 20000 /dev/zero | tr '\\0' '#'", "before", 3},
    };
    for (const auto& c : cases) {
        const pc::Screen shown = screenAtTheExitStatus(c.command);
        const std::string text = harness::screenText(shown);
        EXPECT_EQ(text.find('#'), std::string::npos) << c.command << "\n" << text;
        EXPECT_TRUE(rowText(shown, 1).starts_with(c.firstRow)) << c.command << "\n" << text;
        EXPECT_TRUE(rowText(shown, c.exitRow).starts_with(exitLine)) << c.command << "\n" << text;
    }
}

TEST(CommandScreens, OutputEndingOnTheBottomRowWithoutANewlineStaysAboveTheExitStatus)
{
    // The numbers fill rows 1 to 49 and the word lands on row 50. The status needs a row of its
    // own, so the screen scrolls by one: 2 moves to row 1 and the word to row 49.
    const pc::Screen shown = screenAtTheExitStatus("seq 49; printf 'last'");
    const std::string text = harness::screenText(shown);
    EXPECT_TRUE(rowText(shown, 1).starts_with("2 ")) << text;
    EXPECT_TRUE(rowText(shown, 49).starts_with("last ")) << text;
    EXPECT_TRUE(rowText(shown, 50).starts_with(exitLine)) << text;
}

TEST(CommandScreens, CombiningMarksComposeAndWideCharactersTakeTwoCells)
{
    const pc::Screen shown = screenAtTheExitStatus("printf 'e\\314\\201|\\344\\270\\255|\\n'");
    const struct {
        int col;
        int code;
        const char* what;
    } cells[] = {
        {1, 0x82, "e and a combining acute: e acute of code page 437"},
        {2, '|', "the mark takes no cell of its own"},
        {3, '?', "a wide character the PC lacks"},
        {4, ' ', "the blank after it"},
        {5, '|', "what follows comes after both cells"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(codeAt(shown, 1, c.col), c.code) << c.what;
}

} // namespace
