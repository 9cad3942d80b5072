#pragma once
// The headless script: one command a line, '#' starts a comment.
//   key NAME            a printable character, or Esc, Enter, Backspace, Tab, Space, Up, Down,
//                       Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F12
//   type TEXT           each character of the rest of the line (UTF-8) as one key
//   mouse X Y [none|left|right|both]
//   wait N              N milliseconds of virtual time
//   shot FILE.png       the screen as a person sees it
//   dump FILE           graphics: binary PGM of palette indices; text: the characters as UTF-8
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pc {

struct ScriptEvent {
    enum class Kind { key, mouse, wait, shot, dump, call };
    Kind kind = Kind::wait;
    std::string key;               // key: as readKey returns it
    int x = 0, y = 0, buttons = 0; // mouse
    std::uint64_t waitNs = 0;      // wait
    std::string path;              // shot, dump
    std::function<void()> call;    // call: test code run at that virtual moment
    int line = 0;                  // script line, for messages
};

// The key as readKey returns it, for a script key name; nullopt when unknown.
std::optional<std::string> keyFromName(const std::string& name);
// Parses a whole script; on an error returns nullopt and sets `error` ("line N: ...").
std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, std::string& error);

} // namespace pc
