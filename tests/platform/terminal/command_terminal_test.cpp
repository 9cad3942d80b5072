// Host commands in the text screen: output, colours, keys, exit status, resources.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

std::string commandUnderTest;

void runOneCommand()
{
    pc::endProgram(pc::runCommand(commandUnderTest));
}

// Queues the steps, then runs the command and returns its exit status. Steps the caller has
// already put in the session come first, and shown is filled during the run.
int runCommandSession(const std::string& command, harness::Session& session, pc::Screen& shown,
                      const std::string& typed = {})
{
    commandUnderTest = command;
    session.wait(300);
    if (!typed.empty())
        session.type(typed).key("Enter").wait(300);
    // The screen is captured before Enter, while the command's output and exit status are still on
    // it; Enter then ends the wait for a key.
    session.wait(700).capture(shown).key("Enter");
    return session.run(runOneCommand);
}

TEST(CommandTerminal, OutputAndExitStatusAppearInTheTextScreen)
{
    // 127 is the status a shell gives for a command it cannot find.
    struct Case {
        const char* command;
        const char* shows;
        int status;
    } cases[] = {
        {"echo hola mundo", "hola mundo", 0},
        {"echo out; exit 3", "[exit status 3]", 3},
        {"no_such_command_anywhere", "not found", 127},
    };
    for (const auto& c : cases) {
        harness::Session session;
        pc::Screen shown;
        EXPECT_EQ(runCommandSession(c.command, session, shown), c.status) << c.command;
        EXPECT_EQ(shown.mode, 0);
        EXPECT_EQ(shown.textRows, 50);
        EXPECT_NE(harness::screenText(shown).find(c.shows), std::string::npos)
            << c.command << "\n"
            << harness::screenText(shown);
    }
}

TEST(CommandTerminal, ColoursAndCursorMovesShow)
{
    harness::Session session;
    pc::Screen shown;
    runCommandSession("printf '\\033[31mred\\033[0m\\033[10;20H\\033[44mxy\\033[0m'", session,
                      shown);
    // Takes row and column from 1, as the cursor sequence does, so 10;20 in the output is
    // cellAt(10, 20).
    const auto cellAt = [&](int row, int col) {
        return shown.cells[static_cast<std::size_t>((row - 1) * shown.textCols + col - 1)];
    };
    // ANSI numbers red 1 and blue 4 while the PC has them the other way round, so a missing
    // translation would show up as the two swapped.
    EXPECT_EQ(cellAt(1, 1).ch, 'r');
    EXPECT_EQ(cellAt(1, 1).attr, 4) << "ANSI red is PC colour 4";
    EXPECT_EQ(cellAt(10, 20).ch, 'x');
    EXPECT_EQ(cellAt(10, 20).background, 1) << "ANSI blue background is PC colour 1";
}

TEST(CommandTerminal, FullScreenProgramGivesTheShellsLinesBack)
{
    harness::Session session;
    pc::Screen shown;
    // Setting mode 1049 switches to the alternate screen and resetting it switches back, so the
    // text drawn in between must go while the lines on either side stay.
    runCommandSession("echo before; printf '\\033[?1049h\\033[2J\\033[5;5HFULLSCREEN'; sleep 0.1; "
                      "printf '\\033[?1049l'; echo after",
                      session, shown);
    const std::string text = harness::screenText(shown);
    EXPECT_NE(text.find("before"), std::string::npos) << text;
    EXPECT_NE(text.find("after"), std::string::npos) << text;
    EXPECT_EQ(text.find("FULLSCREEN"), std::string::npos) << text;
}

// Each of these took the shell down inside the terminal library: 17 parameters wrote past its
// table, 16 bare separators did the same, and a repeat before any character spun for ever.
TEST(CommandTerminal, HostileOutputNeitherKillsNorFreezesTheShell)
{
    harness::Session session;
    pc::Screen shown;
    const int status =
        runCommandSession("printf '\\033[b\\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17m"
                          "\\033[;;;;;;;;;;;;;;;;m\\033]0;title\\007'; echo; echo still here",
                          session, shown);
    EXPECT_EQ(status, 0);
    EXPECT_NE(harness::screenText(shown).find("still here"), std::string::npos)
        << harness::screenText(shown);
}

