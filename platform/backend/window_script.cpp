/*
 * Plays a parsed script against a clock the caller supplies. A player starts with its first event
 * due at startNs; playScriptUntil then runs what is due, sending keys and mouse states to the PC
 * and writing shots and dumps of its screen. Only wait events move the script's time forward, so
 * events between two waits share one moment.
 */
#include "platform/backend/window_script.h"

#include <fstream>

#include "platform/backend/image.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace pc {

ScriptPlayer loadScriptPlayer(const std::string& path, std::uint64_t startNs)
{
    std::ifstream in(path);
    if (!in)
        throw Failure("File not found", path);
    std::string error;
    auto events = parseScript(in, error);
    if (!events)
        throw Failure(path + ": " + error, path);
    return makeScriptPlayer(std::move(*events), startNs);
}

ScriptPlayer makeScriptPlayer(std::vector<ScriptEvent> events, std::uint64_t startNs)
{
    ScriptPlayer player;
    player.events = std::move(events);
    player.eventTimeNs = startNs;
    return player;
}

static void playEvent(const ScriptEvent& event)
{
    switch (event.kind) {
    case ScriptEvent::Kind::key: pushKey(event.key); break;
    case ScriptEvent::Kind::mouse: setMouse(event.x, event.y, event.buttons); break;
    case ScriptEvent::Kind::shot: writeShot(event.path, screen(), mouseState()); break;
    case ScriptEvent::Kind::dump: writeDump(event.path, screen()); break;
    case ScriptEvent::Kind::call:
        if (event.call)
            event.call();
        break;
    case ScriptEvent::Kind::wait: break;
    }
}

// Waits add to the scheduled moment, not to nowNs, so a late call does not shift the rest. From 0
// with wait 50, key, wait 100, key, a call at 60 plays the first key and returns 150.
std::uint64_t playScriptUntil(ScriptPlayer& player, std::uint64_t nowNs)
{
    while (player.next < player.events.size() && player.eventTimeNs <= nowNs) {
        const ScriptEvent& event = player.events[player.next++];
        if (event.kind == ScriptEvent::Kind::wait)
            player.eventTimeNs += event.waitNs;
        else
            playEvent(event);
    }
    return player.next < player.events.size() ? player.eventTimeNs : noEventNs;
}

} // namespace pc
