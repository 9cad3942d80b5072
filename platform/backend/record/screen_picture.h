#pragma once
// What the PC's screen shows, as a picture of the recording's size: the frame rendered as the
// screenshots are (palette, pointer, input cursor), enlarged by the largest whole factor that
// fits and centred on black. Only what changed since the last look is drawn again. It is kept
// as the screen's palette indices (text in its colours 0-15) where the palette has the colours
// drawn over it (and black for a border), as RGB otherwise.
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
    int widthPx_, heightPx_;
    ShownPicture shown_;
    Frame frame_;                          // while the picture is RGB
    std::vector<std::uint8_t> indexFrame_; // while it is indexed: the screen's own size
    RecordedPicture picture_;
    int placedWidthPx_ = 0, placedHeightPx_ = 0; // the frame size the picture is laid out for
    int scale_ = 1, leftPx_ = 0, topPx_ = 0;
    int borderEntry_ = 0;       // the black entry an indexed picture's border is drawn in
    std::uint64_t version_ = 0; // of the rows the update draws
    // The buffer handed over last, and the rows of the picture still to be copied from it.
    struct HandedRows {
        bool indexed = false;
        const std::uint8_t* indices = nullptr;
        const std::uint32_t* rgb = nullptr;
        const std::uint64_t* versions = nullptr;
    };
    HandedRows handed_;
    std::vector<std::uint8_t> stale_; // one a row

    int scaleFor(int frameWidthPx, int frameHeightPx) const;
    bool fillsPicture(int frameWidthPx, int frameHeightPx) const;
    void placeFrame(int frameWidthPx, int frameHeightPx);
    template <typename Pixel>
    void copyRows(const std::vector<Pixel>& frame, std::vector<Pixel>& picture, RowBand rows);
    void noteDrawn(RowBand rows);
    void takeBuffer();
    void catchUpRow(int y);
    void catchUpAll();
    bool drawsWholeRows() const;
    bool indexable(const Screen& screen, const MouseState& mouse, bool blinkOn) const;
    void drawIndexed(const Screen& screen, const MouseState& mouse, bool blinkOn,
                     const ChangedArea& changed);
    void drawRgb(const Screen& screen, const MouseState& mouse, bool blinkOn,
                 const ChangedArea& changed);
};

} // namespace pc
