/*
 * Runs a queued program first, then typed commands until EXIT.
 */
#pragma once
void runProgramRunner();
