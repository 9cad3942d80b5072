#pragma once
// A GifFrameWriter run on threads of its own, so that encoding frames does not hold up the
// program: one makes each frame ready (the changed rectangle) in the order the frames were
// handed over, a few compress them (the colour table, the indices, the LZW data) side by side,
// one writes them in that order again. A few frames wait at most at each stage (the one
// handing over waits for room), so memory stays bounded. Where there are no threads (the
// page) each frame is written at once.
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
    RecordedPicture spareBuffer(const RecordedPicture& like);
    // Until everything handed over is written.
    void drain();
    bool failed() const { return failed_.load(std::memory_order_acquire); }

  private:
    struct Job {
        bool header = false;
        RecordedPicture picture;
        std::uint64_t delayCs = 0;
    };
    enum class Stage { ready, compressing, compressed };
    struct Slot {
        PreparedBlocks blocks;
        Stage stage = Stage::ready;
    };
    GifFrameWriter& writer_;
    std::atomic<bool> failed_{false};
    // Each queue under a lock of its own, so that handing a frame over meets only the thread
    // that takes it; each condition is the one change its waiters wait for.
    std::mutex jobsMutex_;
    std::condition_variable roomForJob_, jobToPrepare_, jobPrepared_;
    std::deque<Job> jobs_; // handed over, to be made ready
    bool preparing_ = false, stopping_ = false;
    bool prepareAsleep_ = false;              // waiting for a job to be woken for
    std::atomic<std::size_t> jobsWaiting_{0}; // jobs_.size(), looked at without the lock
    std::mutex slotsMutex_;
    std::condition_variable roomForSlot_, slotToCompress_, slotToWrite_, slotWritten_;
    std::deque<Slot> slots_; // made ready, in the file's order, until written
    bool writing_ = false, allPrepared_ = false;
    std::mutex sparesMutex_;
    std::vector<RecordedPicture> spare_;
    std::thread prepareThread_, writeThread_;
    std::vector<std::thread> compressThreads_;

    PreparedBlocks prepare(Job& job);
    void write(const PreparedBlocks& blocks);
    std::size_t sparesMax() const;
    void keepSpare(RecordedPicture&& picture);
    void handOver(Job&& job);
    void lookForJob() const;
    Slot* slotToCompress();
    void prepareInTurn();
    void compressAny();
    void writeInTurn();
};

} // namespace pc
