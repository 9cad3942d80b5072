// The Configuration Manager through the shell: key S, options by number, Esc writes TX30.CFG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/applets/notice.h"
#include "shell/desktop/config.h"
#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// Changes settings in the Configuration Manager by key script and checks three places: the file
// TX30.CFG, the shellConfig values in memory and the colours on the screen. chooseAndLeave turns a
// list of choices into keys and ends with the key that leaves the dialog. The tests copy
// shellConfig in an at step, while the shell is still running, and read the file after runShell.
// Esc writes the file; the other leaving keys tried here keep the new values in memory only.
struct Choice {
    char option;
    const char* value;
};

// S on the desktop, each choice typed into the value prompt, then the final key.
harness::Session& chooseAndLeave(harness::Session& session, const std::vector<Choice>& choices,
                                 const std::string& finalKey)
{
    // The desktop must be up before S means anything, and the options are read only once the
    // dialog has opened.
    reachDesktop(session).key("S").wait(openingMs);
    for (const Choice& choice : choices) {
        session.key(std::string(1, choice.option)).wait(stepMs);
        // An empty value sends Enter alone.
        if (*choice.value)
            session.type(choice.value);
        // The dialog opens anew after each value, so this wait is the long one; a shorter one
        // could send the next option too early.
        session.key("Enter").wait(openingMs);
    }
    return session.key(finalKey).wait(stepMs);
}

// One run from file to file. The file's lines hold options 1, 2, 4, 3 and 5 in that order:
// choosing 4, 14 and 0 for options 2, 3 and 5 gives 1, 4, "default", 14, 0. The two scheme colours
// are not in the file; they follow from the scheme's name and are checked in memory.
struct SavedCase {
    const char* what;
    const char* configBefore;
    std::vector<Choice> choices;
    const char* configAfter;
    int titleBarColour, schemeLight, schemeDark;
};

TEST(ConfigurationManager, EscWritesTheFiveValuesAsChosen)
{
    const char* black = "1\r\n0\r\n\"black\"\r\n0\r\n15\r\n";
    const SavedCase cases[] = {
        {"Esc at once", untouchedConfigBytes, {}, defaultConfigBytes, 1, 15, 7},
        {"16 refused although the label says 0-16",
         defaultConfigBytes,
         {{'1', "16"}},
         defaultConfigBytes,
         1,
         15,
         7},
        {"9 between blanks",
         defaultConfigBytes,
         {{'1', " 9 "}},
         "9\r\n0\r\n\"default\"\r\n0\r\n15\r\n",
         9,
         15,
         7},
        {"compared as strings",
         defaultConfigBytes,
         {{'1', "09"}, {'1', "+9"}, {'1', "-1"}},
         defaultConfigBytes,
         1,
         15,
         7},
        {"options 2, 3 and 5",
         defaultConfigBytes,
         {{'2', "4"}, {'3', "14"}, {'5', "0"}},
         "1\r\n4\r\n\"default\"\r\n14\r\n0\r\n",
         1,
         15,
         7},
        {"celeste in lower case",
         defaultConfigBytes,
         {{'4', "celeste"}},
         "1\r\n0\r\n\"cyan\"\r\n0\r\n15\r\n",
         1,
         11,
         3},
        {"the list's number is no name",
         defaultConfigBytes,
         {{'4', "3"}},
         defaultConfigBytes,
         1,
         15,
         7},
        {"names in any case, the last one counts",
         defaultConfigBytes,
         {{'4', "AMARILLO"}, {'4', "Gris"}, {'4', "rojo"}},
         "1\r\n0\r\n\"red\"\r\n0\r\n15\r\n",
         1,
         12,
         4},
        {"black kept and written back", black, {{'4', "violeta"}}, black, 1, 7, 0},
    };
    for (const SavedCase& c : cases) {
        harness::Session session;
        layOutShellDirectory(session, c.configBefore);
        shell::ShellConfig seen;
        chooseAndLeave(session, c.choices, "Esc").at([&] { seen = shell::shellConfig; });
        runShell(session);
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), c.configAfter) << c.what;
        EXPECT_EQ(seen.titleBarColour, c.titleBarColour) << c.what;
        EXPECT_EQ(seen.schemeLight, c.schemeLight) << c.what;
        EXPECT_EQ(seen.schemeDark, c.schemeDark) << c.what;
    }
}

// Another TX30 in the same folder, started as a user starts it: past the start-up report it
// sets option `option` to `value` in its Configuration Manager, saves with Esc and quits.
void runOtherShellSaving(const harness::Session& session, char option, const char* value)
{
    harness::writeFile(session.path("OTHER.TXT"),
                       "wait 2500\nkey Enter\nwait 300\nkey s\nwait 1500\nkey " +
                           std::string(1, option) + "\nwait 300\ntype " + value +
                           "\nkey Enter\nwait 1500\nkey Esc\nwait 300\nkey Esc\nwait 3000\n");
    const std::string command = "cd '" + session.dir() +
                                "' && '" TX30_PROGRAM
                                "' --headless --script OTHER.TXT >OTHER.OUT 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << harness::readFile(session.path("OTHER.OUT"));
}

