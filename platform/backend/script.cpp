// The headless script: one command a line, read into a list of timed events.
#include "platform/backend/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "platform/backend/host_text.h"
#include "platform/base/ascii_case.h"
#include "platform/devices/keyboard.h"

namespace pc {
namespace {

struct NamedKey {
    const char* name;
    char first; // the character, or NUL for an extended key
    int scanCode;
};

// clang-format off
// The short names of the PC's keyboard and the longer ones of other keyboards and tools.
constexpr std::array<NamedKey, 33> namedKeys{{
    {"esc", 27, 0},          {"escape", 27, 0},         {"enter", 13, 0},
    {"return", 13, 0},       {"backspace", 8, 0},       {"tab", 9, 0},
    {"space", ' ', 0},       {"up", 0, scan::up},       {"down", 0, scan::down},
    {"left", 0, scan::left}, {"right", 0, scan::right}, {"home", 0, scan::home},
    {"end", 0, scan::end},   {"pgup", 0, scan::pageUp}, {"pageup", 0, scan::pageUp},
    {"pgdn", 0, scan::pageDown}, {"pagedown", 0, scan::pageDown},
    {"ins", 0, scan::insert}, {"insert", 0, scan::insert},
    {"del", 0, scan::del},   {"delete", 0, scan::del},
    {"f1", 0, scan::f1},     {"f2", 0, scan::f1 + 1},   {"f3", 0, scan::f1 + 2},
    {"f4", 0, scan::f1 + 3}, {"f5", 0, scan::f1 + 4},   {"f6", 0, scan::f1 + 5},
    {"f7", 0, scan::f1 + 6}, {"f8", 0, scan::f1 + 7},   {"f9", 0, scan::f1 + 8},
    {"f10", 0, scan::f10},   {"f11", 0, scan::f11},     {"f12", 0, scan::f12},
}};
// clang-format on

// The words up to a comment; the first `literal` words are never one ("key #" presses '#').
std::vector<std::string> splitWords(const std::string& text, std::size_t literal)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        if (word[0] == '#' && words.size() >= literal)
            break; // the rest of the line is a comment
        words.push_back(word);
    }
    return words;
}

std::optional<long long> integerOf(const std::string& word)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<int> buttonsNamed(const std::string& name)
{
    const std::string lower = lowerCase(name);
    if (lower == "none")
        return 0;
    if (lower == "left")
        return 1;
    if (lower == "right")
        return 2;
    if (lower == "both")
        return 3;
    return std::nullopt;
}

} // namespace

std::optional<std::string> keyFromName(const std::string& name)
{
    const std::string lower = lowerCase(name);
    for (const NamedKey& key : namedKeys) {
        if (lower == key.name) {
            if (key.first != 0)
                return std::string(1, key.first);
            return extendedKey(key.scanCode);
        }
    }
    const TextKeys typed = keysForText(name);
    if (!typed.refused.empty() || typed.keys.size() != 1)
        return std::nullopt;
    return typed.keys.front();
}

namespace {

struct Line {
    int number;
    std::string command;            // lower case
    std::string rest;               // after the command and one blank
    std::vector<std::string> words; // of `rest`, up to a comment
};

using Events = std::vector<ScriptEvent>;

// Each parser adds the line's events or returns what is wrong with it.
std::string parseKey(const Line& line, Events& events)
{
    if (line.words.size() != 1)
        return "key needs one key name";
    const auto key = keyFromName(line.words[0]);
    if (!key)
        return "unknown key '" + line.words[0] + "'";
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::key;
    event.key = *key;
    events.push_back(event);
    return {};
}

std::string parseType(const Line& line, Events& events)
{
    if (line.rest.empty())
        return "type needs text";
    const TextKeys typed = keysForText(line.rest);
    if (!typed.refused.empty())
        return "cannot type '" + typed.refused + "'";
    for (const std::string& key : typed.keys) {
        ScriptEvent event;
        event.kind = ScriptEvent::Kind::key;
        event.key = key;
        events.push_back(event);
    }
    return {};
}

std::string parseMouse(const Line& line, Events& events)
{
    const auto& words = line.words;
    if (words.size() != 2 && words.size() != 3)
        return "mouse needs X Y [none|left|right|both]";
    const auto x = integerOf(words[0]);
    const auto y = integerOf(words[1]);
    if (!x || !y || *x < -32768 || *x > 32767 || *y < -32768 || *y > 32767)
        return "mouse position must be two whole numbers";
    const auto buttons = words.size() == 3 ? buttonsNamed(words[2]) : std::optional<int>(0);
    if (!buttons)
        return "unknown mouse buttons '" + words[2] + "' (none, left, right or both)";
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::mouse;
    event.x = static_cast<int>(*x);
    event.y = static_cast<int>(*y);
    event.buttons = *buttons;
    events.push_back(event);
    return {};
}

std::string parseWait(const Line& line, Events& events)
{
    constexpr long long maxWaitMs = 1'000'000'000; // about eleven days
    const auto ms = line.words.size() == 1 ? integerOf(line.words[0]) : std::nullopt;
    if (!ms || *ms < 0 || *ms > maxWaitMs)
        return "wait needs a number of milliseconds";
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::wait;
    event.waitNs = static_cast<std::uint64_t>(*ms) * 1'000'000ull;
    events.push_back(event);
    return {};
}

// A shot is PNG data, so its name says so; another extension would name the wrong format.
bool namesPng(const std::string& path)
{
    const std::string extension = ".png";
    return path.size() >= extension.size() &&
           lowerCase(path.substr(path.size() - extension.size())) == extension;
}

std::string parseCapture(const Line& line, Events& events, ScriptEvent::Kind kind)
{
    if (line.words.size() != 1)
        return line.command + " needs one file name";
    if (kind == ScriptEvent::Kind::shot && !namesPng(line.words[0]))
        return "shot writes PNG only: '" + line.words[0] + "' must end in .png";
    ScriptEvent event;
    event.kind = kind;
    event.path = line.words[0];
    events.push_back(event);
    return {};
}

std::string parseLine(const Line& line, Events& events)
{
    if (line.command == "key")
        return parseKey(line, events);
    if (line.command == "type")
        return parseType(line, events);
    if (line.command == "mouse")
        return parseMouse(line, events);
    if (line.command == "wait")
        return parseWait(line, events);
    if (line.command == "shot")
        return parseCapture(line, events, ScriptEvent::Kind::shot);
    if (line.command == "dump")
        return parseCapture(line, events, ScriptEvent::Kind::dump);
    return "unknown command '" + line.command + "'";
}

// Nullopt for a blank or comment line.
std::optional<Line> splitLine(std::string text, int number)
{
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#')
        return std::nullopt;
    const auto end = std::min(text.find_first_of(" \t", start), text.size());
    Line line{number, lowerCase(text.substr(start, end - start)), {}, {}};
    if (end < text.size())
        line.rest = text.substr(end + 1);
    line.words = splitWords(line.rest, line.command == "key" ? 1 : 0);
    return line;
}

} // namespace

std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, std::string& error)
{
    Events events;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        const auto line = splitLine(text, ++number);
        if (!line)
            continue;
        const std::size_t first = events.size();
        const std::string problem = parseLine(*line, events);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        for (std::size_t i = first; i < events.size(); ++i)
            events[i].line = number;
    }
    return events;
}

} // namespace pc
