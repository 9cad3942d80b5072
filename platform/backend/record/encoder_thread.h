#pragma once
// A GifFrameWriter run on a thread of its own, so that compressing frames does not hold up the
// program: the blocks are handed over in order, a few at most waiting (the one handing over
// waits for room), so that memory stays bounded. Where there are no threads (the page) each
// block is written at once.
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
    std::deque<Job> jobs_;
    std::vector<RecordedPicture> spare_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;

    void hand(Job job);
    void run(Job& job);
    void work();
};

} // namespace pc
