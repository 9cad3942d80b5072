// The headless script: one command a line, read into a list of timed events.
#include "platform/backend/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "platform/backend/host_text.h"
#include "platform/base/ascii_case.h"
#include "platform/base/cp437.h"
#include "platform/base/utf8.h"
#include "platform/devices/keyboard.h"

namespace pc {
namespace {

// A key is one of two kinds: a non-NUL `first` is the whole key, otherwise `scanCode` goes through
// extendedKey. The order of the table counts, since scriptNameOfKey takes the first entry that
// matches: the spelling to be written back ("esc", "pgup") must stand before its synonyms
// ("escape", "pageup").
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
        // A '#' counts only at the start of a word, so "a#b.png" stays one file name. With
        // `literal` 1, "key # # note" yields the single word "#".
        if (word[0] == '#' && words.size() >= literal)
            break; // the rest of the line is a comment
        words.push_back(word);
    }
    return words;
}

std::optional<long long> integerOf(const std::string& word)
{
    long long value = 0;
    // from_chars takes a minus but no plus and no leading blank, and reports overflow as an error.
    // The check of `end` refuses a number with something after it, such as "12x", and an empty
    // word fails too.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// The buttons are bits, 1 for left and 2 for right, so both together are 3.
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

namespace {

// The first name of a key in the table, as a keyboard prints it: "PgUp", "F1", "Esc".
std::string displayName(const std::string& name)
{
    // Raising the first letter is enough for the other names that are written back; these two have
    // a second capital.
    if (name == "pgup")
        return "PgUp";
    if (name == "pgdn")
        return "PgDn";
    return upperAscii(name[0]) + name.substr(1);
}

// The table is searched without regard to case, but the name goes to keysForText as written, so
// "A" and "a" can be different keys while "ESC" and "esc" are the same.
std::optional<std::string> plainKeyFromName(const std::string& name)
{
    const std::string lower = lowerCase(name);
    for (const NamedKey& key : namedKeys) {
        if (lower == key.name) {
            if (key.first != 0)
                return std::string(1, key.first);
            return extendedKey(key.scanCode);
        }
    }
    // A name outside the table must come out as exactly one key; one that gives several is
    // unknown, not typed in part.
    const TextKeys typed = keysForText(name);
    if (!typed.refused.empty() || typed.keys.size() != 1)
        return std::nullopt;
    return typed.keys.front();
}

// Code+N and Ext+N: any key by its bytes.
std::optional<std::string> keyFromCode(const std::string& lower)
{
    const bool extended = lower.rfind("ext+", 0) == 0;
    if (!extended && lower.rfind("code+", 0) != 0)
        return std::nullopt;
    const auto code = integerOf(lower.substr(extended ? 4 : 5));
    if (!code || *code < 0 || *code > 255)
        return std::nullopt;
    const char byte = static_cast<char>(*code);
    // The braces make a string of two bytes, NUL and the code. In parentheses the same arguments
    // would mean "zero times this byte" and give an empty string.
    return extended ? std::string{'\0', byte} : std::string(1, byte);
}

struct Chord {
    bool ctrl = false, alt = false, shift = false;
    std::string base;
};

// "Ctrl+Shift+X": the modifiers in any order and case, then the key; nullopt when there is
// no modifier or one is unknown. A lone "+" is the plus key.
std::optional<Chord> chordOf(const std::string& name)
{
    Chord chord;
    std::size_t start = 0;
    // A plus at the very end is not a separator. "Ctrl++" splits at the first plus, then stops,
    // which leaves "+" as the base; a lone "+" never enters the loop, so `start` stays 0 and it is
    // no chord.
    for (std::size_t plus;
         (plus = name.find('+', start)) != std::string::npos && plus + 1 < name.size();
         start = plus + 1) {
        const std::string modifier = lowerCase(name.substr(start, plus - start));
        if (modifier == "ctrl")
            chord.ctrl = true;
        else if (modifier == "alt")
            chord.alt = true;
        else if (modifier == "shift")
            chord.shift = true;
        else
            return std::nullopt;
    }
    if (start == 0)
        return std::nullopt;
    chord.base = name.substr(start);
    return chord;
}

// Gives the character in lower case, or NUL for anything else, so Alt+A and Alt+a are one chord. A
// base of several bytes, such as "Up" or a UTF-8 character beyond ASCII, gives NUL as well.
char asciiLetterOrDigit(const std::string& base)
{
    if (base.size() != 1)
        return 0;
    const char c = lowerAscii(base[0]);
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : 0;
}

// What the window passes for a chord: Alt with a letter or digit its chord, Ctrl with a
// letter its control character, any modifier with a named key the key alone.
std::optional<std::string> keyFromChord(const Chord& chord)
{
    const char ascii = asciiLetterOrDigit(chord.base);
    if (chord.alt && !chord.ctrl && ascii != 0)
        return altKeyFor(ascii);
    // Shift plays no part here: Ctrl+C and Ctrl+Shift+C both give 'c' - 'a' + 1 = 3. Ctrl and Alt
    // together match neither rule and can only go on to the named keys.
    if (chord.ctrl && !chord.alt && ascii >= 'a' && ascii <= 'z')
        return std::string(1, static_cast<char>(ascii - 'a' + 1));
    // What is left must be in the table. Shift+A is therefore unknown, since a capital is written
    // as the character itself.
    const std::string lower = lowerCase(chord.base);
    for (const NamedKey& key : namedKeys)
        if (lower == key.name)
            return plainKeyFromName(chord.base);
    return std::nullopt;
}

} // namespace

std::optional<std::string> keyFromName(const std::string& name)
{
    if (auto coded = keyFromCode(lowerCase(name)))
        return coded;
    // Once the name is read as a chord, that answer is final, also when it is nullopt. A name with
    // an unknown modifier is no chord and goes on to the plain names.
    if (const auto chord = chordOf(name))
        return keyFromChord(*chord);
    return plainKeyFromName(name);
}

// Decides by a round trip: the byte becomes UTF-8, and keysForText, which parseType uses too, must
// turn that back into the same single byte. Control characters are refused first, since they have
// names or codes of their own in a script.
bool typesAsText(const std::string& key)
{
    if (key.size() != 1)
        return false;
    const auto code = static_cast<unsigned char>(key[0]);
    if (code < 32)
        return false;
    const TextKeys back = keysForText(textOfKey(key));
    return back.refused.empty() && back.keys.size() == 1 && back.keys.front() == key;
}

// Only the first byte is read, so the key must be a single character, as typesAsText checks. The
// cast keeps bytes above 127 from turning negative where char is signed.
std::string textOfKey(const std::string& key)
{
    std::string text;
    appendUtf8(text, cp437ToUnicode(static_cast<std::uint8_t>(key[0])));
    return text;
}

std::string scriptNameOfKey(const std::string& key)
{
    // The table comes before the Ctrl names because some keys are both: byte 13 is written
    // "Enter", not "Ctrl+M", and 9 is "Tab", not "Ctrl+I". It also gives the blank a name, as a
    // bare one would be lost when the line is split into words.
    for (const NamedKey& named : namedKeys) {
        const std::string spelled =
            named.first != 0 ? std::string(1, named.first) : extendedKey(named.scanCode);
        if (spelled == key)
            return displayName(named.name);
    }
    if (key.size() == 2 && key[0] == '\0') {
        if (const char chordKey = altChordKey(static_cast<unsigned char>(key[1])))
            return std::string("Alt+") + upperAscii(chordKey);
        return "Ext+" + std::to_string(static_cast<unsigned char>(key[1]));
    }
    // Byte 3 becomes 'A' + 3 - 1, hence "Ctrl+C", which keyFromChord turns back into 3.
    if (key.size() == 1 && key[0] >= 1 && key[0] <= 26)
        return std::string("Ctrl+") + static_cast<char>('A' + key[0] - 1);
    if (typesAsText(key))
        return textOfKey(key);
    return "Code+" + std::to_string(key.empty() ? 0 : static_cast<unsigned char>(key[0]));
}

namespace {

// Expects less than a millisecond, so at most six digits; a longer number would make the count of
// zeros wrap around. 1 becomes "000001", and 500000 becomes "5" once the trailing zeros are gone.
std::string waitDecimals(std::uint64_t fractionNs)
{
    std::string digits = std::to_string(fractionNs);
    digits.insert(0, 6 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

// 12,000,000 ns gives "12" and 12,500,000 ns gives "12.5ms". The unit must go with the decimals,
// because waitNsOf looks for a point only in a word that ends in "ms".
std::string waitText(std::uint64_t ns)
{
    const std::string whole = std::to_string(ns / 1'000'000);
    const std::uint64_t fractionNs = ns % 1'000'000;
    return fractionNs == 0 ? whole : whole + "." + waitDecimals(fractionNs) + "ms";
}

namespace {

// `rest` keeps blanks and '#' as written, for the commands that type text; the other commands use
// `words`, where a comment has been dropped.
struct Line {
    int number;
    std::string command;            // lower case
    std::string rest;               // after the command and one blank
    std::vector<std::string> words; // of `rest`, up to a comment
};

using Events = std::vector<ScriptEvent>;

// Each parser adds the line's events or returns what is wrong with it.
std::string parseKey(const Line& line, Events& events, ScriptEvent::Kind kind)
{
    if (line.words.size() != 1)
        return line.command + " needs one key name";
    const auto key = keyFromName(line.words[0]);
    if (!key)
        return "unknown key '" + line.words[0] + "'";
    ScriptEvent event;
    event.kind = kind;
    event.key = *key;
    events.push_back(event);
    return {};
}

std::string parseType(const Line& line, Events& events, ScriptEvent::Kind kind)
{
    if (line.rest.empty())
        return line.command + " needs text";
    // Works on `rest`, so "type a # b" types the '#' and the blanks too. The whole text is
    // converted before the first event is added, so a refused character leaves no half-typed line
    // behind.
    const TextKeys typed = keysForText(line.rest);
    if (!typed.refused.empty())
        return "cannot type '" + typed.refused + "'";
    for (const std::string& key : typed.keys) {
        ScriptEvent event;
        event.kind = kind;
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
    // Without a third word no button is held, so a plain "mouse X Y" after one with "left" lets
    // the button go.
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

// Milliseconds as nanoseconds: a whole number ("12"), or with the unit and up to six
// decimals ("12.5ms", "0.000001ms"). A bare "1.5" stays an error, as it always was.
std::optional<std::uint64_t> waitNsOf(std::string word)
{
    // The limit also keeps the sum in range: 1,000,000,000 ms is 10^15 ns, far below what 64 bits
    // hold.
    constexpr long long maxWaitMs = 1'000'000'000; // about eleven days
    const bool withUnit = word.size() > 2 && lowerCase(word.substr(word.size() - 2)) == "ms";
    if (withUnit)
        word.resize(word.size() - 2);
    // Without the unit no point is looked for, so "1.5" goes to integerOf whole and fails there.
    // With it, "12.5ms" splits into "12" and "5".
    const std::size_t point = withUnit ? word.find('.') : std::string::npos;
    const std::string whole = word.substr(0, point);
    const auto ms = integerOf(whole);
    // The search for other characters catches "-0", which integerOf would accept as zero. An empty
    // whole part, as in ".5ms", fails in integerOf.
    if (!ms || *ms < 0 || *ms > maxWaitMs ||
        whole.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t fractionNs = 0;
    if (point != std::string::npos) {
        std::string decimals = word.substr(point + 1);
        if (decimals.empty() || decimals.size() > 6 ||
            decimals.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // Padding on the right turns the decimals into nanoseconds: "5" becomes 500000 and
        // "000001" becomes 1. With one to six digits and nothing else, integerOf cannot fail, so
        // its result is used unchecked.
        decimals.append(6 - decimals.size(), '0');
        fractionNs = static_cast<std::uint64_t>(*integerOf(decimals));
    }
    return static_cast<std::uint64_t>(*ms) * 1'000'000ull + fractionNs;
}

std::string parseWait(const Line& line, Events& events)
{
    const auto ns = line.words.size() == 1 ? waitNsOf(line.words[0]) : std::nullopt;
    if (!ns)
        return "wait needs a number of milliseconds (N, or N.DDDDDDms)";
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::wait;
    event.waitNs = *ns;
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
    // The name is a single word, so it cannot hold a blank or begin with '#'.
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

// The command is compared in lower case, as splitLine made it. Kind::call has no command here:
// such an event carries a function and can come only from code.
std::string parseLine(const Line& line, Events& events)
{
    if (line.command == "key")
        return parseKey(line, events, ScriptEvent::Kind::key);
    if (line.command == "pastekey")
        return parseKey(line, events, ScriptEvent::Kind::paste);
    if (line.command == "type")
        return parseType(line, events, ScriptEvent::Kind::key);
    if (line.command == "paste")
        return parseType(line, events, ScriptEvent::Kind::paste);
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
    // getline takes off only the line feed; with CR LF line ends the carriage return would
    // otherwise be typed as part of a `type` line.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#')
        return std::nullopt;
    // A command with nothing after it has no blank to find, and the minimum turns npos into the
    // end of the text.
    const auto end = std::min(text.find_first_of(" \t", start), text.size());
    Line line{number, lowerCase(text.substr(start, end - start)), {}, {}};
    // Just one blank is dropped. In "type  hi" the second one belongs to the text and is typed.
    if (end < text.size())
        line.rest = text.substr(end + 1);
    line.words = splitWords(line.rest, line.command == "key" || line.command == "pastekey" ? 1 : 0);
    return line;
}

} // namespace

std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, std::string& error)
{
    Events events;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank and comment lines are counted too, so the number in a message is the one an editor
        // shows.
        const auto line = splitLine(text, ++number);
        if (!line)
            continue;
        const std::size_t first = events.size();
        const std::string problem = parseLine(*line, events);
        // The first bad line ends the parse, and the events read so far are dropped with it. A
        // script without commands is no error and gives an empty list.
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        // The parsers leave `line` alone; it is set here for every event this line added, which
        // for `type` may be many.
        for (std::size_t i = first; i < events.size(); ++i)
            events[i].line = number;
    }
    return events;
}

namespace {

std::optional<ScriptFileState> fileStateOf(const std::vector<std::string>& words)
{
    ScriptFileState file;
    if (words.size() == 2 && words[1] == "absent") {
        file.name = words[0];
        file.absent = true;
        return file;
    }
    // Any count but three gives nullopt before words[1] is touched, so after the check below
    // words[2] is known to exist. The digest is taken as it stands.
    const auto size = words.size() == 3 ? integerOf(words[1]) : std::nullopt;
    if (!size || *size < 0)
        return std::nullopt;
    file.name = words[0];
    file.sizeBytes = static_cast<std::uint64_t>(*size);
    file.digest = words[2];
    return file;
}

void takeHeaderLine(const std::string& text, ScriptHeader& header)
{
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::string rest;
    // The rest is kept in one piece as well as in words, because a clock value has a blank between
    // date and time and a file path may have one.
    std::getline(in >> std::ws, rest);
    std::vector<std::string> words;
    std::istringstream restIn(rest);
    for (std::string each; restIn >> each;)
        words.push_back(each);
    // These words must be in lower case, unlike the commands. A later clock or mic line replaces
    // the earlier one, while file lines add up; a line that does not fit is passed over without a
    // message.
    if (word == "journal" && words.size() == 1)
        header.program = words[0];
    else if (word == "clock")
        header.clock = rest;
    else if (word == "mic")
        header.micPath = rest;
    else if (word == "file")
        if (auto file = fileStateOf(words))
            header.files.push_back(*file);
}

} // namespace

// Reads the stream to its end, since "#!" lines may stand anywhere. A caller that also wants the
// events from the same stream must rewind it before parseScript.
ScriptHeader parseScriptHeader(std::istream& in)
{
    ScriptHeader header;
    for (std::string text; std::getline(in, text);) {
        // Otherwise the carriage return of a CR LF line would end up in the clock text or the
        // microphone path.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const auto start = text.find_first_not_of(" \t");
        if (start != std::string::npos && text.compare(start, 2, "#!") == 0)
            takeHeaderLine(text.substr(start + 2), header);
    }
    return header;
}

} // namespace pc
