#pragma once
// What the PC's screen shows, as a picture for the recording: the frame rendered as the
// screenshots are (palette, pointer, input cursor) at the screen's own size, placed in the
// recording enlarged by the largest whole factor that fits and centred on black (the encoder
// enlarges it). Only what changed since the last look is drawn again. It is kept as the
// screen's palette indices (text in its colours 0-15) where the palette has the colours drawn
// over it (and black for a border), as RGB otherwise.
//
// A frame kept takes the picture's own buffer, and the picture goes on in the buffer the
// recorder gives back: its rows that differ from the one handed over are copied from that
// only when they must be (before a part of the row is drawn, before the next hand-over),
// since most rows of a moving picture are drawn anew first. The buffer handed over stays
// unwritten until the recorder gives it back at a later hand-over.
#include <cstdint>
#include <vector>

#include "platform/backend/frames/changed_area.h"
#include "platform/backend/frames/render.h"
#include "platform/backend/record/gif_recorder.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

class ScreenPicture final : public PictureSource {
  public:
    ScreenPicture(int widthPx, int heightPx);
    // Brings the picture up to what the screen shows at virtual `nowNs`; true when it may
    // have changed.
    bool update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs);
    const RecordedPicture& picture(); // whole
    void keepInto(RecordedPicture& into) override;

  private:
    // The buffer handed over last: its rows, for those of the picture still to be copied.
    struct HandedRows {
        bool indexed = false;
        int widthPx = 0;
        const std::uint8_t* indices = nullptr;
        const std::uint32_t* rgb = nullptr;
        const std::uint64_t* versions = nullptr;
    };
    int widthPx_, heightPx_; // the recording's
    ShownPicture shown_;
    RecordedPicture picture_;
    std::uint64_t version_ = 0; // of the rows the update draws
    HandedRows handed_;
    std::vector<std::uint8_t> stale_; // one a row of the frame

    Placement placementFor(const Screen& screen, bool indexed) const;
    bool fillsPicture(const Screen& screen) const;
    bool indexable(const Screen& screen, const MouseState& mouse, bool blinkOn) const;
    bool laidOutFor(const Placement& placement, bool indexed) const;
    void layOut(const Placement& placement, bool indexed);
    RowBand draw(const Screen& screen, const MouseState& mouse, bool blinkOn,
                 const ChangedArea& area);
    void noteDrawn(RowBand rows);
    void takeBuffer(const RecordedPicture& handed);
    void copyHandedColumns(int y, int first, int end);
    void catchUpRow(int y);
    void catchUpAround(int y, RowBand columns);
    void catchUpAll();
};

} // namespace pc
