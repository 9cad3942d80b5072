#include "editor/editor.h"
#include "editor/png_commands.h"
#include "platform/program.h"

int main(int argc, char** argv)
{
    pc::ProgramInfo info{"DRAWLET3.EXE", editor::drawlet3Title};
    // --to-png and --from-png convert picture files at once instead of starting the editor.
    info.commands = editor::pictureFileCommands();
    info.commandsHelp = editor::pictureFileCommandsHelp;
    // The editor keeps to mode 13 all its run: its recordings are of that size.
    info.recordingWidthPx = 320;
    info.recordingHeightPx = 200;
    return pc::runProgram(argc, argv, info, editor::drawlet3Main);
}
