#include "platform/backend/record/encoder_thread.h"

namespace pc {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threaded = false;
#else
constexpr bool threaded = true;
#endif

// Frames waiting at each stage besides the one it works on: enough to ride over a run of
// whole-screen frames, few enough to keep memory flat.
constexpr std::size_t waitingMax = 3;

} // namespace

EncoderThread::EncoderThread(GifFrameWriter& writer) : writer_(writer)
{
    if (!threaded)
        return;
    prepareThread_ = std::thread([this] { prepareInTurn(); });
    writeThread_ = std::thread([this] { writeInTurn(); });
}

EncoderThread::~EncoderThread()
{
    if (!prepareThread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    prepareThread_.join();
    writeThread_.join();
}

PreparedBlocks EncoderThread::prepare(const Job& job)
{
    return job.header ? writer_.prepareHeader(job.picture.palette)
                      : writer_.prepareFrame(job.picture, job.delayCs);
}

void EncoderThread::write(PreparedBlocks& blocks)
{
    writer_.write(blocks);
    if (writer_.failed())
        failed_.store(true, std::memory_order_release);
}

// With the lock held where there are threads.
void EncoderThread::keepSpare(RecordedPicture&& picture)
{
    if (spare_.size() <= waitingMax)
        spare_.push_back(std::move(picture));
}

void EncoderThread::writeHeader(const GifColours& global)
{
    Job job;
    job.header = true;
    job.picture.palette = global;
    if (!prepareThread_.joinable()) {
        PreparedBlocks blocks = prepare(job);
        write(blocks);
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.size() < waitingMax; });
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

void EncoderThread::writeFrame(RecordedPicture&& picture, std::uint64_t delayCs)
{
    Job job{false, std::move(picture), delayCs};
    if (!prepareThread_.joinable()) {
        if (!failed()) {
            PreparedBlocks blocks = prepare(job);
            write(blocks);
        }
        keepSpare(std::move(job.picture));
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.size() < waitingMax; });
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

RecordedPicture EncoderThread::spareBuffer()
{
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    RecordedPicture picture = std::move(spare_.back());
    spare_.pop_back();
    return picture;
}

void EncoderThread::drain()
{
    if (!prepareThread_.joinable())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [this] { return jobs_.empty() && ready_.empty() && !preparing_ && !writing_; });
}

// Once a write has failed the frames are no longer made ready, only passed on.
void EncoderThread::prepareInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] {
            return (stopping_ && jobs_.empty()) || (!jobs_.empty() && ready_.size() < waitingMax);
        });
        if (jobs_.empty())
            break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        preparing_ = true;
        changed_.notify_all();
        lock.unlock();
        PreparedBlocks blocks = failed() ? PreparedBlocks{} : prepare(job);
        lock.lock();
        preparing_ = false;
        ready_.push_back(std::move(blocks));
        keepSpare(std::move(job.picture));
        changed_.notify_all();
    }
    allPrepared_ = true;
    changed_.notify_all();
}

void EncoderThread::writeInTurn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return allPrepared_ || !ready_.empty(); });
        if (ready_.empty())
            return;
        PreparedBlocks blocks = std::move(ready_.front());
        ready_.pop_front();
        writing_ = true;
        changed_.notify_all();
        lock.unlock();
        write(blocks);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

} // namespace pc
