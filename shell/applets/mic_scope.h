#pragma once
// The live microphone trace in mode 13, until Esc.

namespace applets {

void runMicScope();

} // namespace applets
