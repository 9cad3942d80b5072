#pragma once
// The run's journal: the input that entered the PC (devices/input_record.h) and the files it
// started from, written as a script that replays the run. A run with a person at it keeps its
// input from the start, so that a journal opened mid-run still holds the whole run; an open
// journal file is written as the run goes, a line as soon as it is complete. A write that
// fails (a full disk, a folder removed) ends that journal: what was written stays readable,
// the failure is reported, and the run goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/script.h"

namespace pc {

struct JournalStart {
    std::string program;     // "TX30.EXE"
    std::string clock;       // the PC's clock at the start, as --clock takes it
    std::string micPath;     // --mic, or empty
    std::string processName; // begins the messages on stderr
    bool keepRun = false;    // keep the input from the start (for a journal opened later)
    std::vector<ScriptFileState> expected; // a replay's "#! file" lines, compared as read
};

// Installs the recorder and the watch of the files (run_files.h).
void startRunJournal(const JournalStart& start);
// Ends an open journal where the run ends, and takes the recorder out.
void stopRunJournal();
bool runJournalStarted();

// Two journals may be open at once, each on its own: the one --journal names, for the whole
// run, and the one a key starts and stops.
enum class JournalSlot { option, key };

// Opens a journal file and writes the run up to now into it; false (and `error`) when it
// cannot be created or written.
bool openJournal(JournalSlot slot, const std::string& path, std::string& error);
// Writes the rest (up to now) and closes it; false (and `error`) when that last write failed.
bool closeJournal(JournalSlot slot, std::string& error);
bool journalOpen(JournalSlot slot);
const std::string& journalPath(JournalSlot slot);

// Told when a write fails and the journal ends there (default: a line on stderr).
using JournalFailed = std::function<void(const std::string& path, const std::string& reason)>;
void setJournalFailed(JournalFailed report);

// A screenshot the person took, at this moment: the replay takes it again under its name.
void noteScreenshot(const std::string& name);

// The run so far as a script, without any file (the page's download).
std::string journalOfRunSoFar();

} // namespace pc
