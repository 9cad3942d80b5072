#pragma once
// Whole-shell sessions for the applets: the program directory the shell needs, the way to
// the desktop, and a stand-in for the picture editor that notes when it ran.
#include <string>

#include "editor/editor.h"
#include "platform/dos/command.h"
#include "platform/pc.h"
#include "shell/desktop/handover.h"
#include "shell/startup.h"
#include "tests/harness/session.h"
#include "tests/sessions/shell_session.h"

namespace applets_test {

using shell_test::defaultConfigBytes;
using shell_test::reachDesktop;
using shell_test::runShell;
using shell_test::startupMs;
using shell_test::stepMs;

// Loads as the defaults, but shows whether the file was written again.
constexpr const char* untouchedConfigBytes = "1\r\n0\r\n\"default\"\r\n0\r\n15\r\nkept\r\n";

// A press animation with an opening effect, with room to spare.
constexpr int openingMs = 1500;

// The shell's directory, with the picture editor's program file beside it.
inline void layOutShellDirectory(const harness::Session& session,
                                 const std::string& configBytes = defaultConfigBytes)
{
    shell_test::layOutShellDirectory(session, {true, true, configBytes.c_str()});
    harness::writeFile(session.path("DRAWLET3.EXE"), std::string(1000, 'D'));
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
    editorStandIn.pendingWhileRunning = shell::handOver.pendingProgram;
}

inline void startRealEditor()
{
    editor::resetEditorState();
    editor::drawlet3Main();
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
