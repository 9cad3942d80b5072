#pragma once
// Pictures at virtual moments in, an animated GIF out. A frame lasts from the moment its
// picture was offered to the moment the next one took over, at least minFrameNs (a browser
// plays shorter delays as a tenth of a second): pictures that come sooner wait for the next
// offer after that, but a boundary (a script's dump or shot) always shows the picture of its
// moment, the too-short frame before it being given to the frame before that. Delays are the
// moments' distances rounded to centiseconds with the rounding carried, so that they add up to
// the time recorded; a longer delay than one frame holds goes into frames that repeat a pixel.
// Each frame holds the rectangle that changed since the frame written before it, with the
// picture's palette as its colour table when it is not the global one. Two pictures are held
// at most (the open frame and the one before it, whose delay is known only then), so memory
// does not grow with the length of a recording.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/record/gif.h"

namespace pc {

constexpr std::uint64_t minFrameNs = 20'000'000;

struct RecordedPicture {
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row by row, at the recording's size
    GifColours palette{};           // the colours the picture is made of, as far as it can
};

class GifRecorder {
  public:
    // `write` appends bytes to the file and returns false when they could not be written; the
    // recorder writes nothing more after that.
    using Writer = std::function<bool(const std::string& bytes)>;
    GifRecorder(int widthPx, int heightPx, Writer write);

    // The picture at virtual `nowNs`; `changed`: it may differ from the one offered before.
    void offer(std::uint64_t nowNs, const RecordedPicture& picture, bool changed,
               bool boundary = false);
    // The last frames, up to `nowNs`. The trailer is the writer's.
    void finish(std::uint64_t nowNs);

    bool failed() const { return failed_; }
    bool started() const { return started_; }

  private:
    struct HeldFrame {
        RecordedPicture picture;
        std::uint64_t startNs = 0;
    };
    int widthPx_, heightPx_;
    Writer write_;
    bool started_ = false, failed_ = false, finished_ = false;
    bool pendingChange_ = false; // the picture offered last may differ from the open frame's
    bool holding_ = false;       // `held_` is a frame waiting to be written
    HeldFrame open_, held_;
    RecordedPicture written_; // what the file shows after its last frame
    GifColours global_{};
    std::uint64_t originNs_ = 0;
    std::uint64_t writtenCs_ = 0;
    // The last image's rectangle, indices and compressed data: a fade sends the same indices
    // again and again under other colours.
    GifRect lastRect_;
    std::vector<std::uint8_t> lastIndices_, indices_;
    std::string lastData_;

    void start(std::uint64_t nowNs, const RecordedPicture& picture);
    void closeOpenFrame(std::uint64_t nowNs, const RecordedPicture& picture);
    void writeFrame(const RecordedPicture& picture, std::uint64_t endNs);
    bool writeImage(const RecordedPicture& picture, GifRect rect, int delayCs);
    GifRect changedRect(const RecordedPicture& picture) const;
};

// The colour table for a frame's rectangle: the palette, with the rectangle's colours that it
// lacks (the mouse pointer's white over a palette faded to red) in entries it has twice or
// that the rectangle does not use; and the rectangle's pixels as indices into it.
GifColours coloursForRect(const GifColours& palette, const std::vector<std::uint32_t>& rgb,
                          int widthPx, const GifRect& rect, std::vector<std::uint8_t>& indices);

} // namespace pc
