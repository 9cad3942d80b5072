#pragma once
// The keyboard as the PC's read-key service sees it.
#include <string>
#include <vector>

namespace pc {

// Without waiting: "" when no key is waiting, one character (code page 437; Esc 27,
// Enter 13, Backspace 8, Tab 9), or two characters NUL + scan code for extended keys.
std::string readKey();
// Polls until a key comes and returns it: the "press any key" of every message.
std::string waitForKey();

// Scan codes of the extended keys.
namespace scan {
constexpr int up = 72, down = 80, left = 75, right = 77, home = 71, end = 79, pageUp = 73,
              pageDown = 81, insert = 82, del = 83, f1 = 59, f10 = 68, f11 = 133, f12 = 134;
}

// An extended key as readKey returns it: NUL, then the scan code.
std::string extendedKey(int scanCode);

// Alt with a letter (either case) or digit: the scan code that follows NUL; -1 for other keys.
int altScanCodeFor(char asciiKey);
// The other way round: the lower-case letter or the digit of an Alt chord; 0 for other codes.
char altChordKey(int scanCode);

// Backend side: queue a key as readKey will return it.
void pushKey(const std::string& key);
void clearKeys();

// Typed text is being read while one of these lives: prompted input holds one while a line is
// typed, the terminal while a host command runs. Only then does a paste type.
class TextReading {
  public:
    TextReading();
    ~TextReading(); // drops what is left of a paste once no reader of typed text remains
    TextReading(const TextReading&) = delete;
    TextReading& operator=(const TextReading&) = delete;
};
bool textBeingRead();

// Backend side: pasted text as keys. They are read after the queued keys, and only by a reader
// of typed text: with none, the paste types nothing, and what a reader leaves of it is dropped
// when the reader ends. So a paste never reaches a program that reads single keys as commands,
// not even through a line end that ends a prompt before the rest of the paste is read.
void pasteKeys(const std::vector<std::string>& keys);

void resetKeyboard();

} // namespace pc
