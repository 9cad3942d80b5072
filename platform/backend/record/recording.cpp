/*
 * Keeps at most one recording running and joins its three parts: the screen picture, the recorder
 * that makes frames of it, and the file that takes their bytes. Each recordScreen call updates the
 * picture and offers it when the recorder would look at it, then checks for failed writes.
 * Stopping finishes the recorder before closing the file.
 */
#include "platform/backend/record/recording.h"

#include <memory>
#include <optional>

#include "platform/backend/record/gif_file.h"
#include "platform/backend/record/gif_recorder.h"
#include "platform/backend/record/screen_picture.h"
#include "platform/clock/clock.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

struct Recording {
    Recording(const std::string& path, int widthPx, int heightPx)
        : file(path), picture(widthPx, heightPx),
          recorder(widthPx, heightPx,
                   [this](const std::string& bytes) { return file.append(bytes); })
    {
    }
    // The recorder's callback appends to `file` through `this`: `file` must outlive the recorder,
    // hence be declared before it, and a Recording must stay where it was built.
    GifFile file;
    ScreenPicture picture;
    GifRecorder recorder;
};

struct Recordings {
    int widthPx = 640, heightPx = 480;
    std::unique_ptr<Recording> running;
    std::string lastPath;
};
Recordings recordings;

std::string failureOf(const GifFile& file)
{
    return file.path() + ": " + (file.error().empty() ? "cannot write" : file.error());
}

} // namespace

void setRecordingSize(int widthPx, int heightPx)
{
    recordings.widthPx = widthPx;
    recordings.heightPx = heightPx;
}

void startRecording(const std::string& path)
{
    stopRecording(nowNs());
    recordings.running = std::make_unique<Recording>(path, recordings.widthPx, recordings.heightPx);
    recordings.lastPath = path;
}

bool recording()
{
    return recordings.running != nullptr;
}

const std::string& recordingPath()
{
    return recordings.lastPath;
}

std::string recordScreen(std::uint64_t nowNs, bool boundary)
{
    Recording* running = recordings.running.get();
    if (running == nullptr)
        return {};
    // With a frame open since 100 ms, a call at 110 ms without a boundary skips the update, and
    // one at 120 ms is taken.
    if (running->recorder.takesOfferAt(nowNs, boundary)) {
        const bool changed = running->picture.update(screen(), mouseState(), nowNs);
        running->recorder.offer(nowNs, running->picture, changed, boundary);
    }
    if (!running->recorder.failed())
        return {};
    // Taken before the reset, which destroys the file holding the error.
    std::string failure = failureOf(running->file);
    recordings.running.reset();
    return failure;
}

std::string stopRecording(std::uint64_t nowNs)
{
    std::unique_ptr<Recording> running = std::move(recordings.running);
    if (running == nullptr)
        return {};
    running->recorder.finish(nowNs);
    if (!running->recorder.failed() && running->file.close())
        return {};
    // After a failed write the condition above never reached its close.
    running->file.close();
    return failureOf(running->file);
}

} // namespace pc
