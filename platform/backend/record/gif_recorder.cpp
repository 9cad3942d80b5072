#include "platform/backend/record/gif_recorder.h"

#include <algorithm>

namespace pc {
namespace {

constexpr std::uint64_t nsPerCs = 10'000'000;

} // namespace

GifRecorder::GifRecorder(int widthPx, int heightPx, Writer write)
    : writer_(widthPx, heightPx, std::move(write)), encoder_(writer_)
{
}

GifRecorder::~GifRecorder() = default;

void GifRecorder::start(std::uint64_t nowNs, PictureSource& picture)
{
    started_ = true;
    originNs_ = nowNs;
    picture.keepInto(open_.picture);
    open_.startNs = nowNs;
    encoder_.writeHeader(open_.picture.palette);
}

bool GifRecorder::takesOfferAt(std::uint64_t nowNs, bool boundary) const
{
    if (failed() || finished_)
        return false;
    return !started_ ||
           (nowNs >= open_.startNs && (boundary || nowNs - open_.startNs >= minFrameNs));
}

void GifRecorder::offer(std::uint64_t nowNs, const RecordedPicture& picture, bool changed,
                        bool boundary)
{
    CopiedPicture copied(picture);
    offer(nowNs, copied, changed, boundary);
}

void GifRecorder::offer(std::uint64_t nowNs, PictureSource& picture, bool changed, bool boundary)
{
    if (failed() || finished_)
        return;
    if (!started_) {
        start(nowNs, picture);
        return;
    }
    pendingChange_ = pendingChange_ || changed;
    if (!pendingChange_ || nowNs < open_.startNs)
        return;
    if (nowNs - open_.startNs >= minFrameNs) {
        closeOpenFrame(nowNs, picture);
    } else if (boundary) {
        // The open frame is too short to be shown: the held frame lasts until now instead
        // (with nothing held, the open frame shows this picture from its start).
        picture.keepInto(open_.picture);
        if (holding_)
            open_.startNs = nowNs;
        pendingChange_ = false;
    }
}

void GifRecorder::closeOpenFrame(std::uint64_t nowNs, PictureSource& picture)
{
    if (holding_)
        writeFrame(held_, open_.startNs);
    std::swap(held_, open_);
    holding_ = true;
    picture.keepInto(open_.picture);
    open_.startNs = nowNs;
    pendingChange_ = false;
}

void GifRecorder::finish(std::uint64_t nowNs)
{
    if (!started_ || finished_)
        return;
    finished_ = true;
    nowNs = std::max(nowNs, open_.startNs);
    if (holding_ && nowNs - open_.startNs < minFrameNs) {
        writeFrame(held_, nowNs);
    } else {
        if (holding_)
            writeFrame(held_, open_.startNs);
        writeFrame(open_, nowNs);
    }
    encoder_.drain();
}

// The delay to the frame's end with the rounding of the frames before carried. The frame's
// pixels go to the encoder; it keeps a buffer to reuse, laid out as the newest picture where
// it can.
void GifRecorder::writeFrame(HeldFrame& frame, std::uint64_t endNs)
{
    const std::uint64_t endCs = (endNs - originNs_ + nsPerCs / 2) / nsPerCs;
    const std::uint64_t delayCs = endCs - writtenCs_;
    writtenCs_ = endCs;
    encoder_.writeFrame(std::move(frame.picture), delayCs);
    frame.picture = encoder_.spareBuffer(open_.picture);
}

} // namespace pc
