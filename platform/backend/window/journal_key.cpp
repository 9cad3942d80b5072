// The window's journal key: the run so far, and on until the key again, into a script beside
// the screenshots (tx30-YYYYmmdd-HHMMSS.txt), which --script replays.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/backend/journal/run_journal.h"
#include "platform/backend/window/window_backend.h"

namespace pc {
namespace {

// Finds a name no file has yet, so a second journal within the same second does not overwrite the
// first: after stem.txt come stem-2.txt, stem-3.txt and so on.
std::string freeJournalName(const std::string& prefix)
{
    const std::string shot = screenshotName(prefix, static_cast<std::int64_t>(std::time(nullptr)));
    // Drops the four characters of the screenshot's extension, dot included, to keep only the
    // prefix and time.
    const std::string stem = shot.substr(0, shot.size() - 4);
    std::string candidate = stem + ".txt";
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = stem + "-" + std::to_string(n) + ".txt";
    return candidate;
}

std::string absolutePath(const std::string& name)
{
    // With an error code the call reports failure instead of throwing; the name as given then
    // serves as the path.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.string();
}

// Messages on stderr give the full path, while the title has room only for the name and the
// outcome.
void startJournal(WindowState& state)
{
    const std::string name = freeJournalName(state.shotPrefix);
    const std::string path = absolutePath(name);
    std::string error;
    if (!openJournal(JournalSlot::key, path, error)) {
        std::cerr << state.processName << ": journal not started in " << path << ": " << error
                  << "\n";
        showTitleNotice(state, state.view.title + " - " + name + ": " + error);
        return;
    }
    std::cerr << state.processName << ": journal started in " << path << "\n";
    showTitleNotice(state, state.view.title + " - journal " + name);
}

void endJournal(WindowState& state)
{
    // Taken before the journal is closed, as both messages below need it.
    const std::string path = journalPath(JournalSlot::key);
    const std::string name = std::filesystem::path(path).filename().string();
    std::string error;
    // A false result means the journal did not end whole, so the user is told the reason instead
    // of that it was saved.
    if (!closeJournal(JournalSlot::key, error)) {
        std::cerr << state.processName << ": journal " << path << " ended early: " << error << "\n";
        showTitleNotice(state, state.view.title + " - journal " + name + ": " + error);
        return;
    }
    std::cerr << state.processName << ": journal saved to " << path << "\n";
    showTitleNotice(state, state.view.title + " - journal saved: " + name);
}

} // namespace

void toggleJournal(WindowState& state)
{
    if (!runJournalStarted())
        return; // a run kept without its input (none here): nothing to write
    // The slot itself tells whether the key starts or ends a journal; no second flag is kept that
    // could disagree with it.
    if (journalOpen(JournalSlot::key))
        endJournal(state);
    else
        startJournal(state);
}

void showJournalFailures(WindowState& state)
{
    // Reports a journal that breaks off between key presses. The handler holds a reference to
    // state, so state must outlive every call of it. It is given the path because it is not told
    // the slot.
    setJournalFailed([&state](const std::string& path, const std::string& reason) {
        std::cerr << state.processName << ": journal " << path << ": " << reason
                  << "; the journal ends there\n";
        const std::string name = std::filesystem::path(path).filename().string();
        showTitleNotice(state, state.view.title + " - journal " + name + ": " + reason);
    });
}

} // namespace pc
