// The command processor as the shell uses it: the picture editor on the shell's own screen
// from the desktop key P and the command PAINT, a host command's output in the text screen,
// and EDIT opening the text editor named by VISUAL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/harness/session.h"
#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// The editor's menu, a 3x2 picture with cell (1, 1) painted in colour 15, saved as PIC.DAT.
harness::Session& drawAndSavePicture(harness::Session& session)
{
    return session.wait(2500)
        .mouse(150, 76)
        .wait(50)
        .mouse(150, 76, 1)
        .wait(100)
        .mouse(150, 76)
        .wait(stepMs)
        .type("3,2")
        .key("Enter")
        .wait(stepMs)
        .mouse(5, 5)
        .wait(50)
        .mouse(5, 5, 1)
        .wait(100)
        .mouse(5, 5)
        .wait(stepMs)
        .key("d")
        .wait(stepMs)
        .type("PIC.DAT")
        .key("Enter")
        .wait(stepMs)
        .key("q")
        .wait(openingMs);
}

constexpr const char* savedPicture = " 3 , 2 \r\n 15  0  0 \r\n 0  0  0 \r\n";

TEST(CommandProcessorRoad, KeyPRunsTheEditorOnTheShellsScreenAndComesBack)
{
    pc::registerSuiteProgram("DRAWLET3.EXE", startRealEditor);
    pc::Screen firstRun;
    for (int run = 0; run < 2; ++run) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen editorMenu, afterEditor;
        reachDesktop(session).key("p").wait(2000).capture(editorMenu);
        drawAndSavePicture(session).capture(afterEditor).type("EXIT").key("Enter").wait(stepMs);
        EXPECT_EQ(runShell(session), 124);
        EXPECT_EQ(editorMenu.mode, 13) << "the editor draws on the same screen";
        EXPECT_EQ(harness::readFile(session.path("PIC.DAT")), savedPicture);
        EXPECT_EQ(afterEditor.mode, 12) << "the shell's mode is given back";
        // The Program Runner's window is open over the desktop again: its white client area.
        EXPECT_EQ(harness::paletteIndexAt(afterEditor, 300, 300), 15);
        if (run == 0)
            firstRun = afterEditor;
        else
            EXPECT_TRUE(afterEditor.pixels == firstRun.pixels) << "the same screen on every run";
    }
}

TEST(CommandProcessorRoad, PaintThenExitStartsTheEditorFromTheMainLoop)
{
    pc::registerSuiteProgram("DRAWLET3.EXE", startRealEditor);
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen editorMenu;
    reachDesktop(session).key("c").wait(openingMs).type("PAINT").key("Enter").wait(stepMs);
    session.type("EXIT").key("Enter").wait(1500).capture(editorMenu).key("Esc").wait(openingMs);
    EXPECT_EQ(runShell(session), 124);
    EXPECT_EQ(editorMenu.mode, 13);
}

TEST(CommandProcessorRoad, TypedCommandShowsItsOutputInTheTextScreen)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen output;
    reachDesktop(session).key("e").wait(openingMs).type("echo Hola desde el shell").key("Enter");
    session.wait(1000).capture(output).key("Enter").wait(openingMs);
    EXPECT_EQ(runShell(session), 124);
    EXPECT_EQ(output.mode, 0);
    const std::string text = harness::screenText(output);
    EXPECT_NE(text.find("Hola desde el shell"), std::string::npos) << text;
    EXPECT_NE(text.find("[exit status 0]"), std::string::npos) << text;
}

TEST(CommandProcessorRoad, EditOpensTheTextEditorNamedByVisual)
{
    harness::Session session;
    layOutShellDirectory(session);
    setenv("VISUAL", "printf notas > NOTAS.TXT", 1);
    reachDesktop(session).key("c").wait(openingMs).type("EDIT").key("Enter").wait(stepMs);
    session.type("EXEC").key("Enter").wait(1000).key("Enter").wait(openingMs);
    const int status = runShell(session);
    unsetenv("VISUAL");
    EXPECT_EQ(status, 124);
    EXPECT_EQ(harness::readFile(session.path("NOTAS.TXT")), "notas");
}

} // namespace
