/*
 * Turns input events into script text for up to two open files and, with keepRun, for a copy of
 * the run in memory. Recorder calls, file readings and screenshots all go through take(), which
 * gives the entry to each text writer separately, as each holds its own unfinished lines. A
 * journal opened mid-run starts with the kept text and a copy of its writer, so it goes on as if
 * it had been open from the start. The state is one global: starting resets it and installs the
 * recorder, and stopping closes the files before taking the recorder out.
 */
#include "platform/backend/journal/run_journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/journal/journal_text.h"
#include "platform/backend/journal/run_files.h"
#include "platform/clock/clock.h"
#include "platform/devices/input_record.h"

namespace pc {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct OpenJournal {
    std::unique_ptr<std::FILE, CloseFile> file;
    std::string path;
    JournalText text;
    // The length a failed write is cut back to; it grows only once fflush has succeeded.
    long wholeBytes = 0; // what reached the file in whole lines
};

struct Journal {
    JournalStart start;
    // The run from its start as script text, kept when start.keepRun: a few bytes a key or
    // mouse change, as merged as a journal's own lines.
    std::string runText;
    JournalText runWriter;
    std::optional<OpenJournal> open[2]; // by JournalSlot
    JournalFailed failed;
};
Journal journal;

std::optional<OpenJournal>& slotOf(JournalSlot slot)
{
    return journal.open[slot == JournalSlot::option ? 0 : 1];
}

std::string headerText()
{
    std::string text = "# The input of a run of " + journal.start.program +
                       ", as a script that replays it (--script)\n";
    text += "#! journal " + journal.start.program + "\n";
    if (!journal.start.clock.empty())
        text += "#! clock " + journal.start.clock + "\n";
    if (!journal.start.micPath.empty())
        text += "#! mic " + journal.start.micPath + "\n";
    return text;
}

// Callers set errno to 0 before the operation, as a short write need not set it and an old value
// would name the wrong reason.
std::string lastErrorText()
{
    return errno != 0 ? std::strerror(errno) : "write error";
}

void reportFailure(const std::string& path, const std::string& reason)
{
    if (journal.failed)
        journal.failed(path, reason);
    else
        std::cerr << journal.start.processName << ": journal " << path << ": " << reason
                  << "; the journal ends there\n";
}

// False when the write failed; the journal is then closed with the whole lines that reached
// the file before, so that it still replays up to there.
bool writeOut(std::optional<OpenJournal>& slot, const std::string& text)
{
    // An entry that was only held back for merging gives no text, so nothing is written yet.
    if (text.empty())
        return true;
    OpenJournal& open = *slot;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), open.file.get()) == text.size() &&
        std::fflush(open.file.get()) == 0) {
        open.wholeBytes += static_cast<long>(text.size());
        return true;
    }
    // The reason is read first, as closing may change errno, and path and length are copied
    // because the reset destroys them. The file must be closed before it is cut, since closing may
    // still push out buffered bytes. By the time the failure is reported the slot is already
    // empty.
    const std::string reason = lastErrorText();
    const std::string path = open.path;
    const long wholeBytes = open.wholeBytes;
    slot.reset();
    // Cutting a file shorter needs no room; a device such as /dev/full has no length to cut.
    (void)truncate(path.c_str(), wholeBytes);
    reportFailure(path, reason);
    return false;
}

void take(const JournalEntry& entry)
{
    // Without keepRun the run's writer is never fed and stays at moment 0 with no text.
    if (journal.start.keepRun)
        journal.runText += journal.runWriter.add(entry);
    // A failed write empties its own slot only; the other journal still gets the entry.
    for (std::optional<OpenJournal>& slot : journal.open)
        if (slot)
            writeOut(slot, slot->text.add(entry));
}

