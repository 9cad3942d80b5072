/*
 * Checks that a parsed script plays its events at virtual times counted from the player's start.
 * Each call plays what is due and returns the moment of the next event, so the calls must go
 * forward in time.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/window_script.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace {

constexpr std::uint64_t ms = 1'000'000;

pc::ScriptPlayer playerFor(const std::string& text, std::uint64_t startNs)
{
    std::istringstream in(text);
    std::string error;
    auto events = pc::parseScript(in, error);
    EXPECT_TRUE(events.has_value()) << error;
    // The check above doesn't stop the test, so a failed parse falls back to an empty script.
    return pc::makeScriptPlayer(events.value_or(std::vector<pc::ScriptEvent>{}), startNs);
}

TEST(WindowScript, EventsHappenAtTheirVirtualMoments)
{
    pc::resetMachine();
    // The script starts when the window is installed, here at 40 ms.
    pc::ScriptPlayer player =
        playerFor("key a\nwait 100\nkey Up\nmouse 10 20 left\nwait 50\nkey b\n", 40 * ms);
    // The first key is due at once; the wait then puts the next event at 40 + 100 = 140 ms.
    EXPECT_EQ(pc::playScriptUntil(player, 40 * ms), 140 * ms);
    EXPECT_EQ(pc::readKey(), "a");
    EXPECT_EQ(pc::readKey(), "");
    EXPECT_EQ(pc::playScriptUntil(player, 139 * ms), 140 * ms); // not yet
    EXPECT_EQ(pc::readKey(), "");
    EXPECT_EQ(pc::playScriptUntil(player, 150 * ms), 190 * ms);
    // The braces keep the leading zero byte, which a plain C string would end at.
    EXPECT_EQ(pc::readKey(), std::string({'\0', static_cast<char>(pc::scan::up)}));
    EXPECT_EQ(pc::mouseState().xPx, 10);
    EXPECT_EQ(pc::mouseState().yPx, 20);
    EXPECT_EQ(pc::mouseState().buttons, 1);
    EXPECT_EQ(pc::playScriptUntil(player, 190 * ms), pc::noEventNs);
    EXPECT_EQ(pc::readKey(), "b");
    EXPECT_EQ(pc::playScriptUntil(player, 10'000 * ms), pc::noEventNs);
}

} // namespace
