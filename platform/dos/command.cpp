// The command processor: decides what a command line names and runs it. The caller's
// display mode is given back when the command has changed it, so the caller only repaints.
#include "platform/dos/command.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/base/ascii_case.h"
#include "platform/base/blanks.h"
#include "platform/base/failure.h"
#include "platform/devices/input_record.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/terminal/terminal.h"
#include "platform/text/output.h"

namespace pc {
namespace {

struct SuiteProgram {
    std::string fileName; // upper case, with ".EXE"
    ProgramEntry entry;
    std::string title;
};

struct CommandProcessor {
    std::vector<SuiteProgram> suitePrograms;
    RunningProgram running;
    unsigned runningChanges = 0;
};
CommandProcessor processor;

struct DisplayMode {
    int mode;
    int textRows;
};

DisplayMode currentDisplayMode()
{
    return {screen().mode, screen().textRows};
}

void restoreDisplayMode(const DisplayMode& caller)
{
    if (screen().mode == caller.mode && screen().textRows == caller.textRows)
        return;
    setMode(caller.mode);
    if (caller.mode == 0)
        setTextSize(80, caller.textRows);
}

// `name`: the command line as the processor compares it, trimmed and in upper case.
const SuiteProgram* suiteProgramNamed(std::string name)
{
    if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0)
        name = name.substr(2);
    for (const auto& program : processor.suitePrograms) {
        const std::string bare = program.fileName.substr(0, program.fileName.size() - 4);
        if (name == program.fileName || name == bare)
            return &program;
    }
    return nullptr;
}

bool programFilePresent(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(hostPath(fileName, false), error);
}

// A message of the processor's own on the text screen, read before the caller repaints.
void reportOnTextScreen(const std::string& message)
{
    if (screen().mode != 0) {
        setMode(0);
        setTextSize(80, 50);
    }
    setTextColour(7);
    print(message);
    print("Press any key to continue...");
    waitForKey();
}

void resetMouseDriver()
{
    MouseRegisters regs;
    regs.ax = 0;
    callMouseDriver(regs);
}

// As the PC answers a line that names no program it can find.
int refuseCommand()
{
    reportOnTextScreen("Bad command or file name");
    return 1;
}

// The suite program is the running program until it ends, however it ends.
class RunningInPlace {
  public:
    explicit RunningInPlace(const SuiteProgram& program) : caller_(runningProgram())
    {
        setRunningProgram(
            {program.fileName, program.title.empty() ? program.fileName : program.title});
    }
    ~RunningInPlace() { setRunningProgram(caller_); }
    RunningInPlace(const RunningInPlace&) = delete;
    RunningInPlace& operator=(const RunningInPlace&) = delete;

  private:
    RunningProgram caller_;
};

int reportProgramFailure(const SuiteProgram& program, const std::string& message,
                         const std::string& detail)
{
    dropAllFiles();
    std::string report = program.fileName + ": " + message;
    if (!detail.empty())
        report += ": " + detail;
    reportOnTextScreen(report);
    return 1;
}

int runSuiteProgram(const SuiteProgram& program)
{
    if (!programFilePresent(program.fileName))
        return refuseCommand();
    RunningInPlace running(program);
    int status = 0;
    try {
        program.entry();
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const Failure& failure) {
        status = reportProgramFailure(program, failure.what(), failure.detail);
    } catch (const std::exception& error) {
        // Whatever else went wrong inside (memory that ran out) ends that program alone.
        status = reportProgramFailure(program, error.what(), {});
    }
    resetMouseDriver();
    return status;
}

bool foundOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

int runTextEditor()
{
    const std::string editor = textEditorCommand();
    if (editor.empty()) {
        reportOnTextScreen("NOTEPAD.EXE: no text editor found; set VISUAL or EDITOR.");
        return 1;
    }
    return runInTerminal(editor);
}

} // namespace

void registerSuiteProgram(const std::string& fileName, ProgramEntry entry, const std::string& title)
{
    const std::string name = upperCase(fileName);
    for (auto& program : processor.suitePrograms) {
        if (program.fileName == name) {
            program.entry = entry;
            if (!title.empty())
                program.title = title;
            return;
        }
    }
    processor.suitePrograms.push_back({name, entry, title});
}

const RunningProgram& runningProgram()
{
    return processor.running;
}

unsigned runningProgramChanges()
{
    return processor.runningChanges;
}

void setRunningProgram(const RunningProgram& program)
{
    processor.running = program;
    ++processor.runningChanges;
}

std::string textEditorCommand()
{
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    for (const char* editor : {"nano", "vim", "vi", "mcedit", "micro", "ne", "joe"}) {
        if (foundOnPath(editor))
            return editor;
    }
    return {};
}

int runCommand(const std::string& line)
{
    if (line.size() > maxCommandLineChars)
        throw Failure("Illegal function call", "command line longer than 124 characters");
    const DisplayMode caller = currentDisplayMode();
    const std::string name = upperCase(std::string(withoutOuterBlanks(line)));
    int status = 0;
    if (const SuiteProgram* program = suiteProgramNamed(name))
        status = runSuiteProgram(*program);
    else if (!terminalAvailable()) // no host programs to run, NOTEPAD.EXE included
        status = refuseCommand();
    else {
        // What a host program shows, and how long it takes, is the host's: a replay of the
        // same keys may see other screens from here on.
        noteHostDecides("the host command '" + line + "', whose output is the host's");
        status = name == "NOTEPAD.EXE" || name == "NOTEPAD"
                     ? runTextEditor()
                     : runInTerminal(name.empty() ? std::string() : line);
    }
    restoreDisplayMode(caller);
    return status;
}

} // namespace pc
