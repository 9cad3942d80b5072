// The keyboard buffer: keys wait in arrival order until the program reads them.
#include "platform/devices/keyboard.h"

#include <deque>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"

namespace pc {
namespace {

struct Keyboard {
    std::deque<std::string> keys;
};
Keyboard keyboard;

} // namespace

std::string readKey()
{
    // Spend first: the backend may queue a key at this very moment (a script's `key`).
    spendNs(cost::keyPollNs);
    if (keyboard.keys.empty())
        return {};
    std::string key = std::move(keyboard.keys.front());
    keyboard.keys.pop_front();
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
        skipIdlePasses(cost::keyPollNs);
    }
}

std::string extendedKey(int scanCode)
{
    return std::string{'\0', static_cast<char>(scanCode)};
}

void pushKey(const std::string& key)
{
    if (!key.empty())
        keyboard.keys.push_back(key);
}

void clearKeys()
{
    keyboard.keys.clear();
}

void resetKeyboard()
{
    keyboard = Keyboard{};
}

} // namespace pc
