// Program entry shared by both programs: options, a fresh PC, the backend, the run, and the
// shutdown in order however the run ended: the backend is taken out first (a stopped backend
// is never called again), then the files are closed, then the backend shuts down.
#include "platform/program.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/backend/journal/run_files.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/backend/journal/run_start.h"
#include "platform/backend/record/recording.h"
#include "platform/backend/script.h"
#include "platform/backend/script_player.h"
#include "platform/backend/stop_request.h"
#include "platform/base/failure.h"
#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/devices/sound.h"
#include "platform/dos/command.h"
#include "platform/files/files.h"
#include "platform/files/program_dir.h"
#include "platform/machine.h"
#ifdef TX30_HAVE_WINDOW
#include "platform/backend/window/window.h"
#endif
#ifdef TX30_HAVE_BROWSER
#include "platform/backend/browser/browser.h"
#endif

namespace pc {
namespace {

constexpr int usageStatus = 2;
constexpr int failureStatus = 1;

std::optional<std::vector<ScriptEvent>> readScript(const std::string& path, std::string& error)
{
    if (path.empty())
        return std::vector<ScriptEvent>{};
    return readScriptFile(path, error);
}

std::unique_ptr<Backend> makeHeadless(const Options& options, const ProgramInfo& info,
                                      std::vector<ScriptEvent> events)
{
    auto headless = std::make_unique<HeadlessBackend>(std::move(events), options.limitS);
    headless->setSpeed(options.speed.value_or(0));
    headless->setMessageName(nameInMessages(info));
    return headless;
}

std::unique_ptr<Backend> makeBackend(const Options& options, const ProgramInfo& info,
                                     std::vector<ScriptEvent> events)
{
    if (options.headless)
        return makeHeadless(options, info, std::move(events));
#if defined(TX30_HAVE_BROWSER)
    return makeBrowserBackend(options, info, std::move(events));
#elif defined(TX30_HAVE_WINDOW)
    try {
        return makeWindowBackend(options, info, events);
    } catch (const Failure& failure) {
        std::cerr << nameInMessages(info) << ": no window (" << failure.what()
                  << (failure.detail.empty() ? "" : ": " + failure.detail)
                  << "); running headless\n";
    }
#else
    std::cerr << nameInMessages(info) << ": built without a window; running headless\n";
#endif
    return makeHeadless(options, info, std::move(events));
}

void reportFailure(const ProgramInfo& info, const std::string& message, const std::string& detail)
{
    std::cerr << nameInMessages(info) << ": " << message << (detail.empty() ? "" : ": " + detail)
              << "\n";
}

// Runs the entry on the installed backend; returns the exit status however it ended.
int runEntry(Backend& backend, const ProgramInfo& info, void (*entry)())
{
    try {
        installBackend(&backend);
        entry();
        return 0;
    } catch (const ProgramEnd& end) {
        if (!end.failureMessage.empty())
            reportFailure(info, end.failureMessage, end.failureDetail);
        return end.status;
    } catch (const ProgramStopped& stop) {
        if (!stop.message.empty())
            reportFailure(info, stop.message, {});
        return stop.status;
    } catch (const Failure& failure) {
        reportFailure(info, failure.what(), failure.detail);
    } catch (const std::exception& error) {
        reportFailure(info, error.what(), {});
    }
    return failureStatus;
}

void shutDown(std::unique_ptr<Backend> backend, const ProgramInfo& info)
{
    // A program that ended has closed its files; after a stop or a failure whatever is still
    // open is unfinished and keeps its old content. The backend goes out first all the same:
    // nothing here may reach a backend that stops the run again.
    installBackend(nullptr);
    dropAllFiles();
    stopRunJournal();
    stopWatchingRunFiles();
    try {
        backend->shutdown();
    } catch (const Failure& failure) {
        reportFailure(info, failure.what(), failure.detail);
    }
    // A backend ends its recording itself; this one ends what one left running.
    if (const std::string failure = stopRecording(nowNs()); !failure.empty())
        reportFailure(info, "recording stopped", failure);
}

// --dir: the program runs in its own directory, laid out first; files named on the command
// line still mean those of the directory it was started from.
void enterProgramDirectory(Options& options, const ProgramInfo& info)
{
    if (options.programDir.empty())
        return;
    options.scriptPath = absoluteFromHere(options.scriptPath);
    options.micPath = absoluteFromHere(options.micPath);
    options.journalPath = absoluteFromHere(options.journalPath);
    options.recordPath = absoluteFromHere(options.recordPath);
    std::vector<std::string> files{info.fileName};
    files.insert(files.end(), info.programFiles.begin(), info.programFiles.end());
    layOutProgramDirectory(options.programDir, runningProgramDirectory(), files);
    std::error_code error;
    std::filesystem::current_path(options.programDir, error);
    if (error)
        throw Failure("Path not found", options.programDir);
}

// --help and --version: a text that could not be written (standard output closed, a full
// disk) is a failure, said as command-line tools say it.
int printOnStandardOutput(const ProgramInfo& info, const std::string& text)
{
    errno = 0;
    std::cout << text << std::flush;
    if (std::cout)
        return 0;
    const int error = errno;
    std::cout.clear();
    reportFailure(info, "write error", error != 0 ? std::strerror(error) : "");
    return failureStatus;
}

int showUsageError(const ProgramInfo& info, const std::string& error)
{
    const std::string name = nameInMessages(info);
    std::cerr << name << ": " << error << "\n"
              << "Try '" << name << " --help' for the options.\n";
    return usageStatus;
}

// The name the user ran the program by: what an installed command, a script that runs the
// program from elsewhere, passes on in commandNameVariable, else argv[0]. The variable is
// taken out of the environment so that a program started from this one is named afresh.
std::string commandNameOf(int argc, char** argv, const ProgramInfo& info)
{
    std::string name;
    if (const char* passed = std::getenv(commandNameVariable))
        name = passed;
    unsetenv(commandNameVariable);
    if (name.empty() && argc > 0 && argv[0] != nullptr)
        name = argv[0];
    return name.empty() ? info.fileName : name;
}

// The program's own option among the arguments (up to a "--"), or null.
const ProgramCommand* commandAmong(int argc, char** argv, const ProgramInfo& info)
{
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
        for (const ProgramCommand& command : info.commands) {
            const std::string_view argument = argv[i], option = command.option;
            if (argument == option ||
                argument.substr(0, option.size() + 1) == std::string(option) + "=")
                return &command;
        }
    return nullptr;
}

// What a command gets: the arguments after the program's name but a --dir and its path, which
// the installed commands always give. A command's files, named on the command line, are those
// of the directory it was started from.
std::vector<std::string> commandArguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    bool namesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        namesOnly = namesOnly || argument == "--";
        if (!namesOnly && argument == "--dir" && i + 1 < argc)
            ++i;
        else if (namesOnly || argument.substr(0, 6) != "--dir=")
            arguments.emplace_back(argument);
    }
    return arguments;
}

