#include "platform/backend/window/wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/backend/pacer.h"

namespace pc {

namespace {

#ifdef TX30_WAIT_ON_X11
// Called by SDL_PushEvent in the pushing thread; events of the window's own thread are
// queued while it is awake.
int wakeFromOtherThread(void* userdata, SDL_Event*)
{
    const auto& wait = *static_cast<const HostEventWait*>(userdata);
    if (SDL_ThreadID() != wait.mainThread) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wait.wakeFd, &one, sizeof one);
    }
    return 1;
}
#endif

bool sdlEventQueued()
{
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

bool waitInSdl(std::int64_t aheadNs)
{
    // Whole milliseconds, rounded up: one wake-up a refresh, at most a millisecond late.
    const auto aheadMs = static_cast<int>((aheadNs + 999'999) / 1'000'000);
    return SDL_WaitEventTimeout(nullptr, aheadMs) == 1;
}

#ifdef TX30_WAIT_ON_X11
// SDL tells the watch of an event pushed by another thread just before it queues it. Woken
// that early, this thread would read an empty queue and wait again, and the event would lie
// there until the wait's end: it waits instead, briefly, for the event to be queued.
void awaitPushedEvent()
{
    constexpr std::int64_t longestNs = 2'000'000;
    const std::int64_t untilNs = hostWallNs() + longestNs;
    while (!sdlEventQueued() && hostWallNs() < untilNs)
        sched_yield();
}

bool waitOnDisplay(HostEventWait& wait, std::int64_t aheadNs)
{
    // Events already read from the connection would not make it readable: after SDL used it,
    // one read that does not block takes them into Xlib's queue.
    auto* display = static_cast<Display*>(wait.display);
    const int queued =
        wait.displayUsed ? XEventsQueued(display, QueuedAfterReading) : QLength(display);
    wait.displayUsed = false;
    if (queued > 0)
        return true;
    pollfd fds[2] = {{wait.displayFd, POLLIN, 0}, {wait.wakeFd, POLLIN, 0}};
    const timespec timeout{static_cast<time_t>(aheadNs / 1'000'000'000),
                           static_cast<long>(aheadNs % 1'000'000'000)};
    if (ppoll(fds, 2, &timeout, nullptr) <= 0)
        return false;
    if (fds[1].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto bytesRead = read(wait.wakeFd, &count, sizeof count);
        awaitPushedEvent();
    }
    return true;
}
#endif

} // namespace

void openHostEventWait(HostEventWait& wait, SDL_Window* window)
{
    // SDL ends each poll at a marker it queues when it reads the display; a key that came
    // after the marker, the one that ended the wait, would wait for the next poll.
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
#ifdef TX30_WAIT_ON_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    wait.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wait.wakeFd < 0)
        return;
    wait.display = info.info.x11.display;
    wait.displayFd = ConnectionNumber(info.info.x11.display);
    wait.mainThread = SDL_ThreadID();
    SDL_AddEventWatch(wakeFromOtherThread, &wait);
#else
    (void)window;
#endif
}

void closeHostEventWait(HostEventWait& wait)
{
    if (wait.wakeFd >= 0) {
        SDL_DelEventWatch(wakeFromOtherThread, &wait);
        close(wait.wakeFd);
    }
    wait = HostEventWait{};
}

void noteDisplayUsed(HostEventWait& wait)
{
    wait.displayUsed = true;
}

bool waitForHostEvent(HostEventWait& wait, std::int64_t untilWallNs)
{
    if (sdlEventQueued())
        return true;
    const std::int64_t aheadNs = untilWallNs - hostWallNs();
    if (aheadNs <= 0)
        return false;
#ifdef TX30_WAIT_ON_X11
    if (wait.displayFd >= 0)
        return waitOnDisplay(wait, aheadNs);
#endif
    return waitInSdl(aheadNs);
}

} // namespace pc
