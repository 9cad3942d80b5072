// The platform options of both programs, parsed in one place. Each option is accepted as
// "--opt VALUE" and as "--opt=VALUE".
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/backend/options.h"
#include "platform/devices/sound.h"

namespace pc {
namespace {

// The message in applyValue spells this bound out as 1000000000, so the two change together.
constexpr double maxLimitS = 1e9; // about 31 years
// Both bounds also stand as plain text in applyValue's message and in optionsHelp; 0 lies outside
// them and is let through separately.
constexpr double minSpeed = 0.01, maxSpeed = 100;

// A plain decimal number ("2", "0.5", "1e3", "-1"): no blanks, no "+", no hexadecimal, no
// "inf" or "nan". strtod rather than the floating-point std::from_chars, which not every
// standard library provides; the programs never set a locale, so the point is ".".
std::optional<double> numberOf(const std::string& text)
{
    // strtod itself skips leading blanks and accepts "+", "inf" and "nan", so the first character
    // is checked before it is called. The cast is needed because isdigit is undefined for negative
    // char values.
    const bool plainStart = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                              text[0] == '-' || text[0] == '.');
    // strtod would read "0x10" as 16, so an x or a p is refused anywhere in the text.
    if (!plainStart || text.find_first_of("xXpP") != std::string::npos)
        return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    // "2s" stops before the end and "-" converts nothing, so both fail the first test; "-inf" and
    // "1e999" get past the check of the first character but are not finite.
    if (stop != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// A real moment comes back from mktime unchanged; month 13, 30 February or 24:00:00 do not.
std::optional<std::int64_t> localMomentOf(const std::string& text)
{
    std::tm fields{};
    char extra = 0;
    // Exactly six conversions mean that the text ended after the seconds: one more character would
    // fill extra and make it seven, and a missing field leaves fewer.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &extra) != 6)
        return std::nullopt;
    // The widths in the format are only upper limits, so "2024-1-2 3:04:05" scans as six fields
    // too; its length of 16 refuses it here.
    if (text.size() != 19 || fields.tm_year < 1970)
        return std::nullopt;
    // Keeps the numbers as written, say year 2024 and month 2, because fields is shifted to what
    // mktime counts in (124 and 1) and then rewritten by it.
    const std::tm asked = fields;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    // -1 leaves it to mktime to find out whether daylight saving time holds at that moment. With
    // 0, noon in summer would come back as 13:00 and be refused below.
    fields.tm_isdst = -1;
    // For 2023-02-30 this call leaves 2 March in fields, so month and day differ from asked and
    // the text is refused.
    const std::time_t moment = std::mktime(&fields);
    // mktime carries over out-of-range fields; a real moment comes back unchanged.
    if (moment == static_cast<std::time_t>(-1) || fields.tm_year + 1900 != asked.tm_year ||
        fields.tm_mon + 1 != asked.tm_mon || fields.tm_mday != asked.tm_mday ||
        fields.tm_hour != asked.tm_hour || fields.tm_min != asked.tm_min ||
        fields.tm_sec != asked.tm_sec)
        return std::nullopt;
    return static_cast<std::int64_t>(moment);
}

namespace {

// Sets the option from its value; returns what is wrong with the value, empty when fine.
std::string applyValue(Options& options, std::string_view name, const std::string& value)
{
    // parseOptions calls this only for names that takesValue knows. Each branch checks the value
    // before it writes, so a refused value leaves options as it was.
    if (name == "--script" || name == "--mic" || name == "--dir" || name == "--journal" ||
        name == "--record") {
        // An empty value comes from "--script=" or from an empty argument. Whether the file exists
        // is not checked here.
        if (value.empty())
            return "option '" + std::string(name) + "' needs a file name";
        if (name == "--script")
            options.scriptPath = value;
        else if (name == "--journal")
            options.journalPath = value;
        else if (name == "--mic")
            options.micPath = value;
        else if (name == "--record")
            options.recordPath = value;
        else
            options.programDir = value;
        return {};
    }
    if (name == "--clock") {
        const auto moment = localMomentOf(value);
        if (!moment)
            return "option '--clock' needs a date and time as \"YYYY-MM-DD hh:mm:ss\", not '" +
                   value + "'";
        // Kept as seconds since the epoch, read in the host's time zone; startClock turns them
        // back into the same form of text for the journal.
        options.clockEpochSeconds = *moment;
        return {};
    }
    if (name == "--scaling") {
        if (value != "sharp" && value != "fill")
            return "option '--scaling' needs sharp or fill, not '" + value + "'";
        // Scaling::byWindowSize has no word on the command line: it holds as long as the option is
        // not given.
        options.scaling = value == "sharp" ? Scaling::sharp : Scaling::fill;
        return {};
    }
    // The options left all take a number. It is nullopt when the text is not a plain one, so each
    // test below asks for that before it reads the value.
    const auto number = numberOf(value);
    if (name == "--scale") {
        // The comparison with floor refuses 2.5 but lets "1e1" through as 10; after it the cast to
        // int loses nothing.
        if (!number || *number < 1 || *number > 16 || *number != std::floor(*number))
            return "option '--scale' needs a whole number from 1 to 16, not '" + value + "'";
        options.scale = static_cast<int>(*number);
        return {};
    }
    if (name == "--limit") {
        // Fractions and 0 are accepted; -1 and 1e10 are not.
        if (!number || *number < 0 || *number > maxLimitS)
            return "option '--limit' needs a number of seconds from 0 to 1000000000, not '" +
                   value + "'";
        options.limitS = *number;
        return {};
    }
    // Beyond these a wall moment of the pacer would no longer be a number of nanoseconds.
    if (!number || (*number != 0 && (*number < minSpeed || *number > maxSpeed)))
        return "option '--speed' needs 0 or a number from 0.01 to 100, not '" + value + "'";
    // Reached for --speed by elimination, as each other name has returned above. 0 and 0.5 get
    // here, while 0.005 and -1 have been refused.
    options.speed = *number;
    return {};
}

// Has to agree with the branches of applyValue: a name added here alone would be treated there as
// --speed. parseOptions asks this before it looks for a value, so an unknown option at the end of
// the line is reported as unknown and not as lacking a value.
bool takesValue(std::string_view name)
{
    for (std::string_view known : {"--script", "--limit", "--speed", "--scale", "--scaling",
                                   "--mic", "--clock", "--dir", "--journal", "--record"})
        if (name == known)
            return true;
    return false;
}

// Gives parseOptions the address of the switch inside its own options, so that one assignment
// there serves them all; the pointer is good only while that object lives. Null means that the
// name is no switch, though it may still be an option with a value.
bool* flagOf(Options& options, std::string_view name)
{
    if (name == "--headless")
        return &options.headless;
    if (name == "--fullscreen")
        return &options.fullscreen;
    if (name == "--help" || name == "-h")
        return &options.help;
    if (name == "--version" || name == "-V")
        return &options.version;
    return nullptr;
}

// One wording for two cases in parseOptions: a word after "--", and a word that does not look like
// an option.
std::string unexpectedArgument(const std::string& argument)
{
    return "unexpected argument '" + argument + "'";
}

// "tx30" for TX30.EXE: how the window names its screenshots and journals.
std::string lowerStem(const std::string& fileName)
{
    // Cuts at the first dot, so "A.B.EXE" gives "a"; without a dot, find returns npos and the
    // whole name stays.
    std::string stem = fileName.substr(0, fileName.find('.'));
    for (char& c : stem)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

} // namespace

// Works from left to right into a fresh Options and gives up at the first bad argument, so the
// caller gets either a complete result or none. An option given twice keeps the later value.
// --help and --version are only noted here, so a bad option after them still fails the parse.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    // argv[0] is the program's own name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // "--" ends the options; the programs take no arguments, so nothing may follow it.
        if (argument == "--") {
            if (i + 1 < argc)
                error = unexpectedArgument(argv[i + 1]);
            // Success is judged by error alone, so the caller has to pass it in empty. A final
            // "--" then returns the options read so far, and a word after it gives nullopt.
            return error.empty() ? std::optional(options) : std::nullopt;
        }
        // Only the first "=" splits the argument: "--script=a=b.txt" gives the value "a=b.txt".
        // Without one, equals is npos and name is the whole argument.
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        bool* flag = flagOf(options, name);
        if (flag != nullptr && equals == std::string::npos) {
            *flag = true;
            continue;
        }
        // A switch with "=" is refused whatever follows: "--headless=0" does not mean off.
        if (flag != nullptr) {
            error = "option '" + name + "' takes no value";
            return std::nullopt;
        }
        if (!takesValue(name)) {
            // A lone "-" and an empty argument count as unexpected words, not as options. An
            // unknown option is named without its value, so "--foo=3" is reported as '--foo'.
            error = argument.size() > 1 && argument[0] == '-' ? "unknown option '" + name + "'"
                                                              : unexpectedArgument(argument);
            return std::nullopt;
        }
        // "--limit=" passes this test because it has its "="; applyValue then refuses the empty
        // value.
        if (equals == std::string::npos && i + 1 >= argc) {
            error = "option '" + name + "' needs a value";
            return std::nullopt;
        }
        // Stepping i consumes the next argument even when it begins with "-": "--speed -1" gets as
        // far as the range check, and "--script --headless" asks for a file named "--headless".
        const std::string value =
            equals == std::string::npos ? argv[++i] : argument.substr(equals + 1);
        // An accepted value also leaves error empty again, which the test at "--" relies on.
        error = applyValue(options, name, value);
        if (!error.empty())
            return std::nullopt;
    }
    return options;
}

std::string nameInMessages(const ProgramInfo& info)
{
    return info.commandName.empty() ? info.fileName : info.commandName;
}

// Joins fixed text with the parts that depend on the program. The ranges and defaults in the text
// (speed 0.01 to 100, scale 1 to 16, limit 10) are typed by hand and have to follow applyValue and
// Options. info.commandsHelp stands directly before the "Script" heading, so it must bring its own
// line end; when empty it adds nothing.
std::string optionsHelp(const ProgramInfo& info)
{
    // nameInMessages returns a std::string, which makes each "+" here an append; two plain
    // literals could not be added this way.
    return "Usage: " + nameInMessages(info) + " [options]\n" + info.title +
           " on an emulated PC of the VGA and DOS era. The program itself takes no\n"
           "arguments; the options set up the PC it runs on. Write them as --opt VALUE or\n"
           "--opt=VALUE.\n"
           "\n"
           "Options:\n"
           "  --headless          no window: the PC runs against virtual time only, as fast\n"
           "                      as the host can, driven by --script\n"
           "  --script FILE       play FILE: keys, mouse, waits, screenshots and dumps\n"
           "  --journal FILE      write the run into FILE as it goes, as a script that\n"
           "                      replays it: every key and mouse change at its virtual\n"
           "                      moment, the clock's start, --mic, the files it read; the\n"
           "                      PC's clock then runs with virtual time (as with --clock)\n"
           "  --limit S           after the script's last line, stop the program once S more\n"
           "                      seconds of virtual time have passed (default 10); the exit\n"
           "                      status is then 124\n"
           "  --speed X           1: the pace of a PC of its day (the default in a window);\n"
           "                      0: unpaced (the default headless); 2: twice as fast;\n"
           "                      0 or from 0.01 to 100\n"
           "  --scale N           the window opens at N times 640x480 (1 to 16)\n"
           "  --fullscreen        start the window in full screen\n"
           "  --scaling sharp|fill\n"
           "                      sharp: every PC pixel the same whole number of window\n"
           "                      pixels across and down, centred on black; fill: the\n"
           "                      largest 4:3 picture, of pixels of uneven sizes\n"
           "                      (default: sharp in a window at least twice the mode's\n"
           "                      size, fill below that; Ctrl+F12 switches)\n"
           "  --mic FILE          sound card samples from FILE instead of the microphone:\n"
           "                      raw unsigned 8-bit mono at " +
           std::to_string(micFileRateHz) +
           " Hz (128 is silence);\n"
           "                      past its end every sample is 128\n"
           "  --clock \"YYYY-MM-DD hh:mm:ss\"\n"
           "                      the PC's clock starts at this local time and runs with\n"
           "                      virtual time (default: the host's clock; in a window or\n"
           "                      with --journal, the host's time at the start, run with\n"
           "                      virtual time); with it a script gives the same files on\n"
           "                      every run\n"
           "  --dir PATH          run in the program directory PATH, created when missing and\n"
           "                      given the program's files first (the tx30 and drawlet3\n"
           "                      commands use $XDG_DATA_HOME/tx30, else ~/.local/share/tx30)\n"
           "  --record FILE.gif   record the whole run as an animated GIF, frame by frame\n"
           "                      in virtual time, at one size (" +
           std::to_string(info.recordingWidthPx) + "x" + std::to_string(info.recordingHeightPx) +
           "; smaller modes\n"
           "                      enlarged and centred); a write that fails ends the\n"
           "                      recording, not the program\n"
           "  -h, --help          show this text\n"
           "  -V, --version       show the program's name and version\n"
           "  --                  end of the options\n"
           "\n" +
           info.commandsHelp +
           "Script (one command a line; # starts a comment):\n"
           "  key NAME            one key: a printable character, or Esc, Enter, Backspace,\n"
           "                      Tab, Space, Up, Down, Left, Right, Home, End, PgUp, PgDn,\n"
           "                      Ins, Del, F1 to F12 (names in any case; also Escape,\n"
           "                      Return, PageUp, PageDown, Insert, Delete); chords as the\n"
           "                      window passes them: Ctrl+A to Ctrl+Z, Alt+A to Alt+Z,\n"
           "                      Alt+0 to Alt+9, and Shift+, Ctrl+ or Alt+ with a named\n"
           "                      key (passed as the key alone: Shift+Up is Up); Code+N and\n"
           "                      Ext+N: the byte N, or NUL and scan code N (any key)\n"
           "  type TEXT           each character of the rest of the line as one key (UTF-8,\n"
           "                      typed as code page 437)\n"
           "  paste TEXT          the same as a paste, which only a prompt or a host command\n"
           "                      takes; pastekey NAME: one key (as for key) as a paste\n"
           "  mouse X Y [none|left|right|both]\n"
           "                      the pointer at (X, Y) in pixels of the current mode, with\n"
           "                      those buttons held\n"
           "  wait N              let the program run N milliseconds of virtual time; finer,\n"
           "                      with the unit and up to six decimals: wait 12.345678ms\n"
           "  shot FILE.png       the screen as a person sees it, at the mode's own size\n"
           "  dump FILE           graphics modes: binary PGM of the palette indices; text\n"
           "                      mode: the characters, one line a row, as UTF-8\n"
           "  #! WORDS            what a journal's replay starts from: #! clock (applied\n"
           "                      unless --clock is given), #! mic (unless --mic is given),\n"
           "                      #! file NAME SIZE DIGEST (a warning on stderr when the\n"
           "                      replay first reads another file there), #! journal PROGRAM\n"
           "\n"
           "Window keys:\n"
           "  F12                 save a screenshot PNG in the current directory\n"
           "  Alt+F12, Shift+F11  start or stop a journal of the run from its start, in the\n"
           "                      current directory (" +
           lowerStem(info.fileName) +
           "-YYYYmmdd-HHMMSS.txt)\n"
           "  Shift+F12           start or stop recording an animated GIF in the current\n"
           "                      directory (named as the screenshots, .gif)\n"
           "  Ctrl+F12            sharp or filled pixels (see --scaling)\n"
           "  Alt+Enter           full screen on or off\n"
           "  Shift+Insert        type the text of the clipboard\n"
           "  Closing the window ends the program.\n";
}

} // namespace pc
