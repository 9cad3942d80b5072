/*
 * Saves screenshots under names free in the current directory and shows the outcome in the window
 * title for a while. The running program supplies the file prefix and the lasting title, both kept
 * in WindowState. titleResetWallNs ties the two together: a notice sets it, and while it is not 0
 * a program change leaves the displayed title alone.
 */
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/backend/frames/image.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/backend/window/window_backend.h"
#include "platform/base/ascii_case.h"
#include "platform/base/failure.h"
#include "platform/dos/command.h"

namespace pc {

namespace {
constexpr std::int64_t titleNoticeNs = 3'000'000'000;
} // namespace

std::string screenshotName(const std::string& prefix, std::int64_t epochSeconds)
{
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return prefix + "-" + stamp + ".png";
}

// Two shots within one second get -2, -3, ... rather than overwriting each other.
std::string freeCaptureName(const std::string& prefix, const std::string& extension)
{
    const std::string name = screenshotName(prefix, static_cast<std::int64_t>(std::time(nullptr)));
    // Drops the four characters of ".png" so that another extension, such as ".gif", can follow
    // the stamp.
    const std::string stem = name.substr(0, name.size() - 4);
    std::string candidate = stem + extension;
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = stem + "-" + std::to_string(n) + extension;
    return candidate;
}

void saveScreenshot(WindowState& state)
{
    const std::string name = freeCaptureName(state.shotPrefix, ".png");
    std::string notice;
    // With an error code, a failed path lookup does not throw; the path serves only the messages.
    std::error_code error;
    const std::string path = std::filesystem::absolute(name, error).string();
    try {
        writeShot(name, screen(), mouseState());
        // Reached only when writeShot did not throw, so a failed shot is not noted.
        noteScreenshot(name);
        notice = state.view.title + " - " + name;
        std::cerr << state.processName << ": screenshot saved to " << path << "\n";
    } catch (const Failure& failure) {
        notice = state.view.title + " - " + name + ": " + failure.what();
        std::cerr << state.processName << ": screenshot not saved to " << path << ": "
                  << failure.what() << "\n";
    }
    showTitleNotice(state, notice);
}

void showTitleNotice(WindowState& state, const std::string& notice)
{
    setViewTitle(state.view, notice);
    state.titleResetWallNs = hostWallNs() + titleNoticeNs;
}

void followRunningProgram(WindowState& state)
{
    if (runningProgramChanges() == state.seenProgramChanges)
        return;
    // Stored before the name is checked, so a change to an empty name is handled once and keeps
    // the old prefix and title.
    state.seenProgramChanges = runningProgramChanges();
    const RunningProgram& program = runningProgram();
    if (program.fileName.empty())
        return;
    // Without a dot, find gives npos and the whole name is kept; TX30.EXE becomes tx30.
    state.shotPrefix = lowerCase(program.fileName.substr(0, program.fileName.find('.')));
    state.view.title = program.title;
    if (state.titleResetWallNs == 0) // else the title shows it once the notice is over
        setViewTitle(state.view, state.view.title);
}

} // namespace pc
