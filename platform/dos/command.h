#pragma once
// The command processor behind pc::runCommand (system.h).
//
// A line that names a program of the suite starts that program on the same screen: it runs
// on this very PC (same screen, keyboard, mouse, clock and backend) until it ends, so a
// window shows it in place and a headless script drives it like the caller. Any other line
// runs through /bin/sh in a pseudo-terminal shown in the 80x50 text screen; NOTEPAD.EXE opens
// the user's text editor there.
#include <string>

namespace pc {

using ProgramEntry = void (*)();

// Makes `fileName` ("DRAWLET3.EXE") a program of the suite. A command line naming it, with or
// without ".EXE" and in any case, runs `entry`, provided the program file is in the current
// directory as it would have to be on the PC. `title` ("Drawlet 3.0") names it while it runs.
void registerSuiteProgram(const std::string& fileName, ProgramEntry entry,
                          const std::string& title = {});

// The program the PC runs now: the one the process started, or a program of the suite while
// it runs in its place. A window names its title and its screenshots after it.
struct RunningProgram {
    std::string fileName; // "DRAWLET3.EXE"
    std::string title;    // "Drawlet 3.0"
};
const RunningProgram& runningProgram();
// Changes with every change of the running program, for a backend to notice one.
unsigned runningProgramChanges();
// The program entry's own program, at the start of the run.
void setRunningProgram(const RunningProgram& program);

// The command line that opens a text editor for NOTEPAD.EXE: $VISUAL, else $EDITOR, else the
// first of a few common editors found on PATH; empty when there is none.
std::string textEditorCommand();

constexpr std::size_t maxCommandLineChars = 124;

} // namespace pc
