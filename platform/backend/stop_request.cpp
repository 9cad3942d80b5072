#include "platform/backend/stop_request.h"

#include <csignal>

namespace pc {
namespace {

volatile std::sig_atomic_t requestedStatus = 0; // 0: none

extern "C" void askForStop(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    requestStop(128 + signalNumber);
}

} // namespace

void requestStop(int status)
{
    if (requestedStatus == 0)
        requestedStatus = status;
}

std::optional<int> pendingStop()
{
    if (requestedStatus == 0)
        return std::nullopt;
    return static_cast<int>(requestedStatus);
}

void clearStopRequest()
{
    requestedStatus = 0;
}

// A signal that was ignored when the program started (a shell's background job ignores
// SIGINT) stays ignored.
void catchUnlessIgnored(int signalNumber)
{
    if (std::signal(signalNumber, askForStop) == SIG_IGN)
        std::signal(signalNumber, SIG_IGN);
}

void stopOnTerminationSignals()
{
    catchUnlessIgnored(SIGINT);
    catchUnlessIgnored(SIGTERM);
    catchUnlessIgnored(SIGHUP);
}

} // namespace pc
