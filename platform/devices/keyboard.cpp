// The keyboard buffer: keys wait in arrival order until the program reads them.
#include "platform/devices/keyboard.h"

#include <deque>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/devices/input_record.h"
#include "platform/screen/quiet.h"

namespace pc {
namespace {

struct Keyboard {
    std::deque<std::string> keys;
    std::deque<std::string> pastedKeys; // taken only while typed text is read
    int textReaders = 0;
};
Keyboard keyboard;

} // namespace

std::string readKey()
{
    // Spend first: the backend may queue a key at this very moment (a script's `key`).
    spendNs(cost::keyPollNs);
    std::deque<std::string>& from =
        keyboard.keys.empty() && keyboard.textReaders > 0 ? keyboard.pastedKeys : keyboard.keys;
    if (from.empty())
        return {};
    std::string key = std::move(from.front());
    from.pop_front();
    return key;
}

// As a loop of key reads, but a key arrives only when the backend is called: the reads before
// that would all find the buffer empty and are spent at once. The host does not spin through
// half a million reads a virtual second.
std::string waitForKey()
{
    for (;;) {
        std::string key = readKey();
        if (!key.empty())
            return key;
        showsNothingNewBefore(untilInput);
        skipIdlePasses(cost::keyPollNs);
    }
}

std::string extendedKey(int scanCode)
{
    return std::string{'\0', static_cast<char>(scanCode)};
}

void pushKey(const std::string& key)
{
    if (key.empty())
        return;
    keyboard.keys.push_back(key);
    if (InputRecorder* recorder = inputRecorder())
        recorder->keyQueued(nowNs(), key);
}

void clearKeys()
{
    keyboard.keys.clear();
    keyboard.pastedKeys.clear();
}

TextReading::TextReading()
{
    ++keyboard.textReaders;
}

TextReading::~TextReading()
{
    // A reset of the machine while a reader waited has already set the count back to 0.
    if (keyboard.textReaders > 0)
        --keyboard.textReaders;
    if (keyboard.textReaders == 0)
        keyboard.pastedKeys.clear();
}

bool textBeingRead()
{
    return keyboard.textReaders > 0;
}

void pasteKeys(const std::vector<std::string>& keys)
{
    if (keyboard.textReaders == 0)
        return;
    std::vector<std::string> taken;
    for (const std::string& key : keys)
        if (!key.empty())
            taken.push_back(key);
    keyboard.pastedKeys.insert(keyboard.pastedKeys.end(), taken.begin(), taken.end());
    if (InputRecorder* recorder = inputRecorder(); recorder != nullptr && !taken.empty())
        recorder->keysPasted(nowNs(), taken);
}

void resetKeyboard()
{
    keyboard = Keyboard{};
}

} // namespace pc
