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

// Where a picture's pixels lie in the recording: a frame of widthPx x heightPx (0 x 0: the
// recording's own size), each pixel shown as scale x scale pixels from (leftPx, topPx), cut
// off at the recording's edges; around it the border, black (in indices `borderEntry`).
struct Placement {
    int widthPx = 0, heightPx = 0;
    int scale = 1, leftPx = 0, topPx = 0;
    std::uint8_t borderEntry = 0;
    bool operator==(const Placement&) const = default;
};

struct RecordedPicture {
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row by row, at the placement's size
    GifColours palette{};           // the colours the picture is made of, as far as it can
    // Where kept (one a row), two pictures of one placement whose rows have the same version
    // have the same pixels there: only rows of other versions need a copy or a look.
    std::vector<std::uint64_t> rowVersions;
    // Instead of `rgb` (then left as it was): entries of `palette`, row by row.
    bool indexed = false;
    std::vector<std::uint8_t> indices{};
    Placement placement{};
};

// Makes `into` the same picture as `from`, copying only the rows whose versions differ (all
// of them when the kind of pixels or the placement differ).
void copyPicture(const RecordedPicture& from, RecordedPicture& into);

// A frame made ready to be compressed: the images to make of it (the first the rectangle
// that changed, then any one-pixel repeats of a long delay), each with the part of the picture
// it shows cut out, placed where it lies; or the header. What it becomes in the file depends
// on nothing else, so frames may be compressed in any order.
struct PreparedImage {
    GifRect rect;
    int delayCs = 0;
    RecordedPicture pixels;
};
struct PreparedBlocks {
    bool header = false;
    GifColours global{}; // the file's
    std::vector<PreparedImage> images;
    std::vector<std::string> bytes; // once compressed: the blocks to write, in order
};

// In three stages: the first knows what the file shows and makes each frame ready, in order;
// the second compresses frames, on as many threads as there are; the third writes them in
// order.
class GifFrameWriter {
  public:
    // `write` appends bytes to the file and returns false when they could not be written;
    // nothing more is written after that.
    using Writer = std::function<bool(const std::string& bytes)>;
    GifFrameWriter(int widthPx, int heightPx, Writer write);

    PreparedBlocks prepareHeader(const GifColours& global);
    // A delay longer than one frame holds goes into frames of one unchanged pixel after it.
    // The picture is kept as what the file shows; `picture` comes back as the one kept
    // before (or nothing), a buffer to reuse.
    PreparedBlocks prepareFrame(RecordedPicture& picture, std::uint64_t delayCs);
    // Fills in the blocks' bytes.
    void compress(PreparedBlocks& blocks) const;
    void write(const PreparedBlocks& blocks);
    bool failed() const { return failed_; }

  private:
    int widthPx_, heightPx_;
    Writer write_;
    // The first stage's: what the file shows after the frames made ready (the last picture
    // made ready, kept), and its global colour table.
    RecordedPicture written_;
    GifColours global_{};
    // The third stage's.
    bool failed_ = false;

    RecordedPicture cutOut(const RecordedPicture& picture, const GifRect& rect) const;
    bool holdsWritten() const;
    Placement placementOf(const RecordedPicture& picture) const;
    GifRect changedRect(const RecordedPicture& picture) const;
    GifRect changedRectOfOnePlacement(const RecordedPicture& picture) const;
    GifRect changedRectAcrossPlacements(const RecordedPicture& picture) const;
};

// The colour table for a frame's rectangle: the palette, with the rectangle's colours that it
// lacks (the mouse pointer's white over a palette faded to red) in entries it has twice or
// that the rectangle does not use; and the rectangle's pixels as indices into it.
GifColours coloursForRect(const GifColours& palette, const std::vector<std::uint32_t>& rgb,
                          int widthPx, const GifRect& rect, std::vector<std::uint8_t>& indices);

} // namespace pc
