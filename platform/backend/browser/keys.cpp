#include "platform/backend/browser/keys.h"

#include <string_view>

#include "platform/backend/host_text.h"
#include "platform/base/utf8.h"
#include "platform/devices/keyboard.h"

namespace pc {
namespace {

struct NamedKey {
    std::string_view key;
    int scanCode;
};

// With NumLock off the keypad sends these names too; with it on, digits.
constexpr NamedKey extendedKeys[] = {
    {"ArrowUp", scan::up},     {"ArrowDown", scan::down},
    {"ArrowLeft", scan::left}, {"ArrowRight", scan::right},
    {"Home", scan::home},      {"End", scan::end},
    {"PageUp", scan::pageUp},  {"PageDown", scan::pageDown},
    {"Insert", scan::insert},  {"Delete", scan::del},
    {"F1", scan::f1},          {"F2", scan::f1 + 1},
    {"F3", scan::f1 + 2},      {"F4", scan::f1 + 3},
    {"F5", scan::f1 + 4},      {"F6", scan::f1 + 5},
    {"F7", scan::f1 + 6},      {"F8", scan::f1 + 7},
    {"F9", scan::f1 + 8},      {"F10", scan::f10},
    {"F11", scan::f11},
};

int controlCharFor(std::string_view key)
{
    if (key == "Escape")
        return 27;
    if (key == "Enter")
        return 13;
    if (key == "Backspace")
        return 8;
    if (key == "Tab")
        return 9;
    return -1;
}

int extendedScanFor(std::string_view key)
{
    for (const NamedKey& named : extendedKeys)
        if (named.key == key)
            return named.scanCode;
    return -1;
}

// The letter or digit of a physical key ("KeyQ", "Digit7"), whatever the layout prints on it.
char asciiOfCode(std::string_view code)
{
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return code[5];
    return 0;
}

// The right Alt is AltGr on many layouts (the Spanish @ # [ ] are typed with it); browsers
// report it as AltGraph, or on some systems as Ctrl and Alt together, with the character in
// `key`. Only the left Alt alone makes a chord.
bool isAltChord(int modifiers)
{
    return (modifiers & dom_modifier::alt) != 0 &&
           (modifiers & (dom_modifier::altGraph | dom_modifier::ctrl)) == 0;
}

bool isControlChord(int modifiers)
{
    return (modifiers & dom_modifier::ctrl) != 0 &&
           (modifiers & (dom_modifier::alt | dom_modifier::altGraph)) == 0;
}

char asciiLetter(std::string_view key)
{
    if (key.size() != 1)
        return 0;
    const char c = key[0];
    if (c >= 'a' && c <= 'z')
        return c;
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return 0;
}

// A named key ("Shift", "Dead", "F13") is longer than one character; a printable one is a
// single character of UTF-8.
bool isOneCharacter(std::string_view key)
{
    if (key.empty())
        return false;
    const Utf8Character c = decodeUtf8(key);
    return c.status == Utf8Status::wellFormed && c.lengthBytes == key.size();
}

} // namespace

std::vector<std::string> keysForDomKey(const std::string& key, const std::string& code,
                                       int modifiers)
{
    if (const int scanCode = extendedScanFor(key); scanCode >= 0)
        return {extendedKey(scanCode)};
    if (const int control = controlCharFor(key); control >= 0)
        return {std::string(1, static_cast<char>(control))};
    if (isAltChord(modifiers)) {
        if (const char ascii = asciiOfCode(code))
            if (auto chord = altKeyFor(ascii))
                return {*chord};
        return {};
    }
    if (isControlChord(modifiers)) {
        if (const char letter = asciiLetter(key))
            return {std::string(1, static_cast<char>(letter - 'a' + 1))};
        return {};
    }
    if ((modifiers & dom_modifier::meta) != 0 || !isOneCharacter(key))
        return {};
    return keysForText(key).keys;
}

} // namespace pc
