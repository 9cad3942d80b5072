/*
 * Turns host key and text events into the PC's key strings, or into actions that the window
 * carries out itself. A key down is tried first as a window action, then as an extended key, a
 * control character, an Alt chord and a Ctrl+letter; the first match wins. A key that matches none
 * queues nothing, since its character arrives in the text event that follows. The two paths share
 * one flag in the translator, by which a chord suppresses its own text.
 */
#include "platform/backend/window/keys.h"

#include <SDL.h>

#include <string>

#include "platform/backend/host_text.h"
#include "platform/devices/keyboard.h"

namespace pc {

namespace {

struct ExtendedKey {
    SDL_Keycode keycode;
    int scanCode;
};

// Keypad keys are here for NumLock off; with it on they send text.
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, scan::up},         {SDLK_DOWN, scan::down},
    {SDLK_LEFT, scan::left},     {SDLK_RIGHT, scan::right},
    {SDLK_HOME, scan::home},     {SDLK_END, scan::end},
    {SDLK_PAGEUP, scan::pageUp}, {SDLK_PAGEDOWN, scan::pageDown},
    {SDLK_INSERT, scan::insert}, {SDLK_DELETE, scan::del},
    {SDLK_F1, scan::f1},         {SDLK_F2, scan::f1 + 1},
    {SDLK_F3, scan::f1 + 2},     {SDLK_F4, scan::f1 + 3},
    {SDLK_F5, scan::f1 + 4},     {SDLK_F6, scan::f1 + 5},
    {SDLK_F7, scan::f1 + 6},     {SDLK_F8, scan::f1 + 7},
    {SDLK_F9, scan::f1 + 8},     {SDLK_F10, scan::f10},
    {SDLK_F11, scan::f11},       {SDLK_KP_8, scan::up},
    {SDLK_KP_2, scan::down},     {SDLK_KP_4, scan::left},
    {SDLK_KP_6, scan::right},    {SDLK_KP_7, scan::home},
    {SDLK_KP_1, scan::end},      {SDLK_KP_9, scan::pageUp},
    {SDLK_KP_3, scan::pageDown}, {SDLK_KP_0, scan::insert},
    {SDLK_KP_PERIOD, scan::del},
};

bool isKeypadDigitKey(SDL_Keycode keycode)
{
    // SDL numbers the keypad digits 1 to 9 and then 0, so this range covers all ten.
    return (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_0) || keycode == SDLK_KP_PERIOD;
}

int controlCharFor(SDL_Keycode keycode)
{
    switch (keycode) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: return -1;
    }
}

int extendedScanFor(SDL_Keycode keycode, std::uint16_t mods)
{
    // With NumLock on the text event brings the digit; without this test keypad 8 would queue both
    // Up and "8".
    if (isKeypadDigitKey(keycode) && (mods & KMOD_NUM) != 0)
        return -1;
    for (const ExtendedKey& key : extendedKeys)
        if (key.keycode == keycode)
            return key.scanCode;
    return -1;
}

bool isAltChord(std::uint16_t mods)
{
    // The right Alt is AltGr on many layouts (the Spanish @ # [ ] are typed with it), so only
    // the left one makes a chord.
    return (mods & KMOD_LALT) != 0 && (mods & KMOD_MODE) == 0;
}

// Lock keys and AltGr do not make an F12 chord.
WindowKeyAction windowActionForF12(std::uint16_t mods)
{
    const std::uint16_t chord = mods & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI);
    // Must come first: an empty chord would also pass each of the tests below.
    if (chord == 0)
        return WindowKeyAction::saveScreenshot;
    // Each test clears one modifier, left and right alike, and asks whether anything remains.
    // Ctrl+F12 leaves 0 and matches; Ctrl+Shift+F12 leaves a bit in every test and falls through
    // to none.
    if ((chord & ~KMOD_CTRL) == 0)
        return WindowKeyAction::switchScaling;
    if ((chord & ~KMOD_ALT) == 0)
        return WindowKeyAction::toggleJournal;
    if ((chord & ~KMOD_SHIFT) == 0)
        return WindowKeyAction::toggleRecording;
    return WindowKeyAction::none;
}

bool isShiftAlone(std::uint16_t mods)
{
    const std::uint16_t chord = mods & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI);
    // The first half is needed because no modifiers at all would pass the second.
    return chord != 0 && (chord & ~KMOD_SHIFT) == 0;
}

} // namespace

WindowKeyAction translateKeyDown(KeyTranslator& translator, std::int32_t keycode,
                                 std::uint16_t mods)
{
    // A chord may bring no text event; a flag left over from it would swallow the character of
    // this key.
    translator.dropNextText = false;
    if (keycode == SDLK_F12)
        return windowActionForF12(mods);
    if (keycode == SDLK_F11 && isShiftAlone(mods))
        return WindowKeyAction::toggleJournal;
    // Tested before the control characters, or Alt+Enter would reach the PC as 13. Either Alt
    // counts here.
    if ((keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (mods & KMOD_ALT) != 0)
        return WindowKeyAction::toggleFullscreen;
    // Both Insert chords must precede the table, which would send a plain Insert. With Shift and
    // Ctrl together, paste wins.
    if (keycode == SDLK_INSERT && (mods & KMOD_SHIFT) != 0)
        return WindowKeyAction::pasteClipboard;
    if (keycode == SDLK_INSERT && (mods & KMOD_CTRL) != 0)
        return WindowKeyAction::copyScreenText;
    if (const int scanCode = extendedScanFor(keycode, mods); scanCode >= 0) {
        pushKey(extendedKey(scanCode));
    } else if (const int control = controlCharFor(keycode); control >= 0) {
        pushKey(std::string(1, static_cast<char>(control)));
    } else if (isAltChord(mods)) {
        // Set even when the chord has no PC key, so that its character is not typed either.
        translator.dropNextText = true;
        // Keeps the cast to char from cutting a larger keycode down to some other character.
        if (keycode > 0 && keycode < 128)
            if (auto key = altKeyFor(static_cast<char>(keycode)))
                pushKey(*key);
    } else if (keycode >= SDLK_a && keycode <= SDLK_z && (mods & KMOD_CTRL) != 0) {
        translator.dropNextText = true;
        // Ctrl+A to Ctrl+Z become 1 to 26: for C, 'c' - 'a' + 1 = 3.
        pushKey(std::string(1, static_cast<char>(keycode - SDLK_a + 1)));
    }
    return WindowKeyAction::none;
}

void translateText(KeyTranslator& translator, const char* utf8)
{
    if (translator.dropNextText) {
        // The flag covers a single text event; the next one is typed again.
        translator.dropNextText = false;
        return;
    }
    // One text event can hold several characters; each is queued as its own key, in order.
    for (const std::string& key : keysForText(utf8).keys)
        pushKey(key);
}

} // namespace pc
