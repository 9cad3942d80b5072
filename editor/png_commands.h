#pragma once
// The editor's own options: a picture data file to a PNG image and a PNG image to a picture
// data file, done at once on the command line, without the editor's screens. Each writes
// its file whole or not at all.
#include <string>
#include <vector>

#include "platform/backend/options.h"

namespace editor {

// --to-png PICTURE [OUT.png] [--cell N] and --from-png IMAGE.png [OUT], as the program
// entry takes them, and their part of --help.
std::vector<pc::ProgramCommand> pictureFileCommands();
extern const char* const pictureFileCommandsHelp;

// Each gets every argument after the program's name and returns the exit status (0); a bad
// command line is a pc::UsageError, a file that cannot be read or written a pc::Failure.
int convertPictureToPng(const std::vector<std::string>& arguments);
int convertPngToPicture(const std::vector<std::string>& arguments);

// The name with its extension (what follows the last "." of its last part, a leading "."
// aside) replaced by `extension`, or `extension` added when it has none.
std::string withExtension(const std::string& name, const std::string& extension);

} // namespace editor