// A command runs on a fresh PC with no backend: it may use the PC's files, never its screen.
int runCommand(const ProgramCommand& command, int argc, char** argv, const ProgramInfo& info)
{
    resetMachine();
    try {
        return command.run(commandArguments(argc, argv));
    } catch (const UsageError& error) {
        return showUsageError(info, error.what());
    } catch (const Failure& failure) {
        reportFailure(info, failure.what(), failure.detail);
    } catch (const std::exception& error) {
        reportFailure(info, error.what(), {});
    }
    dropAllFiles();
    return failureStatus;
}

} // namespace

int runProgram(int argc, char** argv, const ProgramInfo& program, void (*entry)())
{
    ProgramInfo info = program;
    info.commandName = commandNameOf(argc, argv, program);
    if (const ProgramCommand* command = commandAmong(argc, argv, info))
        return runCommand(*command, argc, argv, info);
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options)
        return showUsageError(info, error);
    if (options->help)
        return printOnStandardOutput(info, optionsHelp(info));
    if (options->version)
        return printOnStandardOutput(info,
                                     std::string(info.title) + " (" + info.commandName + ")\n");
    try {
        enterProgramDirectory(*options, info);
    } catch (const Failure& failure) {
        reportFailure(info, std::string("--dir: ") + failure.what(), failure.detail);
        return failureStatus;
    }
    auto events = readScript(options->scriptPath, error);
    if (!events)
        return showUsageError(info, error);
    resetMachine();
    clearStopRequest();
    stopOnTerminationSignals();
    setRunningProgram({info.fileName, info.title});
    if (options->clockEpochSeconds)
        useFixedTimeOfDay(*options->clockEpochSeconds);
    try {
        if (!options->micPath.empty())
            useSampleFile(options->micPath);
    } catch (const Failure& failure) {
        return showUsageError(info, "--mic " + options->micPath + ": " + failure.what());
    }
    setRecordingSize(info.recordingWidthPx, info.recordingHeightPx);
    if (!options->recordPath.empty()) {
        try {
            startRecording(absoluteFromHere(options->recordPath)); // as its messages name it
        } catch (const Failure& failure) {
            return showUsageError(info, "--record: cannot write " + failure.detail);
        }
    }
    prepareJournals(*options, info, !options->headless);
    auto backend = makeBackend(*options, info, std::move(*events));
    const int status = runEntry(*backend, info, entry);
    shutDown(std::move(backend), info);
    return status;
}

} // namespace pc
