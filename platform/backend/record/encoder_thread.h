#pragma once
// A GifFrameWriter run on two threads of its own, so that encoding frames does not hold up
// the program: one makes each frame ready (the changed rectangle, the colour table, the
// indices), the other compresses and writes it, both in the order the frames were handed
// over. A few frames wait at most at each stage (the one handing over waits for room), so
// memory stays bounded. Where there are no threads (the page) each frame is written at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/record/gif_frame_writer.h"

namespace pc {

class EncoderThread {
  public:
    explicit EncoderThread(GifFrameWriter& writer);
    EncoderThread(const EncoderThread&) = delete;
    EncoderThread& operator=(const EncoderThread&) = delete;
    ~EncoderThread(); // what was handed over is written first

    void writeHeader(const GifColours& global);
    // Takes the picture's pixels; a picture buffer to reuse comes back from spareBuffer().
    void writeFrame(RecordedPicture&& picture, std::uint64_t delayCs);
    RecordedPicture spareBuffer();
    // Until everything handed over is written.
    void drain();
    bool failed() const { return failed_.load(std::memory_order_acquire); }

  private:
    struct Job {
        bool header = false;
        RecordedPicture picture;
        std::uint64_t delayCs = 0;
    };
    GifFrameWriter& writer_;
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;             // handed over, to be made ready
    std::deque<PreparedBlocks> ready_; // made ready, to be written
    std::vector<RecordedPicture> spare_;
    bool preparing_ = false, writing_ = false, stopping_ = false, allPrepared_ = false;
    std::thread prepareThread_, writeThread_;

    PreparedBlocks prepare(const Job& job);
    void write(PreparedBlocks& blocks);
    void keepSpare(RecordedPicture&& picture);
    void prepareInTurn();
    void writeInTurn();
};

} // namespace pc
