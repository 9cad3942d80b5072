/*
 * Ties the recorder, which is asked about the running recording instead of a copy kept here, to
 * the page that shows it and offers its file. A start is told to the page, and an end, whether
 * asked for or forced by a failure, hands over the path with the words of what went wrong.
 */
#include "platform/backend/browser/page_recording.h"

#include "platform/backend/browser/host.h"
#include "platform/backend/record/recording.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"

namespace pc {

void toggleRecordingInPage(PageRecording& state, const ScriptPlayer& script,
                           const std::string& name)
{
    if (recording()) {
        endPageRecording(nowNs());
        return;
    }
    const std::string path = std::string(pageRecordingsDir) + "/" + name;
    try {
        startRecording(path);
    } catch (const Failure& failure) {
        offerRecordingToPage(path, failure.detail);
        return;
    }
    // Captures the script took before this start must not count, or the first recordPageFrame
    // would pass `captured` as true.
    state.capturesSeen = script.capturesTaken();
    tellPageRecordingStarted(path);
    recordScreen(nowNs());
}

void recordPageFrame(PageRecording& state, const ScriptPlayer& script, std::uint64_t nowNs)
{
    if (!recording())
        return;
    const bool captured = script.capturesTaken() != state.capturesSeen;
    state.capturesSeen = script.capturesTaken();
    const std::string path = recordingPath();
    if (const std::string failure = recordScreen(nowNs, captured); !failure.empty())
        offerRecordingToPage(path, failure); // what was written before the failure
}

void endPageRecording(std::uint64_t nowNs)
{
    if (!recording())
        return;
    // The path is asked for while the recording still runs, before stopRecording ends it.
    const std::string path = recordingPath();
    offerRecordingToPage(path, stopRecording(nowNs));
}

void notePageRecordingAtStart()
{
    if (recording())
        tellPageRecordingStarted(recordingPath());
}

} // namespace pc
