// Alt chords: the PC's keyboard gives NUL and the scan code of the key's place for Alt with
// a letter or digit, whatever the letter's case.
#include <cstring>

#include "platform/devices/keyboard.h"

namespace pc {
namespace {

struct KeyRow {
    const char* keys;
    int firstScanCode;
};
constexpr KeyRow keyRows[] = {
    {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120}};

} // namespace

int altScanCodeFor(char asciiKey)
{
    const char lower =
        (asciiKey >= 'A' && asciiKey <= 'Z') ? static_cast<char>(asciiKey + 32) : asciiKey;
    for (const KeyRow& row : keyRows) {
        const char* found = lower != 0 ? std::strchr(row.keys, lower) : nullptr;
        if (found != nullptr)
            return row.firstScanCode + static_cast<int>(found - row.keys);
    }
    return -1;
}

char altChordKey(int scanCode)
{
    for (const KeyRow& row : keyRows) {
        const int place = scanCode - row.firstScanCode;
        if (place >= 0 && place < static_cast<int>(std::strlen(row.keys)))
            return row.keys[place];
    }
    return 0;
}

} // namespace pc
