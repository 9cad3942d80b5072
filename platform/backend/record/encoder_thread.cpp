#include "platform/backend/record/encoder_thread.h"

namespace pc {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threaded = false;
#else
constexpr bool threaded = true;
#endif

// Blocks waiting besides the one being written: enough to ride over a run of whole-screen
// frames, few enough to keep memory flat.
constexpr std::size_t waitingMax = 3;

} // namespace

EncoderThread::EncoderThread(GifFrameWriter& writer) : writer_(writer)
{
    if (threaded)
        thread_ = std::thread([this] { work(); });
}

EncoderThread::~EncoderThread()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void EncoderThread::run(Job& job)
{
    if (job.header)
        writer_.writeHeader(job.picture.palette);
    else
        writer_.writeFrame(job.picture, job.delayCs);
    if (writer_.failed())
        failed_.store(true, std::memory_order_release);
}

void EncoderThread::hand(Job job)
{
    if (!thread_.joinable()) {
        if (!failed())
            run(job);
        spare_.push_back(std::move(job.picture));
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.size() < waitingMax; });
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

void EncoderThread::writeHeader(const GifColours& global)
{
    Job job;
    job.header = true;
    job.picture.palette = global;
    hand(std::move(job));
}

void EncoderThread::writeFrame(RecordedPicture&& picture, std::uint64_t delayCs)
{
    hand({false, std::move(picture), delayCs});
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
    if (!thread_.joinable())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// Once a write has failed the rest is dropped unwritten.
void EncoderThread::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        changed_.notify_all();
        lock.unlock();
        if (!failed())
            run(job);
        lock.lock();
        busy_ = false;
        if (spare_.size() < waitingMax + 1)
            spare_.push_back(std::move(job.picture));
        changed_.notify_all();
    }
}

} // namespace pc
