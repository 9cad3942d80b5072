#pragma once
// A page's key events (the DOM's KeyboardEvent: its `key`, its `code` and the modifiers) as
// the PC's keys, in the same way as the window: printable characters as the host's layout
// gives them (Spanish, AltGr and dead keys included, for the browser composes them into
// `key`) in code page 437; Esc, Enter, Backspace, Tab and Ctrl+letter as their control
// characters; the extended keys and the left Alt with a letter or digit as NUL and the scan
// code. The page keeps Alt+Enter, F12 and the paste keys for itself.
#include <string>
#include <vector>

namespace pc {

namespace dom_modifier {
constexpr int shift = 1, ctrl = 2, alt = 4, altGraph = 8, meta = 16;
}

// The keys one key-down event queues (none for a lone modifier or a dead key).
std::vector<std::string> keysForDomKey(const std::string& key, const std::string& code,
                                       int modifiers);

} // namespace pc
