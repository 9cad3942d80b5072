// The Program Runner through the shell: key E, command lines through the command processor.
#include <gtest/gtest.h>

#include <string>

#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// Inside the runner's client area: white while it is open, the desktop's 7 otherwise.
constexpr int probeX = 350, probeY = 350;
// A host command ends long before this; then the processor waits for a key.
constexpr int commandMs = 3000;

harness::Session& openRunner(harness::Session& session)
{
    return reachDesktop(session).key("E").wait(openingMs);
}

harness::Session& enter(harness::Session& session, const std::string& line)
{
    if (!line.empty())
        session.type(line);
    return session.key("Enter").wait(stepMs);
}

// After a command: the processor's key, the screen rebuilt, the runner open again.
harness::Session& continueAfterCommand(harness::Session& session)
{
    return session.wait(commandMs).key("Space").wait(openingMs);
}

TEST(ProgramRunner, ExitInAnyCaseReturnsToTheDesktop)
{
    for (const char* line : {"EXIT", "exit", "  eXit  "}) {
        harness::Session session;
        layOutShellDirectory(session);
        int pixel = -1;
        int mode = -1;
        enter(openRunner(session), line).at([&] {
            pixel = pc::readPixel(probeX, probeY);
            mode = pc::screen().mode;
        });
        runShell(session);
        EXPECT_EQ(mode, 12) << line;
        EXPECT_EQ(pixel, 7) << line;
    }
}

TEST(ProgramRunner, TypedCommandKeepsItsLetterCase)
{
    harness::Session session;
    layOutShellDirectory(session);
    int runnerPixel = -1;
    enter(openRunner(session), "printf MiXeD > OuT.TxT");
    continueAfterCommand(session).at([&] { runnerPixel = pc::readPixel(probeX, probeY); });
    enter(session, "EXIT");
    runShell(session);
    ASSERT_TRUE(harness::fileExists(session.path("OuT.TxT")));
    EXPECT_EQ(harness::readFile(session.path("OuT.TxT")), "MiXeD");
    EXPECT_EQ(runnerPixel, 15); // opened again after the command
}

TEST(ProgramRunner, EmptyLineStartsTheProcessorInteractively)
{
    harness::Session session;
    layOutShellDirectory(session);
    int mode = -1;
    enter(openRunner(session), "").wait(stepMs).at([&] { mode = pc::screen().mode; });
    enter(session, "echo hi > EMPTY.TXT; exit");
    continueAfterCommand(session);
    enter(session, "EXIT");
    runShell(session);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(harness::readFile(session.path("EMPTY.TXT")), "hi\n");
}

TEST(ProgramRunner, CommaAsksAgainUnlessTheLineIsQuoted)
{
    harness::Session session;
    layOutShellDirectory(session);
    int modeAfterComma = -1;
    bool fileAfterComma = true;
    enter(openRunner(session), "printf x,y > C.TXT").at([&] {
        modeAfterComma = pc::screen().mode;
        fileAfterComma = harness::fileExists(session.path("C.TXT"));
    });
    enter(session, "\"printf x,y > C.TXT\"");
    continueAfterCommand(session);
    enter(session, "EXIT");
    runShell(session);
    EXPECT_EQ(modeAfterComma, 12); // "Redo from start": nothing was run
    EXPECT_FALSE(fileAfterComma);
    EXPECT_EQ(harness::readFile(session.path("C.TXT")), "x,y");
}

TEST(ProgramRunner, RefusedLineGivesAMessageAndTheRunnerGoesOn)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen notice;
    int runnerPixel = -1;
    int desktopPixel = -1;
    // Longer than the 124 characters the processor takes.
    const std::string tooLong = "printf " + std::string(130, 'x') + " > LONG.TXT";
    enter(openRunner(session), tooLong).capture(notice).key("Space").wait(openingMs).at([&] {
        runnerPixel = pc::readPixel(probeX, probeY);
    });
    enter(session, "EXIT").at([&] { desktopPixel = pc::readPixel(probeX, probeY); });
    runShell(session);
    EXPECT_EQ(notice.mode, 12);
    EXPECT_EQ(harness::paletteIndexAt(notice, 200, 260), 1);  // the message box's title bar
    EXPECT_EQ(harness::paletteIndexAt(notice, 480, 300), 15); // and its client area
    EXPECT_FALSE(harness::fileExists(session.path("LONG.TXT")));
    EXPECT_EQ(runnerPixel, 15);
    EXPECT_EQ(desktopPixel, 7);
}

} // namespace
