#pragma once
// Program entry shared by both programs: parses the platform options, sets up the backend,
// runs the program and shuts everything down in order.
#include "platform/backend/options.h"

namespace pc {

// The environment variable in which a command that runs a program (the installed tx30 and
// drawlet3) passes on the name the user typed, for the program's messages: TX30_COMMAND_NAME.
inline constexpr const char* commandNameVariable = "TX30_COMMAND_NAME";

// main of both programs: `return pc::runProgram(argc, argv, info, entry);`
int runProgram(int argc, char** argv, const ProgramInfo& info, void (*entry)());

} // namespace pc
