// The platform options, parsed in one place for both programs.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <vector>

#include "platform/backend/options.h"

namespace {

// Gives the parser a list of arguments the way main would get it, with the program name put in
// front so that the cases name only what follows it. An empty result means the arguments were
// refused, and `error` then holds the message. The list is taken by value because it is changed
// here and its strings back the pointers in argv.
std::optional<pc::Options> parsed(std::vector<std::string> arguments, std::string& error)
{
    arguments.insert(arguments.begin(), "TX30.EXE");
    std::vector<char*> argv;
    // The pointers are taken only after the insert above, which can move the strings; a string
    // added later would leave them dangling. No null pointer ends argv, so the parser has to go by
    // the count.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    return pc::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// The expected clock values come from mktime and not from fixed numbers, so they hold in whatever
// time zone the tests run.
std::int64_t localEpoch(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    // A tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value lets mktime work out whether summer time holds on that date; 0 would put
    // summer dates an hour off in zones that have it.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

// The speed and the clock stay empty when not given, which keeps a missing `--speed` apart from
// `--speed 0`. The scale needs no optional: 0 lies outside the 1 to 16 that the option accepts.
TEST(Options, DefaultsWithoutArguments)
{
    std::string error;
    const auto options = parsed({}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->limitS, 10);
    EXPECT_FALSE(options->speed.has_value());
    EXPECT_EQ(options->scale, 0);
    EXPECT_EQ(options->scaling, pc::Scaling::byWindowSize);
    EXPECT_FALSE(options->clockEpochSeconds.has_value());
}

// Values come both as the next argument and after an equals sign. The ends of the ranges must be
// accepted too: 0 and 1e9 for the limit, 0, 0.01 and 100 for the speed.
TEST(Options, EachOptionInBothForms)
{
    const struct {
        std::vector<std::string> arguments;
        std::function<bool(const pc::Options&)> holds;
    } cases[] = {
        {{"--headless"}, [](const pc::Options& o) { return o.headless; }},
        {{"--fullscreen"}, [](const pc::Options& o) { return o.fullscreen; }},
        {{"--help"}, [](const pc::Options& o) { return o.help; }},
        {{"--version"}, [](const pc::Options& o) { return o.version; }},
        {{"-h"}, [](const pc::Options& o) { return o.help; }},
        {{"-V"}, [](const pc::Options& o) { return o.version; }},
        {{"--headless", "--"}, [](const pc::Options& o) { return o.headless; }},
        {{"--"}, [](const pc::Options& o) { return !o.headless && !o.help; }},
        {{"--script", "a b.txt"}, [](const pc::Options& o) { return o.scriptPath == "a b.txt"; }},
        {{"--script=s.txt"}, [](const pc::Options& o) { return o.scriptPath == "s.txt"; }},
        {{"--limit", "2.5"}, [](const pc::Options& o) { return o.limitS == 2.5; }},
        {{"--limit=0"}, [](const pc::Options& o) { return o.limitS == 0; }},
        {{"--limit=.5"}, [](const pc::Options& o) { return o.limitS == 0.5; }},
        {{"--limit=1e1"}, [](const pc::Options& o) { return o.limitS == 10; }},
        {{"--speed", "0"}, [](const pc::Options& o) { return o.speed == 0.0; }},
        {{"--speed=1.5"}, [](const pc::Options& o) { return o.speed == 1.5; }},
        {{"--scale", "3"}, [](const pc::Options& o) { return o.scale == 3; }},
        {{"--scaling", "sharp"},
         [](const pc::Options& o) { return o.scaling == pc::Scaling::sharp; }},
        {{"--scaling=fill"}, [](const pc::Options& o) { return o.scaling == pc::Scaling::fill; }},
        {{"--mic=noise.raw"}, [](const pc::Options& o) { return o.micPath == "noise.raw"; }},
        {{"--limit=1e9"}, [](const pc::Options& o) { return o.limitS == 1e9; }},
        {{"--speed=0.01"}, [](const pc::Options& o) { return o.speed == 0.01; }},
        {{"--speed=100"}, [](const pc::Options& o) { return o.speed == 100.0; }},
        {{"--clock", "2026-12-22 10:00:00"},
         [](const pc::Options& o) {
             // An empty optional is unequal to any number, so a clock that was not taken fails the
             // case.
             return o.clockEpochSeconds == localEpoch(2026, 12, 22, 10, 0, 0);
         }},
        {{"--clock=2024-02-29 23:59:59"},
         [](const pc::Options& o) {
             // 2024 is a leap year, so 29 February is a real date; ClearErrors has the same day in
             // 2025 refused.
             return o.clockEpochSeconds == localEpoch(2024, 2, 29, 23, 59, 59);
         }},
        {{"--headless", "--script", "x", "--limit", "1"},
         [](const pc::Options& o) { return o.headless && o.scriptPath == "x" && o.limitS == 1; }},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parsed(c.arguments, error);
        // An ASSERT and not an EXPECT, because the next line dereferences the result; the first
        // refused case ends the test.
        ASSERT_TRUE(options.has_value()) << c.arguments[0] << ": " << error;
        EXPECT_TRUE(c.holds(*options)) << c.arguments[0];
    }
}

// Every case must be refused with a message that begins as given. A bare `--` ends the options, so
// `--headless` after it is reported as an unexpected argument and not as an option.
TEST(Options, ClearErrors)
{
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-v"}, "unknown option '-v'"},
        {{"-h=1"}, "option '-h' takes no value"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--headless"}, "unexpected argument '--headless'"},
        {{"--", "file.txt"}, "unexpected argument 'file.txt'"},
        {{"file.txt"}, "unexpected argument 'file.txt'"},
        {{"--script"}, "option '--script' needs a value"},
        {{"--script="}, "option '--script' needs a file name"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--attach", "/tmp/s"}, "unknown option '--attach'"},
        {{"--limit", "-1"}, "option '--limit' needs a number of seconds from 0 to 1000000000"},
        {{"--limit", "1e11"}, "option '--limit' needs a number of seconds from 0 to 1000000000"},
        {{"--limit=inf"}, "option '--limit' needs a number of seconds from 0 to 1000000000"},
        {{"--speed", "fast"}, "option '--speed' needs 0 or a number from 0.01 to 100, not 'fast'"},
        {{"--speed=nan"}, "option '--speed' needs 0 or a number from 0.01 to 100, not 'nan'"},
        {{"--speed=-1"}, "option '--speed' needs 0 or a number from 0.01 to 100"},
        {{"--speed=1e-300"}, "option '--speed' needs 0 or a number from 0.01 to 100"},
        {{"--speed=1e300"}, "option '--speed' needs 0 or a number from 0.01 to 100"},
        // Only plain decimal numbers, whatever the standard library's parser would take.
        {{"--speed= 1"}, "option '--speed' needs 0 or a number"},
        {{"--speed=+1"}, "option '--speed' needs 0 or a number"},
        {{"--speed=0x10"}, "option '--speed' needs 0 or a number"},
        {{"--limit=1e"}, "option '--limit' needs a number of seconds"},
        {{"--limit=2s"}, "option '--limit' needs a number of seconds"},
        {{"--scale", "0"}, "option '--scale' needs a whole number from 1 to 16, not '0'"},
        {{"--scale=2.5"}, "option '--scale' needs a whole number from 1 to 16, not '2.5'"},
        {{"--scaling", "Sharp"}, "option '--scaling' needs sharp or fill, not 'Sharp'"},
        {{"--scaling="}, "option '--scaling' needs sharp or fill, not ''"},
        {{"--clock", "2026-13-01 00:00:00"}, "option '--clock' needs a date and time"},
        {{"--clock", "2025-02-29 10:00:00"}, "option '--clock' needs a date and time"},
        {{"--clock", "2026-12-22 24:00:00"}, "option '--clock' needs a date and time"},
        {{"--clock", "2026-12-22"}, "option '--clock' needs a date and time"},
        {{"--clock", "2026-12-22 10:00:00 x"}, "option '--clock' needs a date and time"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parsed(c.arguments, error).has_value()) << c.arguments[0];
        // rfind from position 0 can match only at the very start, so it gives 0 when the message
        // begins with the expected text and npos otherwise. Cases may therefore stop early:
        // `--speed= 1` gives only the start of the range message and leaves out how the value is
        // quoted.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.arguments[0] << " -> " << error;
    }
}

// Only the presence of each part is checked, so text around the parts and their order may change.
// The part with `also Escape` also fixes a line break and the indent after it, so rewrapping that
// line of the help fails here. As the check is an EXPECT, one run names every part that is
// missing.
TEST(Options, HelpDocumentsOptionsScriptMicFormatAndWindowKeys)
{
    const std::string help = pc::optionsHelp({"TX30.EXE", "Tolvex 3.0"});
    for (const char* part :
         {"Usage: TX30.EXE",
          "--headless",
          "--script FILE",
          "--limit S",
          "--speed X",
          "--scale N",
          "--fullscreen",
          "--scaling sharp|fill",
          "--mic FILE",
          "--clock",
          "-h, --help",
          "-V, --version",
          "key NAME",
          "type TEXT",
          "mouse X Y",
          "wait N",
          "shot FILE.png",
          "dump FILE",
          "raw unsigned 8-bit mono at 8000 Hz",
          "also Escape,\n                      Return, PageUp, PageDown, Insert, Delete)",
          "F12",
          "Ctrl+F12",
          "Alt+Enter",
          "Shift+Insert"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
