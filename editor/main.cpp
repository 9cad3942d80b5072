/*
 * Runs the editor on its own by passing drawlet3Main to pc::runProgram.
 */
#include "editor/editor.h"
#include "platform/program.h"

int main(int argc, char** argv)
{
    return pc::runProgram(argc, argv, {"DRAWLET3.EXE", drawlet3Title}, drawlet3Main);
}