TEST(CommandTerminal, TypedKeysReachTheCommand)
{
    harness::Session session;
    pc::Screen shown;
    // The typed abc may be on the screen as its own echo; the got: in front shows that the command
    // read it.
    runCommandSession("read line; echo \"got:$line\"", session, shown, "abc");
    EXPECT_NE(harness::screenText(shown).find("got:abc"), std::string::npos)
        << harness::screenText(shown);
}

TEST(CommandTerminal, AltWithALetterReachesTheCommandAsEscapeAndTheLetter)
{
    harness::Session session;
    pc::Screen shown;
    // A key without a character is a zero followed by its scan code. The braces matter: in
    // parentheses the same two values would mean zero copies of a character. Queued first, the key
    // arrives before the typed x.
    session.wait(300).at([] { pc::pushKey(std::string{'\0', 48}); }); // Alt+B
    // An empty IFS and -r keep read from altering the line, and od prints its bytes in hex: 1b is
    // Escape, 62 is b and 78 is x.
    runCommandSession("IFS= read -r line; printf '%s' \"$line\" | od -An -tx1", session, shown,
                      "x");
    EXPECT_NE(harness::screenText(shown).find("1b 62 78"), std::string::npos)
        << harness::screenText(shown);
}

// A process that has ended (reaped, so its /proc entry is gone), or that only its parent has
// yet to reap.
bool processGone(pid_t pid)
{
    // The process may end a little after its terminal is hung up, so this looks 200 times, 10 ms
    // apart, about two seconds in all.
    for (int tries = 0; tries < 200; ++tries) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat;
        if (!std::getline(in, stat))
            return true;
        // The name in parentheses may itself hold spaces or parentheses, so the last one is
        // sought. The state letter stands two places after it: in "812 (sleep) Z" that is Z, a
        // zombie.
        const auto close = stat.rfind(')');
        if (close != std::string::npos && stat.substr(close + 2, 1) == "Z")
            return true;
        usleep(10'000);
    }
    return false;
}

// The program stopped while a command runs (as when the window is closed): the terminal is
// hung up, so the shell's jobs end too, and a command that traps the hang-up can still save.
TEST(CommandTerminal, StoppingTheProgramHangsUpTheCommandAndLeavesNoJobBehind)
{
    for (const char* shell : {"/bin/bash", "/bin/sh"}) {
        harness::Session session;
        const char* home = std::getenv("HOME");
        const std::string oldHome = home != nullptr ? home : "";
        setenv("HOME", session.dir().c_str(), 1); // no history or start-up files of the user's
        setenv("SHELL", shell, 1);
        // An empty command starts an interactive shell, the one named by SHELL, which then reads
        // the typed line.
        commandUnderTest = "";
        // The shell writes the job's process number to a file so that the test can look for it
        // after the run. The sleep far outlasts processGone's two seconds, so a job that was not
        // hung up would still be found.
        session.wait(500).type("sleep 40 & echo $! > BGPID.TXT").key("Enter").wait(1000);
        EXPECT_EQ(session.run(runOneCommand, 0.5), 124) << shell;
        // The environment is put back before ASSERT_FALSE, which leaves the test at once when it
        // fails.
        setenv("HOME", oldHome.c_str(), 1);
        unsetenv("SHELL");
        const std::string job = harness::readFile(session.path("BGPID.TXT"));
        ASSERT_FALSE(job.empty()) << shell;
        EXPECT_TRUE(processGone(std::stoi(job))) << shell << ": the background job survived";
    }
    harness::Session session;
    // A shell runs a trap after its current foreground command ends, so the short sleeps let the
    // hang-up be handled quickly.
    commandUnderTest = "trap 'echo saved > SAVED.TXT; exit 0' HUP; while :; do sleep 0.05; done";
    session.wait(500);
    EXPECT_EQ(session.run(runOneCommand, 0.5), 124);
    EXPECT_EQ(harness::readFile(session.path("SAVED.TXT")), "saved\n");
}

