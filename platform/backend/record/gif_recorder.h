#pragma once
// Pictures at virtual moments in, an animated GIF out. A frame lasts from the moment its
// picture was offered to the moment the next one took over, at least minFrameNs (a browser
// plays shorter delays as a tenth of a second): pictures that come sooner wait for the next
// offer after that, but a boundary (a script's dump or shot) always shows the picture of its
// moment, the too-short frame before it being given to the frame before that. Delays are the
// moments' distances rounded to centiseconds with the rounding carried, so that they add up to
// the time recorded; a longer delay than one frame holds goes into frames that repeat a pixel.
// The frames are made ready, compressed and written on the encoder's threads
// (gif_frame_writer, encoder_thread). Two pictures are held here (the open frame and the one
// before it, whose delay is known only then) and a few wait for the encoder, so memory does
// not grow with the length of a recording.
#include <cstdint>

#include "platform/backend/record/encoder_thread.h"
#include "platform/backend/record/gif_frame_writer.h"

namespace pc {

constexpr std::uint64_t minFrameNs = 20'000'000;

// Where the frames' pictures come from. `keepInto` makes `into` the picture shown now; `into`
// is a buffer the recorder has done with: empty, or the picture of some frame before it. The
// picture kept last stays in the recorder as it was until the next keepInto (which may be
// given it back), so a source may hand over its own buffer and read from it until then.
class PictureSource {
  public:
    virtual void keepInto(RecordedPicture& into) = 0;

  protected:
    ~PictureSource() = default;
};

// A picture held elsewhere, copied when kept (only the rows whose versions differ).
class CopiedPicture final : public PictureSource {
  public:
    explicit CopiedPicture(const RecordedPicture& picture) : picture_(picture) {}
    void keepInto(RecordedPicture& into) override { copyPicture(picture_, into); }

  private:
    const RecordedPicture& picture_;
};

class GifRecorder {
  public:
    // `write` appends bytes to the file and returns false when they could not be written; the
    // recorder writes nothing more after that.
    using Writer = GifFrameWriter::Writer;
    GifRecorder(int widthPx, int heightPx, Writer write);
    ~GifRecorder();

    // The picture at virtual `nowNs`; `changed`: it may differ from the one offered before.
    void offer(std::uint64_t nowNs, PictureSource& picture, bool changed, bool boundary = false);
    void offer(std::uint64_t nowNs, const RecordedPicture& picture, bool changed,
               bool boundary = false);
    // The last frames, up to `nowNs`, all written when it returns. The trailer is the
    // writer's.
    void finish(std::uint64_t nowNs);

    // An offer at `nowNs` would be looked at: at the start, at a boundary, and once the open
    // frame has lasted minFrameNs (a picture offered sooner only counts as a change, which
    // the picture offered next shows as well).
    bool takesOfferAt(std::uint64_t nowNs, bool boundary) const;
    // A write has failed (it may be found a frame or two after the picture it was of).
    bool failed() const { return encoder_.failed(); }
    bool started() const { return started_; }

  private:
    struct HeldFrame {
        RecordedPicture picture;
        std::uint64_t startNs = 0;
    };
    GifFrameWriter writer_;
    EncoderThread encoder_; // after writer_, which it writes with
    bool started_ = false, finished_ = false;
    bool pendingChange_ = false; // the picture offered last may differ from the open frame's
    bool holding_ = false;       // `held_` is a frame waiting to be written
    HeldFrame open_, held_;
    std::uint64_t originNs_ = 0;
    std::uint64_t writtenCs_ = 0;

    void start(std::uint64_t nowNs, PictureSource& picture);
    void closeOpenFrame(std::uint64_t nowNs, PictureSource& picture);
    void writeFrame(HeldFrame& frame, std::uint64_t endNs);
};

} // namespace pc
