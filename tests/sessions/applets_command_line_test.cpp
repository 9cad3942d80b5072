// The command line through the shell: key C, one whole-line command a pass.
#include <gtest/gtest.h>

#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// Inside the command window's client area but outside every applet drawn over it: white
// while the window is shown, the desktop's work area (schemeDark 7) once it is gone.
constexpr int probeX = 450, probeY = 200;

harness::Session& openCommandLine(harness::Session& session)
{
    return reachDesktop(session).key("c").wait(openingMs);
}

harness::Session& enter(harness::Session& session, const std::string& line)
{
    if (!line.empty())
        session.type(line);
    return session.key("Enter").wait(stepMs);
}

TEST(CommandLine, OnlyTheWholeWordLeaves)
{
    struct Case {
        const char* line;
        int pixelAfter;
    };
    const Case cases[] = {
        {"EXIT", 7}, {"exit", 7},   {"  eXiT  ", 7}, {"EXIT NOW", 15},
        {"", 15},    {"EXITS", 15}, {"QUIT", 15},    {"\"exit\"", 7},
    };
    for (const Case& c : cases) {
        harness::Session session;
        layOutShellDirectory(session);
        int pixel = -1;
        enter(openCommandLine(session), c.line).at([&] { pixel = pc::readPixel(probeX, probeY); });
        runShell(session);
        EXPECT_EQ(pixel, c.pixelAfter) << "'" << c.line << "'";
    }
}

TEST(CommandLine, PaintAndEditOnlyQueueTheirProgram)
{
    const EditorStandInScope standIn;
    struct Case {
        const char* line;
        const char* pending;
    };
    for (const Case& c : {Case{"PAINT", "DRAWLET3.EXE"}, Case{"edit", "NOTEPAD.EXE"}}) {
        harness::Session session;
        layOutShellDirectory(session);
        std::string pending;
        int pixel = -1;
        enter(openCommandLine(session), c.line).at([&] {
            pending = shell::handOver.pendingProgram;
            pixel = pc::readPixel(probeX, probeY);
        });
        runShell(session);
        EXPECT_EQ(pending, c.pending) << c.line;
        EXPECT_EQ(pixel, 15) << c.line; // still at the prompt
        EXPECT_EQ(editorStandIn.runs, 0) << c.line;
    }
}

TEST(CommandLine, PaintThenExitRunsTheEditorFromTheMainLoop)
{
    const EditorStandInScope standIn;
    harness::Session session;
    layOutShellDirectory(session);
    int runsBeforeExit = -1;
    int runnerPixel = -1;
    enter(openCommandLine(session), "PAINT").at([&] { runsBeforeExit = editorStandIn.runs; });
    enter(session, "EXIT").wait(openingMs).at([&] { runnerPixel = pc::readPixel(350, 350); });
    runShell(session);
    EXPECT_EQ(runsBeforeExit, 0);
    EXPECT_EQ(editorStandIn.runs, 1);
    EXPECT_EQ(editorStandIn.runnerWindowPixel, 7); // the Program Runner had not opened yet
    EXPECT_EQ(runnerPixel, 15);                    // and opens after it
}

TEST(CommandLine, PaintThenExecRunsTheEditorBeforeTheRunnerOpens)
{
    const EditorStandInScope standIn;
    harness::Session session;
    layOutShellDirectory(session);
    int runnerPixel = -1;
    enter(enter(openCommandLine(session), "PAINT"), "EXEC").wait(openingMs).at([&] {
        runnerPixel = pc::readPixel(350, 350);
    });
    runShell(session);
    EXPECT_EQ(editorStandIn.runs, 1);
    EXPECT_EQ(editorStandIn.runnerWindowPixel, 7);
    EXPECT_EQ(runnerPixel, 15);
}

TEST(CommandLine, WindowComesBackAtFullSizeAtOnce)
{
    struct Case {
        const char* command;
        const char* leaveKey; // what ends the applet the command started
        int waitMs;           // from that key to the look at the window
    };
    const Case cases[] = {
        {"EXEC", "Enter", 100}, // after typing EXIT into the Program Runner
        {"LEDRA", "s", 100},
        {"MIC", "Esc", 100},
        {"VIEW", nullptr, 15000}, // the about screen runs to its end by itself
    };
    for (const Case& c : cases) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen look;
        enter(openCommandLine(session), c.command).wait(openingMs);
        if (std::string(c.command) == "EXEC")
            session.type("EXIT");
        if (c.leaveKey)
            session.key(c.leaveKey);
        session.wait(c.waitMs).capture(look);
        runShell(session, 1);
        EXPECT_EQ(look.mode, 12) << c.command;
        // The inner grey ring at the bottom-right corner of the final window, and its client
        // area far from the fixed corner: neither is there while the window is still growing.
        EXPECT_EQ(harness::paletteIndexAt(look, 499, 289), 7) << c.command;
        EXPECT_EQ(harness::paletteIndexAt(look, 480, 280), 15) << c.command;
        EXPECT_EQ(harness::paletteIndexAt(look, 500, 290), 0) << c.command;
    }
}

TEST(CommandLine, RebootLeavesForTheRestart)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen report;
    enter(openCommandLine(session), "reboot").wait(stepMs).capture(report);
    runShell(session);
    const std::string text = harness::screenText(report);
    EXPECT_EQ(report.mode, 0);
    EXPECT_NE(text.find("Presione una tecla para comenzar"), std::string::npos) << text;
    EXPECT_EQ(text.find("Declarando variables"), std::string::npos) << text;
}

TEST(CommandLine, SetupAndShutdownLeave)
{
    {
        harness::Session session;
        layOutShellDirectory(session, untouchedConfigBytes);
        int pixel = -1;
        enter(openCommandLine(session), "SETUP").wait(openingMs).key("Esc").wait(stepMs).at([&] {
            pixel = pc::readPixel(probeX, probeY);
        });
        runShell(session);
        EXPECT_EQ(pixel, 7);
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), defaultConfigBytes);
    }
    {
        harness::Session session;
        layOutShellDirectory(session);
        enter(openCommandLine(session), "Shutdown");
        EXPECT_EQ(runShell(session, 10), 0); // the exit sequence ended the program
    }
}

} // namespace

namespace {

// The top row, which the desktop's drawing leaves alone (it paints from (1,1)): black after
// the mode switch, and black again once an applet ends, whatever its prompts did.
bool topRowBlack(const pc::Screen& screen)
{
    for (int x = 0; x < 640; ++x) {
        if (harness::paletteIndexAt(screen, x, 0) != 0)
            return false;
    }
    return true;
}

// Lines that the prompt refuses ("Redo from start") until the retries have scrolled the
// screen, then EXIT: the desktop is whole again. Without retries nothing is cleared.
TEST(CommandLine, TheDesktopIsWholeAfterRetriesScrolledTheScreen)
{
    for (const int refused : {0, 2, 8}) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen before, retried, after;
        openCommandLine(session).capture(before);
        for (int i = 0; i < refused; ++i)
            enter(session, "a,b");
        session.capture(retried);
        enter(session, "EXIT").capture(after);
        runShell(session);
        EXPECT_TRUE(topRowBlack(before)) << refused;
        EXPECT_TRUE(topRowBlack(after)) << refused;
        EXPECT_EQ(harness::paletteIndexAt(after, probeX, probeY), 7) << refused;
        EXPECT_EQ(topRowBlack(retried), refused < 8) << "scrolled after " << refused;
    }
}

} // namespace
