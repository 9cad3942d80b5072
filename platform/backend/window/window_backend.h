#pragma once
// The window backend's state and the steps of one deadline, shared by its files:
//   window.cpp   the deadline: script, frame, pacing, events; start and shutdown
//   events.cpp   SDL events: keys, text, pointer, window changes, closing
//   shot.cpp     the screenshot key, and the notices in the title
//   record.cpp   the recording key, and the frames of a recording
//   clipboard.cpp  pasting and copying the screen's text
//   journal_key.cpp  the journal key, and the notices of a journal that failed
//   wait.cpp     the wait between refreshes, which a host event ends
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/frames/changed_area.h"
#include "platform/backend/pacer.h"
#include "platform/backend/quiet_wait.h"
#include "platform/backend/script_player.h"
#include "platform/backend/window/keys.h"
#include "platform/backend/window/mic.h"
#include "platform/backend/window/view/view.h"
#include "platform/backend/window/wait.h"

#include "platform/backend/frames/render.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

struct WindowState {
    explicit WindowState(ScriptPlayer script) : script(std::move(script)) {}
    View view;
    HostEventWait hostWait;
    int refreshesSincePump = 0;
    QuietPacing quietPacing;
    std::int64_t lastHostEventWallNs = 0; // the last SDL event taken
    Pacer pacer;
    std::unique_ptr<Microphone> microphone; // null when the samples come from elsewhere
    KeyTranslator keys;
    ScriptPlayer script;
    std::string shotPrefix;          // "tx30" while TX30.EXE runs, "drawlet3" in the editor
    std::string processName;         // "tx30": the name the process was run by, for stderr
    unsigned seenProgramChanges = 0; // of runningProgramChanges(), to follow the program
    unsigned seenMouseResets = 0;    // of mouseResets(), to put the driver where the host is
    bool started = false;
    bool closed = false;
    // What the window shows now, to present only when something changed.
    Frame frame;
    ShownPicture shown;
    bool presentWanted = true;
    std::int64_t lastPresentWallNs = 0;
    // The host pointer, in window coordinates, and its buttons.
    int pointerXPx = -1, pointerYPx = -1, pointerButtons = 0;
    bool pointerMoved = false;
    std::int64_t titleResetWallNs = 0; // the title names a saved screenshot until then
    unsigned capturesRecorded = 0;     // the script's captures a recording has begun frames at
};

// Handles every waiting SDL event; throws ProgramStopped{0} when the window is closed.
void pumpWindowEvents(WindowState& state);
// F12: the screen as a PNG in the current directory, named after the program and the time;
// its path is printed on stderr and shown in the title for a moment.
void saveScreenshot(WindowState& state);
// Shift+F12: starts recording an animated GIF in the current directory, named as the
// screenshots are, or stops the recording that runs; the title and stderr say so.
void toggleRecording(WindowState& state);
// What the window shows at virtual `nowNs`, to the recording that runs (--record, Shift+F12).
void recordFrame(WindowState& state, std::uint64_t nowNs);
// The program is ending: the recording that runs is ended, its path said on stderr.
void endRecording(WindowState& state);
// A name for a screenshot or a recording (EXTENSION ".png", ".gif") that no file has yet:
// tx30-YYYYmmdd-HHMMSS.png, then -2, -3, ... within one second.
std::string freeCaptureName(const std::string& prefix, const std::string& extension);
// The title and the screenshots' names follow the program that runs now (the editor while it
// runs inside the shell).
void followRunningProgram(WindowState& state);
// The title shows `notice` for a few seconds, then the program's title again.
void showTitleNotice(WindowState& state, const std::string& notice);
// Shift+Insert: the host clipboard's text typed as keys; the middle button: the primary
// selection's. Both only while typed text is read (a prompt, a host command), else nothing.
void typeClipboard();
void typePrimarySelection();
// Ctrl+Insert: the text screen onto the host clipboard; in a graphics mode a notice that F12
// saves the picture.
void copyScreenText(WindowState& state);
// Alt+F12 (and Shift+F11): starts a journal of the run from its start, in the current
// directory beside the screenshots, or ends the open one; the path on stderr, a notice in the
// title.
void toggleJournal(WindowState& state);
// A journal whose write fails ends with a notice in the title as well as on stderr.
void showJournalFailures(WindowState& state);
// tx30-YYYYmmdd-HHMMSS.png
std::string screenshotName(const std::string& prefix, std::int64_t epochSeconds);

} // namespace pc
