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

class GifFrameWriter {
  public:
    // `write` appends bytes to the file and returns false when they could not be written;
    // nothing more is written after that.
    using Writer = std::function<bool(const std::string& bytes)>;
    GifFrameWriter(int widthPx, int heightPx, Writer write);

    void writeHeader(const GifColours& global);
    // A delay longer than one frame holds goes into frames of one unchanged pixel after it.
    void writeFrame(const RecordedPicture& picture, std::uint64_t delayCs);
    bool failed() const { return failed_; }

  private:
    int widthPx_, heightPx_;
    Writer write_;
    bool failed_ = false;
    GifColours global_{};
    RecordedPicture written_; // what the file shows after its last frame
    // The last image's rectangle, indices and compressed data: a fade sends the same indices
    // again under other colours.
    GifRect lastRect_;
    std::vector<std::uint8_t> lastIndices_, indices_;
    std::string lastData_;

    bool writeImage(const RecordedPicture& picture, GifRect rect, int delayCs);
    GifRect changedRect(const RecordedPicture& picture) const;
};

// The colour table for a frame's rectangle: the palette, with the rectangle's colours that it
// lacks (the mouse pointer's white over a palette faded to red) in entries it has twice or
// that the rectangle does not use; and the rectangle's pixels as indices into it.
GifColours coloursForRect(const GifColours& palette, const std::vector<std::uint32_t>& rgb,
                          int widthPx, const GifRect& rect, std::vector<std::uint8_t>& indices);

} // namespace pc
