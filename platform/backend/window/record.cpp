// Recording in the window: Shift+F12 starts and stops a GIF in the current directory, and the
// recording that runs (that key's, or --record's) takes a frame whenever the window presents.
// A recording whose write fails ends there with a notice; the program goes on.
#include <filesystem>
#include <iostream>

#include "platform/backend/record/recording.h"
#include "platform/backend/window/window_backend.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"

namespace pc {
namespace {

std::string absolutePath(const std::string& name)
{
    std::error_code error;
    return std::filesystem::absolute(name, error).string();
}

std::string fileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

void tellFailure(WindowState& state, const std::string& failure)
{
    showTitleNotice(state, state.view.title + " - recording stopped: " + failure);
    std::cerr << state.processName << ": recording stopped: " << failure << "\n";
}

void startRecordingByKey(WindowState& state)
{
    const std::string name = freeCaptureName(state.shotPrefix, ".gif");
    const std::string path = absolutePath(name);
    try {
        startRecording(path);
    } catch (const Failure& failure) {
        showTitleNotice(state, state.view.title + " - " + name + ": " + failure.what());
        std::cerr << state.processName << ": recording not started: " << failure.detail << "\n";
        return;
    }
    state.capturesRecorded = state.script.capturesTaken();
    recordFrame(state, nowNs());
    showTitleNotice(state, state.view.title + " - recording " + name);
    std::cerr << state.processName << ": recording to " << path << "\n";
}

// True when the whole recording is in its file.
bool stopRecordingAndTell(WindowState& state)
{
    const std::string path = recordingPath();
    const std::string failure = stopRecording(nowNs());
    if (!failure.empty()) {
        tellFailure(state, failure);
        return false;
    }
    std::cerr << state.processName << ": recording saved to " << path << "\n";
    return true;
}

} // namespace

void toggleRecording(WindowState& state)
{
    if (!recording()) {
        startRecordingByKey(state);
        return;
    }
    const std::string name = fileNameOf(recordingPath());
    if (stopRecordingAndTell(state))
        showTitleNotice(state, state.view.title + " - " + name);
}

void recordFrame(WindowState& state, std::uint64_t nowNs)
{
    if (!recording())
        return;
    const bool captured = state.script.capturesTaken() != state.capturesRecorded;
    state.capturesRecorded = state.script.capturesTaken();
    if (const std::string failure = recordScreen(nowNs, captured); !failure.empty())
        tellFailure(state, failure);
}

void endRecording(WindowState& state)
{
    if (recording())
        stopRecordingAndTell(state);
}

} // namespace pc
