// The page's program: one module holds TX30 with the editor, as TX30.EXE does, and runs the
// editor on its own when the page starts it as DRAWLET3.EXE.
#include <string_view>

#include "editor/editor.h"
#include "platform/program.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    editor::registerDrawlet3();
    if (argc > 0 && std::string_view(argv[0]) == "DRAWLET3.EXE") {
        pc::ProgramInfo info{"DRAWLET3.EXE", editor::drawlet3Title};
        info.recordingWidthPx = 320; // the editor keeps to mode 13
        info.recordingHeightPx = 200;
        return pc::runProgram(argc, argv, info, editor::drawlet3Main);
    }
    return pc::runProgram(argc, argv, {"TX30.EXE", "Tolvex 3.0"}, shell::tx30Main);
}
