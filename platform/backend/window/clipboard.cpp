// The host's clipboard both ways. Shift+Insert types the CLIPBOARD and the middle button the
// PRIMARY selection, as terminals do; both are pasted keys, which only a reader of typed text
// takes (keyboard.h), so a paste on a screen of single-key commands does nothing. Ctrl+Insert
// puts the text screen on the CLIPBOARD; SDL's clipboard holds text only, so a graphics
// screen is not copied and the title points to F12 instead.
#include <SDL.h>

#include <iostream>

#include "platform/backend/frames/screen_text.h"
#include "platform/backend/host_text.h"
#include "platform/backend/window/window_backend.h"
#include "platform/devices/keyboard.h"

namespace pc {

namespace {

constexpr std::size_t pastedKeysMax = 4096; // a stray huge clipboard does not flood the PC
constexpr const char* textCopiedNotice = "screen text copied";
constexpr const char* graphicsCopyNotice = "the clipboard takes text only; F12 saves the picture";

// Takes the text SDL handed out (SDL_free), and pastes it.
void pasteHostText(char* text)
{
    if (text == nullptr)
        return;
    std::vector<std::string> keys = keysForText(text).keys;
    SDL_free(text);
    if (keys.size() > pastedKeysMax)
        keys.resize(pastedKeysMax);
    pasteKeys(keys);
}

} // namespace

void typeClipboard()
{
    if (!textBeingRead() || SDL_HasClipboardText() != SDL_TRUE)
        return;
    pasteHostText(SDL_GetClipboardText());
}

void typePrimarySelection()
{
    if (!textBeingRead())
        return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (SDL_HasPrimarySelectionText() == SDL_TRUE)
        pasteHostText(SDL_GetPrimarySelectionText());
#else
    // An SDL too old to read the primary selection: the clipboard is the nearest there is.
    typeClipboard();
#endif
}

void copyScreenText(WindowState& state)
{
    const Screen& now = screen();
    if (now.mode != 0) {
        showTitleNotice(state, state.view.title + " - " + graphicsCopyNotice);
        std::cerr << state.processName << ": " << graphicsCopyNotice << "\n";
        return;
    }
    if (SDL_SetClipboardText(screenText(now).c_str()) != 0) {
        showTitleNotice(state, state.view.title + " - text not copied: " + SDL_GetError());
        return;
    }
    showTitleNotice(state, state.view.title + " - " + textCopiedNotice);
}

} // namespace pc
