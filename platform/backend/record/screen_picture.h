#pragma once
// What the PC's screen shows, as a picture of the recording's size: the frame rendered as the
// screenshots are (palette, pointer, input cursor), enlarged by the largest whole factor that
// fits and centred on black. Only what changed since the last look is drawn again. It is kept
// as the screen's palette indices (text in its colours 0-15) where the palette has the colours
// drawn over it (and black for a border), as RGB otherwise.
#include <cstdint>
#include <vector>

#include "platform/backend/frames/changed_area.h"
#include "platform/backend/frames/render.h"
#include "platform/backend/record/gif_recorder.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"

namespace pc {

class ScreenPicture {
  public:
    ScreenPicture(int widthPx, int heightPx);
    // Brings the picture up to what the screen shows at virtual `nowNs`; true when it may
    // have changed.
    bool update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs);
    const RecordedPicture& picture() const { return picture_; }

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

    int scaleFor(int frameWidthPx, int frameHeightPx) const;
    bool fillsPicture(int frameWidthPx, int frameHeightPx) const;
    void placeFrame(int frameWidthPx, int frameHeightPx);
    template <typename Pixel>
    void copyRows(const std::vector<Pixel>& frame, std::vector<Pixel>& picture, RowBand rows);
    void noteDrawn(RowBand rows);
    bool indexable(const Screen& screen, const MouseState& mouse, bool blinkOn) const;
    void drawIndexed(const Screen& screen, const MouseState& mouse, bool blinkOn,
                     const ChangedArea& changed);
    void drawRgb(const Screen& screen, const MouseState& mouse, bool blinkOn,
                 const ChangedArea& changed);
};

} // namespace pc
