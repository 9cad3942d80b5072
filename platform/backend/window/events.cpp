#include <SDL.h>

#include "platform/backend/window/window_backend.h"
#include "platform/base/failure.h"

namespace pc {

namespace {

int pcButtons(Uint32 sdlButtons)
{
    return ((sdlButtons & SDL_BUTTON_LMASK) != 0 ? 1 : 0) |
           ((sdlButtons & SDL_BUTTON_RMASK) != 0 ? 2 : 0);
}

// The PC's buttons (bit 0 left, bit 1 right) after a button event, as SDL's mask.
Uint32 buttonsAfter(int pcButtonsBefore, const SDL_MouseButtonEvent& event)
{
    Uint32 mask = ((pcButtonsBefore & 1) != 0 ? SDL_BUTTON_LMASK : 0) |
                  ((pcButtonsBefore & 2) != 0 ? SDL_BUTTON_RMASK : 0);
    if (event.state == SDL_PRESSED)
        mask |= SDL_BUTTON(event.button);
    else
        mask &= ~SDL_BUTTON(event.button);
    return mask;
}

void handleKeyDown(WindowState& state, const SDL_KeyboardEvent& event)
{
    switch (translateKeyDown(state.keys, event.keysym.sym, event.keysym.mod)) {
    case WindowKeyAction::toggleFullscreen:
        toggleFullscreen(state.view);
        state.presentWanted = true;
        break;
    case WindowKeyAction::saveScreenshot: saveScreenshot(state); break;
    case WindowKeyAction::toggleRecording: toggleRecording(state); break;
    case WindowKeyAction::switchScaling:
        switchScaling(state.view, screen().widthPx, screen().heightPx);
        state.presentWanted = true;
        state.pointerMoved = state.pointerXPx >= 0; // the same window point, another PC pixel
        break;
    case WindowKeyAction::pasteClipboard: typeClipboard(); break;
    case WindowKeyAction::copyScreenText: copyScreenText(state); break;
    case WindowKeyAction::toggleJournal: toggleJournal(state); break;
    case WindowKeyAction::none: break;
    }
}

void handleWindowEvent(WindowState& state, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: throw ProgramStopped{0};
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: state.presentWanted = true; break;
    default: break;
    }
}

void notePointer(WindowState& state, int xPx, int yPx, Uint32 sdlButtons)
{
    state.pointerXPx = xPx;
    state.pointerYPx = yPx;
    state.pointerButtons = pcButtons(sdlButtons);
    state.pointerMoved = true;
}

void handleEvent(WindowState& state, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: throw ProgramStopped{0};
    case SDL_WINDOWEVENT: handleWindowEvent(state, event.window); break;
    case SDL_KEYDOWN: handleKeyDown(state, event.key); break;
    case SDL_TEXTINPUT: translateText(state.keys, event.text.text); break;
    case SDL_MOUSEMOTION:
        notePointer(state, event.motion.x, event.motion.y, event.motion.state);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_MIDDLE)
            typePrimarySelection();
        [[fallthrough]];
    case SDL_MOUSEBUTTONUP:
        // SDL's own button state is already past every queued event; follow the events.
        notePointer(state, event.button.x, event.button.y,
                    buttonsAfter(state.pointerButtons, event.button));
        break;
    default: break;
    }
}

void applyPointer(WindowState& state)
{
    if (!state.pointerMoved)
        return;
    const Screen& now = screen();
    const ModePoint at =
        windowToMode(windowPicture(state.view, now.widthPx, now.heightPx), now.widthPx,
                     now.heightPx, state.pointerXPx, state.pointerYPx);
    setMouse(at.xPx, at.yPx, state.pointerButtons);
    state.pointerMoved = false;
}

// After a reset of the driver (the editor resets it on every screen) the program's pointer
// goes back to where the host pointer is, rather than waiting in the centre for a move.
void followDriverReset(WindowState& state)
{
    if (mouseResets() == state.seenMouseResets)
        return;
    state.seenMouseResets = mouseResets();
    if (state.pointerXPx >= 0)
        state.pointerMoved = true;
}

bool buttonUpWaiting()
{
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEBUTTONUP;
}

} // namespace

void pumpWindowEvents(WindowState& state)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        state.lastHostEventWallNs = hostWallNs();
        handleEvent(state, event);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            applyPointer(state);
        // A quick click: the release waits for the next refresh, so that the program, which
        // polls the driver, sees the button held for a moment.
        if (event.type == SDL_MOUSEBUTTONDOWN && buttonUpWaiting())
            break;
    }
    followDriverReset(state);
    applyPointer(state);
}

} // namespace pc
