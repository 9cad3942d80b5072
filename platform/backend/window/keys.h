#pragma once
// SDL's key and text events as the PC's keys. Printable characters come from text events (so
// the host's keyboard layout and dead keys work) in code page 437; Esc, Enter, Backspace, Tab,
// Ctrl+letter and the extended keys (NUL and a scan code) come from key events. Left Alt with a
// letter or digit is NUL and the key's scan code, and the text event the host sends after it is
// dropped; the right Alt is left alone, being AltGr on many layouts.
#include <cstdint>

namespace pc {

// F12 and its chords are the window's own, none reaches the PC: F12 alone saves a
// screenshot, Shift+F12 starts or stops a recording, Ctrl+F12 switches the scaling, Alt+F12
// starts or stops a journal, the others are kept for the window and do nothing. Shift+F11 is a
// second key for the journal, for keyboards where Alt+F12 is the desktop's.
enum class WindowKeyAction {
    none,
    toggleFullscreen,
    saveScreenshot,
    toggleRecording,
    switchScaling,
    pasteClipboard,
    copyScreenText,
    toggleJournal
};

struct KeyTranslator {
    bool dropNextText = false; // the last key down was an Alt chord
};

// A key down (SDL_Keycode, SDL_Keymod); queues the PC's key, or names a window action.
WindowKeyAction translateKeyDown(KeyTranslator& translator, std::int32_t keycode,
                                 std::uint16_t mods);
// A text event's UTF-8.
void translateText(KeyTranslator& translator, const char* utf8);

} // namespace pc
