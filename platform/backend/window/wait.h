#pragma once
// The window's wait between refreshes, which a host event ends at once. On X11 it waits on the
// display connection itself: one system call a refresh, to the nanosecond, where SDL's own
// event wait reads the connection several times around its wait. Events that other threads
// queue (SDL_PushEvent) wake it too. Elsewhere it is SDL's event wait.
#include <cstdint>

struct SDL_Window;

namespace pc {

struct HostEventWait {
    int displayFd = -1; // the X connection; -1: SDL's event wait
    void* display = nullptr;
    int wakeFd = -1; // written when another thread queues an SDL event
    unsigned long mainThread = 0;
    // SDL has talked to the display since the last wait: a reply it waited for may have
    // brought events along, read from the connection already.
    bool displayUsed = true;
};

void openHostEventWait(HostEventWait& wait, SDL_Window* window);
void closeHostEventWait(HostEventWait& wait);
// After a present, a read of SDL's queue, a new title.
void noteDisplayUsed(HostEventWait& wait);
// Waits until `untilWallNs` (hostWallNs) or a host event; true when an event ended the wait.
bool waitForHostEvent(HostEventWait& wait, std::int64_t untilWallNs);

} // namespace pc
