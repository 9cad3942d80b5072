#include "applets/command_line.h"

void runCommandLine() {}