// How many lines the Configuration Manager's notice shows above its last one, by where the
// frame's bottom edge lies (black, grey, black rows); -1 when no notice is there.
int noticeLinesOn(const pc::Screen& screen)
{
    constexpr int noticeX = 25, noticeY = 200;
    for (int lines = 1; lines <= 4; ++lines) {
        const int bottom = noticeY + applets::noticeHeightPx(lines + 1) - 1;
        const int x = noticeX + 100;
        if (harness::paletteIndexAt(screen, x, bottom) == 0 &&
            harness::paletteIndexAt(screen, x, bottom - 1) == 7 &&
            harness::paletteIndexAt(screen, x, bottom - 2) == 0)
            return lines;
    }
    return -1;
}

// Two runs of the shell in one folder: this one reads TX30.CFG at its start, the other one
// saves it while this one runs, then this one saves.
TEST(ConfigurationManager, ASaveKeepsWhatAnotherRunSavedMeanwhile)
{
    const struct {
        const char* what;
        Choice other, mine;
        const char* configAfter;
        bool bothChangedOne;
    } cases[] = {
        {"other fields", {'1', "4"}, {'5', "14"}, "4\r\n0\r\n\"default\"\r\n0\r\n14\r\n", false},
        {"the scheme from the other run",
         {'4', "rojo"},
         {'3', "12"},
         "1\r\n0\r\n\"red\"\r\n12\r\n15\r\n",
         false},
        {"the same field: this run's value",
         {'1', "4"},
         {'1', "9"},
         "9\r\n0\r\n\"default\"\r\n0\r\n15\r\n",
         true},
    };
    for (const auto& c : cases) {
        harness::Session session;
        layOutShellDirectory(session);
        reachDesktop(session).at(
            [&] { runOtherShellSaving(session, c.other.option, c.other.value); });
        shell::ShellConfig seen;
        pc::Screen notice;
        chooseAndLeave(session, {c.mine}, "Esc").capture(notice).at([&] {
            seen = shell::shellConfig;
        });
        session.key("Enter").wait(stepMs);
        runShell(session);
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), c.configAfter) << c.what;
        EXPECT_EQ(seen.schemeName, c.other.option == '4' ? "red" : "default") << c.what;
        EXPECT_EQ(seen.schemeLight, c.other.option == '4' ? 12 : 15) << c.what;
        EXPECT_EQ(noticeLinesOn(notice), c.bothChangedOne ? 3 : 2) << c.what;
    }
}

TEST(ConfigurationManager, OtherKeysLeaveWithoutWritingAndKeepTheChange)
{
    for (const char* key : {"x", "Enter", "F1", "Up", "6", "0"}) {
        harness::Session session;
        layOutShellDirectory(session, untouchedConfigBytes);
        shell::ShellConfig seen;
        int dialogPixel = -1;
        chooseAndLeave(session, {{'3', "12"}}, key).at([&] {
            seen = shell::shellConfig;
            dialogPixel = pc::readPixel(200, 300);
        });
        runShell(session);
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), untouchedConfigBytes) << key;
        EXPECT_EQ(seen.clockColour, 12) << key;
        // The desktop's left panel (schemeDark), no longer the dialog's client area.
        EXPECT_EQ(dialogPixel, 7) << key;
    }
}

TEST(ConfigurationManager, DesktopShowsTheNewColourBeforeTheDialogOpensAgain)
{
    harness::Session session;
    layOutShellDirectory(session);
    int titleBarPixel = -1;
    reachDesktop(session).key("S").wait(openingMs).key("1").wait(stepMs).type("4");
    // Early in the new opening effect, the desktop's title bar right of the dialog.
    session.key("Enter").wait(100).at([&] { titleBarPixel = pc::readPixel(600, 12); });
    runShell(session);
    // The title bar is 1 by default, so a 4 here can only come from a desktop painted again with
    // the new value.
    EXPECT_EQ(titleBarPixel, 4);
}

TEST(ConfigurationManager, UnwritableFileGivesAMessageAndKeepsFileAndValues)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen notice;
    shell::ShellConfig seen;
    bool fileOpen = true;
    reachDesktop(session).key("S").wait(openingMs).key("1").wait(stepMs).type("9");
    session.key("Enter").wait(openingMs).at([&] {
        // From here on nothing can be written under the name TX30.CFG.
        std::filesystem::remove(session.path("TX30.CFG"));
        std::filesystem::create_directory(session.path("TX30.CFG"));
    });
    session.key("Esc").wait(stepMs).capture(notice).key("Enter").wait(openingMs);
    session.key("x").wait(stepMs).at([&] {
        seen = shell::shellConfig;
        fileOpen = pc::fileIsOpen(1);
    });
    runShell(session);
    // The message box over the dialog: its title bar and its white client area.
    EXPECT_EQ(harness::paletteIndexAt(notice, 30, 210), 9); // the title bar colour just chosen
    EXPECT_EQ(harness::paletteIndexAt(notice, 300, 232), 15);
    EXPECT_TRUE(std::filesystem::is_directory(session.path("TX30.CFG")));
    EXPECT_EQ(seen.titleBarColour, 9);
    EXPECT_FALSE(fileOpen);
}

} // namespace
