#pragma once
// Whole-shell sessions for the applets: the program directory the shell needs, the way to
// the desktop, and a stand-in for the picture editor that notes when it ran.
#include <string>

#include "editor/editor.h"
#include "platform/command.h"
#include "platform/pc.h"
#include "shell/handover.h"
#include "shell/startup.h"
#include "tests/harness/session.h"

namespace applets_test {

constexpr const char* defaultConfigBytes = "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n";
// Loads as the defaults, but shows whether the file was written again.
constexpr const char* untouchedConfigBytes = "1\r\n0\r\n\"default\"\r\n0\r\n15\r\nkept\r\n";

// Virtual times, with room to spare: the start-up up to its key wait, a press animation with
// an opening effect, and a short step for drawing that has no effect of its own.
constexpr int startupMs = 2500;
constexpr int openingMs = 1500;
constexpr int stepMs = 300;

inline void layOutShellDirectory(const harness::Session& session,
                                 const std::string& configBytes = defaultConfigBytes)
{
    harness::writeFile(session.path("TX30.BAS"), std::string(41000, 'B'));
    harness::writeFile(session.path("TX30.EXE"), std::string(150000, 'E'));
    harness::writeFile(session.path("DRAWLET3.EXE"), std::string(1000, 'D'));
    harness::writeFile(session.path("TX30.CFG"), configBytes);
    harness::writeFile(session.path("BASEFONT.DAT"), std::string(255 * 81, '\0'));
}

// The shell's start-up up to the desktop.
inline harness::Session& reachDesktop(harness::Session& session)
{
    return session.wait(startupMs).key("Enter").wait(stepMs);
}

inline int runShell(harness::Session& session, double limitS = 1)
{
    resetShellState();
    return session.run(tx30Main, limitS);
}

// Stands in for DRAWLET3.EXE: notes each run and a pixel inside the Program Runner's
// window, to tell whether that window was open when the program started.
struct EditorStandIn {
    int runs = 0;
    int runnerWindowPixel = -1;
    std::string pendingWhileRunning;
};
inline EditorStandIn editorStandIn;

inline void runEditorStandIn()
{
    ++editorStandIn.runs;
    editorStandIn.runnerWindowPixel = pc::readPixel(350, 350);
    editorStandIn.pendingWhileRunning = handOver.pendingProgram;
}

inline void startRealEditor()
{
    resetEditorState();
    drawlet3Main();
}

// Registers the stand-in for the life of one test, then the real editor again.
struct EditorStandInScope {
    EditorStandInScope()
    {
        editorStandIn = {};
        pc::registerSuiteProgram("DRAWLET3.EXE", runEditorStandIn);
    }
    ~EditorStandInScope() { pc::registerSuiteProgram("DRAWLET3.EXE", startRealEditor); }
    EditorStandInScope(const EditorStandInScope&) = delete;
    EditorStandInScope& operator=(const EditorStandInScope&) = delete;
};

} // namespace applets_test
