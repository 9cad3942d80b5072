#include "platform/backend/window/display_loss.h"

#include <SDL.h>

#include <atomic>

#include "platform/base/failure.h"

#ifdef TX30_WAIT_ON_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace pc {

namespace {

enum class Loss { none, display, window };

#ifdef TX30_WAIT_ON_X11
struct Watch {
    Display* display = nullptr;
    Window window = 0;
    std::string displayName;
    XErrorHandler previousErrorHandler = nullptr;
    XIOErrorHandler previousIOErrorHandler = nullptr;
    std::atomic<Loss> loss{Loss::none}; // noted in whichever thread met it in Xlib
};
Watch watch;

void noteLoss(Loss loss)
{
    Loss none = Loss::none;
    watch.loss.compare_exchange_strong(none, loss); // the first loss names what went away
}

bool namesTheWindow(const XErrorEvent& error)
{
    return (error.error_code == BadWindow || error.error_code == BadDrawable) &&
           error.resourceid == watch.window;
}

// Requests already on their way name the destroyed window, and so do the shutdown's own; once
// the window is lost, every error of its display belongs to that loss.
int noteLostWindowOrPassOn(Display* display, XErrorEvent* error)
{
    if (display == watch.display && (watch.loss != Loss::none || namesTheWindow(*error))) {
        noteLoss(Loss::window);
        return 0;
    }
    return watch.previousErrorHandler != nullptr ? watch.previousErrorHandler(display, error) : 0;
}

// Xlib's own handler prints "X connection to :N broken" before the exit handler runs; the
// stop says it in the program's words instead.
int keepQuietAboutTheWatchedDisplay(Display* display)
{
    if (display != watch.display)
        return watch.previousIOErrorHandler(display);
    return 0;
}

// SDL's copy of each X event (SDL_SYSWMEVENT), taken before it is queued and dropped there, so
// that the queue holds what it held without the watch.
int noteDestroyedWindow(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT)
        return 1;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        const XEvent& xEvent = message->msg.x11.event;
        if (xEvent.type == DestroyNotify && xEvent.xdestroywindow.window == watch.window)
            noteLoss(Loss::window);
    }
    return 0;
}

// Returning (where Xlib's own exit handler exits) leaves the connection marked as broken:
// Xlib then fails every call on it at once.
void noteLostDisplay(Display*, void*)
{
    noteLoss(Loss::display);
}
#endif

} // namespace

void watchForDisplayLoss(SDL_Window* window)
{
#ifdef TX30_WAIT_ON_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (watch.display != nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    watch.display = info.info.x11.display;
    watch.window = info.info.x11.window;
    watch.displayName = DisplayString(watch.display);
    watch.loss = Loss::none;
    watch.previousErrorHandler = XSetErrorHandler(noteLostWindowOrPassOn);
    watch.previousIOErrorHandler = XSetIOErrorHandler(keepQuietAboutTheWatchedDisplay);
    XSetIOErrorExitHandler(watch.display, noteLostDisplay, nullptr);
    // DestroyNotify reaches SDL, which would drop it: a window destroyed while the program
    // draws nothing would otherwise never be noticed.
    SDL_SetEventFilter(noteDestroyedWindow, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

void stopWatchingForDisplayLoss()
{
#ifdef TX30_WAIT_ON_X11
    if (watch.display == nullptr)
        return;
    SDL_SetEventFilter(nullptr, nullptr);
    XSetErrorHandler(watch.previousErrorHandler);
    XSetIOErrorHandler(watch.previousIOErrorHandler);
    watch.display = nullptr;
    watch.window = 0;
#endif
}

std::optional<std::string> displayLoss()
{
#ifdef TX30_WAIT_ON_X11
    switch (watch.loss.load()) {
    case Loss::display: return "the display " + watch.displayName + " went away";
    case Loss::window: return "the window on the display " + watch.displayName + " went away";
    case Loss::none: break;
    }
#endif
    return std::nullopt;
}

void throwDisplayLoss()
{
    if (auto loss = displayLoss())
        throw ProgramStopped(displayLostStatus, std::move(*loss));
}

} // namespace pc