class Recorder : public InputRecorder {
  public:
    void keyQueued(std::uint64_t atNs, const std::string& key) override
    {
        take({JournalEntry::Kind::key, atNs, key, 0, 0, 0, {}});
    }
    void keysPasted(std::uint64_t atNs, const std::vector<std::string>& keys) override
    {
        // The keys share one moment, so printable ones merge into a single paste line.
        for (const std::string& key : keys)
            take({JournalEntry::Kind::paste, atNs, key, 0, 0, 0, {}});
    }
    void mouseChanged(std::uint64_t atNs, int xPx, int yPx, int buttons) override
    {
        take({JournalEntry::Kind::mouse, atNs, {}, xPx, yPx, buttons, {}});
    }
    void hostDecides(std::uint64_t atNs, const std::string& what) override
    {
        take({JournalEntry::Kind::hostDecides, atNs, {}, 0, 0, 0, what});
    }
};
Recorder recorder;

void noteFileReading(const ScriptFileState& state)
{
    take({JournalEntry::Kind::fileRead, nowNs(), {}, 0, 0, 0, fileStateText(state)});
}

} // namespace

void startRunJournal(const JournalStart& start)
{
    journal.start = start;
    journal.runText.clear();
    journal.runWriter = JournalText{};
    // This closes files still open without their last held lines; closeJournal is what writes
    // those.
    for (std::optional<OpenJournal>& slot : journal.open)
        slot.reset();
    installInputRecorder(&recorder);
    watchRunFiles({noteFileReading, start.expected, start.processName});
}

void stopRunJournal()
{
    for (const JournalSlot slot : {JournalSlot::option, JournalSlot::key}) {
        std::string error;
        // Copied, because closing empties the slot and the path is needed afterwards for the
        // report.
        const std::string path = journalPath(slot);
        if (!closeJournal(slot, error))
            reportFailure(path, error);
    }
    stopWatchingRunFiles();
    installInputRecorder(nullptr);
    journal.runText.clear();
    journal.runText.shrink_to_fit();
    // Cleared last, so that failures in the loop above still reach it.
    journal.failed = nullptr;
}

bool runJournalStarted()
{
    return inputRecorder() == &recorder;
}

void noteScreenshot(const std::string& name)
{
    if (runJournalStarted())
        take({JournalEntry::Kind::shot, nowNs(), {}, 0, 0, 0, name});
}

bool openJournal(JournalSlot slot, const std::string& path, std::string& error)
{
    std::optional<OpenJournal>& open = slotOf(slot);
    // A journal still open in this slot is dropped here without its ending, so close it first if
    // that matters.
    open.reset();
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = lastErrorText();
        return false;
    }
    open.emplace();
    open->file.reset(file);
    open->path = path;
    // It goes on from where the kept run stands, lines still open included.
    open->text = journal.runWriter;
    if (writeOut(open, headerText() + journal.runText))
        return true;
    // The precise reason has already gone out through the failure report, and the slot is empty
    // again.
    error = "the journal ended at once";
    return false;
}

bool closeJournal(JournalSlot slot, std::string& error)
{
    std::optional<OpenJournal>& open = slotOf(slot);
    if (!open)
        return true;
    const std::string rest = open->text.finish(nowNs()) + "# the journal ends here\n";
    // The failure of this last write is the caller's to report.
    const JournalFailed report = std::move(journal.failed);
    journal.failed = [&error](const std::string&, const std::string& reason) { error = reason; };
    bool written = writeOut(open, rest);
    journal.failed = report;
    if (!written)
        return false;
    errno = 0;
    // Closed by hand to see whether it worked; release() leaves the reset below nothing to close.
    written = std::fclose(open->file.release()) == 0;
    if (!written)
        error = lastErrorText();
    open.reset();
    return written;
}

bool journalOpen(JournalSlot slot)
{
    return slotOf(slot).has_value();
}

const std::string& journalPath(JournalSlot slot)
{
    // Static, so the returned reference stays valid. That of an open journal lasts only until its
    // slot is closed.
    static const std::string none;
    const std::optional<OpenJournal>& open = slotOf(slot);
    return open ? open->path : none;
}

void setJournalFailed(JournalFailed report)
{
    journal.failed = std::move(report);
}

std::string journalOfRunSoFar()
{
    // Finishing a copy leaves the run's own writer with its held lines, so the recording goes on
    // undisturbed.
    JournalText rest = journal.runWriter;
    return headerText() + journal.runText + rest.finish(nowNs());
}

} // namespace pc
