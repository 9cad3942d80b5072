#pragma once
// The browser backend: the PC in a web page, built with emscripten. At each refresh of the
// virtual clock it plays the script's due events, puts the frame on the page's canvas when
// something changed, gives the page the thread until the wall clock reaches that virtual
// moment (the common pacer), and then takes the page's keys, pointer and pasted text.
#include <memory>
#include <vector>

#include "platform/backend/options.h"
#include "platform/backend/script.h"
#include "platform/clock/backend.h"

namespace pc {

std::unique_ptr<Backend> makeBrowserBackend(const Options& options, const ProgramInfo& info,
                                            std::vector<ScriptEvent> events);

} // namespace pc
