#include "applets/program_runner.h"

void runProgramRunner() {}
