// The script's timeline that every backend plays: events at their virtual moments, the
// limit, what a failed capture does, and a stop asked for from outside.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/script_player.h"
#include "platform/backend/stop_request.h"
#include "platform/base/failure.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/machine.h"

namespace {

constexpr std::uint64_t ms = 1'000'000;

std::vector<pc::ScriptEvent> eventsOf(const std::string& text)
{
    std::istringstream in(text);
    std::string error;
    auto events = pc::parseScript(in, error);
    EXPECT_TRUE(events.has_value()) << error;
    return events.value_or(std::vector<pc::ScriptEvent>{});
}

// The status the player stops with at `nowNs`, or -1 when it goes on.
int stopStatusAt(pc::ScriptPlayer& player, std::uint64_t nowNs)
{
    try {
        player.playUntil(nowNs);
    } catch (const pc::ProgramStopped& stop) {
        return stop.status;
    }
    return -1;
}

TEST(ScriptPlayer, EventsHappenAtTheirVirtualMomentsFromTheStart)
{
    pc::resetMachine();
    // The script starts when the backend is installed, here at 40 ms.
    pc::ScriptPlayer player(eventsOf("key a\nwait 100\nkey Up\nmouse 10 20 left\nwait 50\nkey b\n"),
                            std::nullopt);
    EXPECT_EQ(player.playUntil(40 * ms), 140 * ms);
    EXPECT_EQ(pc::readKey(), "a");
    EXPECT_EQ(pc::readKey(), "");
    EXPECT_EQ(player.playUntil(139 * ms), 140 * ms); // not yet
    EXPECT_EQ(pc::readKey(), "");
    EXPECT_EQ(player.playUntil(140 * ms), 190 * ms);
    EXPECT_EQ(pc::readKey(), std::string({'\0', static_cast<char>(pc::scan::up)}));
    EXPECT_EQ(pc::mouseState().xPx, 10);
    EXPECT_EQ(pc::mouseState().yPx, 20);
    EXPECT_EQ(pc::mouseState().buttons, 1);
    EXPECT_EQ(player.playUntil(190 * ms), pc::noEventNs);
    EXPECT_EQ(pc::readKey(), "b");
    EXPECT_EQ(stopStatusAt(player, 1'000'000 * ms), -1); // no limit: never stops by itself
}

TEST(ScriptPlayer, StopsAtTheLimitAfterTheLastEventEvenWhenTheScriptIsEmpty)
{
    const struct {
        const char* script;
        double limitS;
        std::uint64_t stopNs; // from a start at 5 ms
    } cases[] = {
        {"wait 300\n", 2, 2'305 * ms},
        {"", 0.5, 505 * ms},
        {"# only a comment\n\n", 1, 1'005 * ms},
        {"wait 100\nkey a\nwait 250\n", 0, 355 * ms},
        {"", 1e300, 5 * ms + 1'000'000'000 * 1'000'000'000ull}, // held at about 31 years
    };
    for (const auto& c : cases) {
        pc::resetMachine();
        pc::ScriptPlayer player(eventsOf(c.script), c.limitS);
        EXPECT_EQ(stopStatusAt(player, 5 * ms), -1) << c.script; // never while starting
        const bool stops = c.stopNs != pc::noEventNs;
        EXPECT_EQ(stopStatusAt(player, stops ? c.stopNs - 1 : 1'000'000 * ms), -1) << c.script;
        EXPECT_EQ(stopStatusAt(player, c.stopNs), stops ? 124 : -1) << c.script;
    }
}

TEST(ScriptPlayer, UnwritableCaptureStopsWithStatusOneAndNamesTheLine)
{
    for (const char* capture : {"dump no/such/folder/x.pgm", "shot no/such/folder/x.png"}) {
        pc::resetMachine();
        pc::ScriptPlayer player(eventsOf(std::string("wait 10\n") + capture + "\n"), 10);
        player.playUntil(0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(stopStatusAt(player, 10 * ms), 1) << capture;
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("script line 2: ", 0), 0u)
            << capture;
    }
}

TEST(ScriptPlayer, StopRequestEndsTheRunAtTheNextCall)
{
    pc::resetMachine();
    pc::ScriptPlayer player(eventsOf("wait 1000\nkey a\n"), std::nullopt);
    player.playUntil(0);
    pc::requestStop(143);
    pc::requestStop(130); // the first request wins
    EXPECT_EQ(stopStatusAt(player, 10 * ms), 143);
    pc::clearStopRequest();
    EXPECT_EQ(stopStatusAt(player, 20 * ms), -1);
}

} // namespace
