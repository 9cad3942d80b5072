#pragma once
// The encoding side of a recording: pictures with their delays in, GIF blocks out. Each frame
// holds the rectangle that differs from what the file shows so far, its pixels as indices of
// the picture's colour table (written as the frame's own when it is not the global one).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/record/gif.h"

namespace pc {

struct RecordedPicture {
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row by row, at the recording's size
    GifColours palette{};           // the colours the picture is made of, as far as it can
    // Where kept (one a row), two pictures whose rows have the same version have the same
    // pixels there: only rows of other versions need a copy or a look.
    std::vector<std::uint64_t> rowVersions;
};

// Makes `into` the same picture as `from`, copying only the rows whose versions differ.
void copyPicture(const RecordedPicture& from, RecordedPicture& into);

// A frame made ready to be compressed: its images (the first the rectangle that changed, then
// any one-pixel repeats of a long delay), each with its colour table and indices; or the
// header.
struct PreparedImage {
    GifRect rect;
    GifColours table{};
    std::vector<std::uint8_t> indices;
    int delayCs = 0;
};
struct PreparedBlocks {
    bool header = false;
    GifColours global{};
    std::vector<PreparedImage> images;
};

// In two stages, which may run on two threads: the first knows what the file shows and makes
// each frame ready, the second compresses and writes in order.
class GifFrameWriter {
  public:
    // `write` appends bytes to the file and returns false when they could not be written;
    // nothing more is written after that.
    using Writer = std::function<bool(const std::string& bytes)>;
    GifFrameWriter(int widthPx, int heightPx, Writer write);

    PreparedBlocks prepareHeader(const GifColours& global) const;
    // A delay longer than one frame holds goes into frames of one unchanged pixel after it.
    PreparedBlocks prepareFrame(const RecordedPicture& picture, std::uint64_t delayCs);
    void write(PreparedBlocks& blocks);
    bool failed() const { return failed_; }

  private:
    int widthPx_, heightPx_;
    Writer write_;
    // The first stage's: what the file shows after the frames made ready.
    RecordedPicture written_;
    // The second stage's. The last image's rectangle, indices and compressed data: a fade
    // sends the same indices again under other colours.
    bool failed_ = false;
    GifColours global_{};
    GifRect lastRect_;
    std::vector<std::uint8_t> lastIndices_;
    std::string lastData_;

    PreparedImage prepareImage(const RecordedPicture& picture, GifRect rect, int delayCs) const;
    void noteWritten(const RecordedPicture& picture, GifRect rect);
    bool writeImage(PreparedImage& image);
    GifRect changedRect(const RecordedPicture& picture) const;
};

// The colour table for a frame's rectangle: the palette, with the rectangle's colours that it
// lacks (the mouse pointer's white over a palette faded to red) in entries it has twice or
// that the rectangle does not use; and the rectangle's pixels as indices into it.
GifColours coloursForRect(const GifColours& palette, const std::vector<std::uint32_t>& rgb,
                          int widthPx, const GifRect& rect, std::vector<std::uint8_t>& indices);

} // namespace pc
