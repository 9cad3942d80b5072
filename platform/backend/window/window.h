#pragma once
// The SDL2 window backend. Only platform/backend/window/ includes SDL.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/options.h"
#include "platform/backend/script.h"
#include "platform/clock/backend.h"

namespace pc {

// Opens the window, which plays `events` (the --script's) on the shared timeline; throws
// Failure when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info,
                                           std::vector<ScriptEvent> events);

// Measurement hooks for the benchmarks. The host's monotonic time (ns) at which the window last
// showed a frame; and a key press handed to the window as the host would deliver it (F1),
// callable from any thread.
std::int64_t lastFrameShownWallNs();
void queueHostKeyPress();

} // namespace pc