// Started in the background of a script, the program ignores SIGINT and SIGQUIT; a command
// that inherited them could not be stopped with Ctrl+C. Nor may a signal blocked here stay
// blocked in it (/bin/sh clears its mask by itself, an interactive bash keeps it).
TEST(CommandTerminal, TheCommandStartsWithEverySignalAtItsDefaultAndNoneBlocked)
{
    // /proc/self is grep's own entry. Ignored signals and the blocked mask pass from parent to
    // child and through exec, so grep shows what the shell was started with.
    const std::string showMasks = "grep -E '^Sig(Ign|Blk)' /proc/self/status > MASKS.TXT";
    const struct {
        const char* what;
        std::string command;
        std::string typed;
    } cases[] = {
        {"a command line", showMasks, ""},
        {"an interactive bash", "", showMasks + "; exit"},
    };
    // The word struct is needed because a function has the same name. The empty braces zero the
    // flags and masks.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    sigset_t blocked, oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigprocmask(SIG_BLOCK, &blocked, &oldMask);
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    for (const auto& c : cases) {
        harness::Session session;
        setenv("HOME", session.dir().c_str(), 1); // no start-up files of the user's
        setenv("SHELL", "/bin/bash", 1);
        pc::Screen shown;
        EXPECT_EQ(runCommandSession(c.command, session, shown, c.typed), 0) << c.what;
        // The masks hold one bit for each signal, in hex. SIGINT and SIGQUIT, numbers 2 and 3,
        // would show as 6 in SigIgn if they were still ignored.
        EXPECT_EQ(harness::readFile(session.path("MASKS.TXT")),
                  "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n")
            << c.what;
    }
    // Environment, mask and signal actions belong to the whole test process, so whatever stayed
    // changed would reach the tests after this one.
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("SHELL");
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
}

TEST(CommandTerminal, NotepadOpensTheEditorNamedByVisual)
{
    harness::Session session;
    // The redirection works because the value is run as a shell command. printf adds no newline,
    // hence the bare word expected in the file.
    setenv("VISUAL", "printf edited > EDITED.TXT", 1);
    pc::Screen shown;
    EXPECT_EQ(runCommandSession("notepad.exe", session, shown), 0);
    unsetenv("VISUAL");
    EXPECT_EQ(harness::readFile(session.path("EDITED.TXT")), "edited");
}

TEST(CommandTerminal, NotepadWithoutAnyEditorSaysSo)
{
    harness::Session session;
    // The path is copied because the pointer from getenv may not survive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("VISUAL", "", 1);
    setenv("EDITOR", "", 1);
    // With both variables empty and no program to be found on the path, no editor is left to fall
    // back on.
    setenv("PATH", "/nonexistent", 1);
    pc::Screen shown;
    const int status = runCommandSession("NOTEPAD.EXE", session, shown);
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    EXPECT_EQ(status, 1);
    EXPECT_NE(harness::screenText(shown).find("no text editor found"), std::string::npos);
}

TEST(CommandTerminal, TooLongALineIsRefused)
{
    EXPECT_THROW(pc::runCommand(std::string(125, 'x')), pc::Failure);
}

// The count includes the entries . and .. and the descriptor opendir itself uses, so three open
// files give 6. These extras are the same at each call, so compare two counts rather than reading
// one by itself.
int openDescriptorCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// runManyCommands has no other way to hand back its results; the test reads these after run
// returns.
int descriptorsBefore = 0;
int descriptorsAfter = 0;
bool zombieLeft = false;

void runManyCommands()
{
    descriptorsBefore = openDescriptorCount();
    for (int pass = 0; pass < 200; ++pass)
        pc::runCommand("true");
    descriptorsAfter = openDescriptorCount();
    // With WNOHANG this returns a process number if an ended child was still waiting to be reaped,
    // 0 if children are still running and -1 if there are none.
    zombieLeft = waitpid(-1, nullptr, WNOHANG) > 0;
    pc::endProgram(0);
}

TEST(CommandTerminal, ManyCommandsLeaveNoDescriptorsOrProcessesBehind)
{
    harness::Session session;
    // A command waits for a key once it has ended, so 200 commands need at least 200 presses; 600
    // leaves room for presses that come at another moment.
    for (int key = 0; key < 600; ++key)
        session.wait(40).key("Enter");
    EXPECT_EQ(session.run(runManyCommands, 60), 0);
    EXPECT_EQ(descriptorsAfter, descriptorsBefore);
    EXPECT_FALSE(zombieLeft);
}

} // namespace
