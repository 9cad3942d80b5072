#pragma once
// The headless script: one command a line, '#' starts a comment.
//   key NAME            a printable character, or Esc, Enter, Backspace, Tab, Space, Up, Down,
//                       Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F12; a chord as
//                       the window passes it: Ctrl+A to Ctrl+Z (control characters 1-26),
//                       Alt+A to Alt+Z and Alt+0 to Alt+9 (NUL and the key's scan code), and
//                       Shift+, Ctrl+ or Alt+ with a named key, which the window passes as the
//                       key alone (Shift+Up is Up); Code+N one byte N and Ext+N NUL and scan
//                       code N (0-255), for any other key
//   type TEXT           each character of the rest of the line (UTF-8) as one key
//   paste TEXT          the same characters as a paste, which only a reader of typed text takes
//   pastekey NAME       one key (as for key) as a paste
//   mouse X Y [none|left|right|both]
//   wait N              N milliseconds of virtual time; finer, with the unit and up to six
//                       decimals: wait 12.345678ms (to the nanosecond)
//   shot FILE.png       the screen as a person sees it
//   dump FILE           graphics: binary PGM of palette indices; text: the characters as UTF-8
//
// Lines that begin with "#!" are comments to the events and say what a replay starts from
// (a run's journal writes them; unknown ones are ignored):
//   #! journal PROGRAM.EXE             the program the run was made with
//   #! clock YYYY-MM-DD hh:mm:ss       the PC's clock at the start (as --clock)
//   #! mic FILE                        the samples of --mic
//   #! file NAME SIZE DIGEST           a file as the run first read it (DIGEST mix64:HEX),
//   #! file NAME absent                or missing then
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pc {

struct ScriptEvent {
    enum class Kind { key, paste, mouse, wait, shot, dump, call };
    Kind kind = Kind::wait;
    std::string key;               // key, paste: as readKey returns it
    int x = 0, y = 0, buttons = 0; // mouse
    std::uint64_t waitNs = 0;      // wait
    std::string path;              // shot, dump
    std::function<void()> call;    // call: test code run at that virtual moment
    int line = 0;                  // script line, for messages
};

// The key as readKey returns it, for a script key name; nullopt when unknown.
std::optional<std::string> keyFromName(const std::string& name);
// The script's spelling of a key as readKey returns it: the name `key` takes.
std::string scriptNameOfKey(const std::string& key);
// Whether the key is one character of text that `type` spells as itself.
bool typesAsText(const std::string& key);
// A key of `typesAsText` as the UTF-8 that `type` takes.
std::string textOfKey(const std::string& key);
// A wait of `ns` as the script writes it: whole milliseconds bare, else "N.DDDDDDms".
std::string waitText(std::uint64_t ns);
// Parses a whole script; on an error returns nullopt and sets `error` ("line N: ...").
std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, std::string& error);

// What the "#!" lines of a script say.
struct ScriptFileState {
    std::string name;
    bool absent = false;
    std::uint64_t sizeBytes = 0;
    std::string digest;
};
struct ScriptHeader {
    std::string program;
    std::string clock; // as --clock takes it; empty when not given
    std::string micPath;
    std::vector<ScriptFileState> files;
};
ScriptHeader parseScriptHeader(std::istream& in);

} // namespace pc
