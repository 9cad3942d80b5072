#include "editor/editor.h"
#include "platform/command.h"
#include "platform/program.h"
#include "shell/startup.h"

namespace {

// The editor is a program of the suite: started by name, it takes over the shell's screen
// until it ends.
void startDrawlet3()
{
    resetEditorState();
    drawlet3Main();
}

} // namespace

int main(int argc, char** argv)
{
    pc::registerSuiteProgram("DRAWLET3.EXE", startDrawlet3, drawlet3Title);
    return pc::runProgram(argc, argv, {"TX30.EXE", "Tolvex 3.0", {"DRAWLET3.EXE", "TX30.BAS"}},
                          tx30Main);
}
