#pragma once
// A stop asked for from outside the program, by a signal: asking is safe inside a signal
// handler; the script player carries the stop out at its next call, so the run ends in order.
#include <optional>

namespace pc {

// Async-signal-safe. The first request wins.
void requestStop(int status);
std::optional<int> pendingStop();
void clearStopRequest();

// SIGINT, SIGTERM and SIGHUP (the terminal or the remote desktop closed) ask for a stop with
// status 128 + the signal's number; a second one ends the process at once, as if no handler
// were there. One that the process was started ignoring stays ignored (nohup).
void stopOnTerminationSignals();

} // namespace pc
