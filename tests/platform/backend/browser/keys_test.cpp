/*
 * Runs one table of browser keyboard events through pc::keysForDomKey and compares each result
 * with the strings a PC program would read. A row gives the event's key, its code and its
 * modifiers, and expects a list with one string for a key press, or an empty list for an event
 * that types nothing. Typed characters are single bytes of the PC's code page. Arrows, function
 * keys and left Alt combinations are two bytes, built by extended().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/browser/keys.h"

namespace {

using Keys = std::vector<std::string>;
namespace mod = pc::dom_modifier;

// Lists the two characters singly because a literal starting with a zero byte would convert to an
// empty string.
std::string extended(int scanCode)
{
    return {'\0', static_cast<char>(scanCode)};
}

TEST(BrowserKeys, DomKeyEventsBecomeThePcsKeys)
{
    struct Case {
        const char* what;
        const char* key;
        const char* code;
        // Modifier bits joined with |, as for AltGr reported as Ctrl and Alt together.
        int modifiers;
        Keys keys;
    } const cases[] = {
        {"letter", "a", "KeyA", 0, {"a"}},
        {"shifted letter", "A", "KeyA", mod::shift, {"A"}},
        {"Spanish letter", "\xC3\xB1", "Semicolon", 0, {"\xA4"}},    // ñ
        {"composed by a dead key", "\xC3\xA1", "KeyA", 0, {"\xA0"}}, // á
        {"AltGr as AltGraph (Spanish @)", "@", "Digit2", mod::altGraph, {"@"}},
        {"AltGr as Ctrl and Alt", "#", "Digit3", mod::ctrl | mod::alt, {"#"}},
        {"not in the code page", "\xE2\x82\xAC", "KeyE", mod::altGraph, {}}, // €
        {"left Alt and a letter", "x", "KeyX", mod::alt, {extended(45)}},
        {"left Alt and a digit", "1", "Digit1", mod::alt, {extended(120)}},
        {"left Alt takes the key's place, not its letter", "a", "KeyQ", mod::alt, {extended(16)}},
        {"left Alt and a sign", "-", "Minus", mod::alt, {}},
        {"Ctrl and a letter", "c", "KeyC", mod::ctrl, {"\x03"}},
        {"Enter", "Enter", "NumpadEnter", 0, {"\r"}},
        {"Esc", "Escape", "Escape", 0, {"\x1B"}},
        {"Backspace", "Backspace", "Backspace", 0, {"\b"}},
        {"Tab", "Tab", "Tab", mod::shift, {"\t"}},
        {"arrow", "ArrowUp", "ArrowUp", 0, {extended(72)}},
        {"keypad without NumLock", "PageDown", "Numpad3", 0, {extended(81)}},
        {"keypad with NumLock", "3", "Numpad3", 0, {"3"}},
        {"F1", "F1", "F1", 0, {extended(59)}},
        {"F11", "F11", "F11", 0, {extended(133)}},
        {"Delete", "Delete", "Delete", 0, {extended(83)}},
        {"space", " ", "Space", 0, {" "}},
        {"lone modifier", "Shift", "ShiftLeft", mod::shift, {}},
        {"dead key", "Dead", "BracketLeft", 0, {}},
        {"a system chord", "r", "KeyR", mod::meta, {}},
        {"unknown", "Unidentified", "", 0, {}},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const Case& c : cases)
        EXPECT_EQ(pc::keysForDomKey(c.key, c.code, c.modifiers), c.keys) << c.what;
}

} // namespace
