#pragma once
// The live microphone trace in mode 13, until Esc.

void runMicScope();
