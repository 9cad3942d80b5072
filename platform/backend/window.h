#pragma once
// The SDL2 window backend. Only platform/backend/window*.cpp include SDL.
#include <memory>

#include "platform/machine.h"
#include "platform/program.h"

namespace pc {

// Opens the window; throws Failure when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info);

} // namespace pc
