#pragma once
// Program entry shared by both programs: parses the platform options, sets up the backend,
// runs the program and shuts everything down in order.
#include "platform/backend/options.h"

namespace pc {

// main of both programs: `return pc::runProgram(argc, argv, info, entry);`
int runProgram(int argc, char** argv, const ProgramInfo& info, void (*entry)());

} // namespace pc
