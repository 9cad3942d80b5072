#include "editor/editor.h"
#include "platform/program.h"

int main(int argc, char** argv)
{
    return pc::runProgram(argc, argv, {"DRAWLET3.EXE", editor::drawlet3Title},
                          editor::drawlet3Main);
}
