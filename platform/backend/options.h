#pragma once
// The platform options of both programs, and what names the program that takes them.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {

// An option of the program's own that does its work at once, without running the program on
// the PC's screen (the editor's picture conversions). When one stands among the arguments, the
// whole command line is its own: it gets every argument after the program's name and returns
// the exit status. A UsageError it throws is said as a bad option is (status 2), a Failure as
// the program's failures are (status 1).
struct ProgramCommand {
    const char* option; // "--to-png"
    int (*run)(const std::vector<std::string>& arguments);
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ProgramInfo {
    const char* fileName; // "TX30.EXE"
    const char* title;    // shown by --version and as the window title
    // The files that make up the program directory besides the program file: copied there by
    // --dir from the directory of the running executable.
    std::vector<std::string> programFiles = {};
    // The name the user ran the program by, which begins the usage line and every message on
    // stdout and stderr (never a screen of the PC); the program entry sets it. Empty: fileName.
    std::string commandName = {};
    std::vector<ProgramCommand> commands = {};
    std::string commandsHelp = {}; // their part of --help, after the platform options
    // The size of its recordings (--record): one size for a whole GIF, which each mode's
    // picture is enlarged into by a whole factor and centred in.
    int recordingWidthPx = 640;
    int recordingHeightPx = 480;
};

// What the messages of the program call it: commandName, else fileName.
std::string nameInMessages(const ProgramInfo& info);

// How the window shows the PC's pixels: each as the same whole number of window pixels
// (sharp), stretched to the largest 4:3 picture (fill), or sharp only in a window at least
// twice the mode's size.
enum class Scaling { byWindowSize, sharp, fill };

struct Options {
    bool headless = false;
    std::string scriptPath;
    double limitS = 10;
    std::optional<double> speed; // default: 1 in a window, 0 headless
    int scale = 0;               // 0: the window picks
    bool fullscreen = false;
    Scaling scaling = Scaling::byWindowSize; // --scaling sharp|fill
    std::string micPath;
    std::string journalPath; // --journal: the run written as a script as it goes
    std::string recordPath;  // --record FILE.gif
    std::string programDir;  // --dir: run there, laid out first
    std::optional<std::int64_t> clockEpochSeconds; // --clock "YYYY-MM-DD hh:mm:ss", local time
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string optionsHelp(const ProgramInfo& info);
// "YYYY-MM-DD hh:mm:ss" in local time as seconds since the epoch; nullopt when it is not a
// real moment. What --clock takes.
std::optional<std::int64_t> localMomentOf(const std::string& text);

} // namespace pc
