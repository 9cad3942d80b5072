/*
 * Registers the editor, then runs the shell's entry point under the platform's program runner.
 */
#include "editor/editor.h"
#include "platform/program.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    editor::registerDrawlet3();
    return pc::runProgram(argc, argv, {"TX30.EXE", "Tolvex 3.0", {"DRAWLET3.EXE", "TX30.BAS"}},
                          shell::tx30Main);
}
