#include "platform/backend/record/encoder_thread.h"

#include <algorithm>
#include <chrono>

namespace pc {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threaded = false;
#else
constexpr bool threaded = true;
#endif

// Frames waiting at each stage besides those it works on: enough to ride over a run of
// whole-screen frames, few enough to keep memory flat.
constexpr std::size_t waitingMax = 8;

// Enough to keep up with a run of whole-screen frames: all the cores but two (the program's,
// and one for the stages that make frames ready and write them), at most twelve, each holding
// a frame's cut-out and a string table while it works; one where the host has few cores or
// does not say.
std::size_t compressThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 3 ? std::min<std::size_t>(cores - 2, 12) : 1;
}

// Waking a thread that sleeps costs the one waking it a system call, more than handing a
// frame over: the thread making frames ready looks for the next one a little while before it
// sleeps, since in a run of frames the next comes soon.
constexpr std::chrono::microseconds lookBeforeSleeping{50};

void pauseAMoment()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

EncoderThread::EncoderThread(GifFrameWriter& writer) : writer_(writer)
{
    if (!threaded)
        return;
    prepareThread_ = std::thread([this] { prepareInTurn(); });
    for (std::size_t i = compressThreadCount(); i > 0; --i)
        compressThreads_.emplace_back([this] { compressAny(); });
    writeThread_ = std::thread([this] { writeInTurn(); });
}

EncoderThread::~EncoderThread()
{
    if (!prepareThread_.joinable())
        return;
    {
        std::lock_guard lock(jobsMutex_);
        stopping_ = true;
    }
    jobToPrepare_.notify_one();
    prepareThread_.join();
    for (std::thread& thread : compressThreads_)
        thread.join();
    writeThread_.join();
}

PreparedBlocks EncoderThread::prepare(Job& job)
{
    return job.header ? writer_.prepareHeader(job.picture.palette)
                      : writer_.prepareFrame(job.picture, job.delayCs);
}

void EncoderThread::write(const PreparedBlocks& blocks)
{
    writer_.write(blocks);
    if (writer_.failed())
        failed_.store(true, std::memory_order_release);
}

// Every picture the encoder may hold at once (those handed over and the one being made
// ready; the compressors hold cut-outs), so that a run of whole-screen frames finds its
// buffers made rather than allocated and faulted in anew.
std::size_t EncoderThread::sparesMax() const
{
    return waitingMax + 2;
}

void EncoderThread::keepSpare(RecordedPicture&& picture)
{
    if (picture.rgb.empty() && picture.indices.empty())
        return;
    std::lock_guard lock(sparesMutex_);
    if (spare_.size() < sparesMax())
        spare_.push_back(std::move(picture));
}

void EncoderThread::handOver(Job&& job)
{
    {
        std::unique_lock lock(jobsMutex_);
        roomForJob_.wait(lock, [this] { return jobs_.size() < waitingMax; });
        jobs_.push_back(std::move(job));
        jobsWaiting_.store(jobs_.size(), std::memory_order_release);
        if (!prepareAsleep_)
            return;
    }
    jobToPrepare_.notify_one();
}

// Until a job waits or the moment has passed.
void EncoderThread::lookForJob() const
{
    const auto until = std::chrono::steady_clock::now() + lookBeforeSleeping;
    while (jobsWaiting_.load(std::memory_order_acquire) == 0) {
        for (int i = 0; i < 64; ++i)
            pauseAMoment();
        if (std::chrono::steady_clock::now() >= until)
            return;
    }
}

void EncoderThread::writeHeader(const GifColours& global)
{
    Job job;
    job.header = true;
    job.picture.palette = global;
    if (!prepareThread_.joinable()) {
        PreparedBlocks blocks = prepare(job);
        writer_.compress(blocks);
        write(blocks);
        return;
    }
    handOver(std::move(job));
}

void EncoderThread::writeFrame(RecordedPicture&& picture, std::uint64_t delayCs)
{
    Job job{false, std::move(picture), delayCs};
    if (!prepareThread_.joinable()) {
        if (failed()) {
            keepSpare(std::move(job.picture));
            return;
        }
        PreparedBlocks blocks = prepare(job);
        writer_.compress(blocks);
        write(blocks);
        keepSpare(std::move(job.picture));
        return;
    }
    handOver(std::move(job));
}

// The newest of the pictures laid out as `like` (whose rows may still be the same), else the
// newest.
RecordedPicture EncoderThread::spareBuffer(const RecordedPicture& like)
{
    std::lock_guard lock(sparesMutex_);
    if (spare_.empty())
        return {};
    auto chosen = std::find_if(spare_.rbegin(), spare_.rend(), [&](const RecordedPicture& spare) {
        return spare.indexed == like.indexed && spare.placement == like.placement;
    });
    if (chosen == spare_.rend())
        chosen = spare_.rbegin();
    RecordedPicture picture = std::move(*chosen);
    spare_.erase(std::next(chosen).base());
    return picture;
}

// Every job is in a slot once none waits and none is being made ready.
void EncoderThread::drain()
{
    if (!prepareThread_.joinable())
        return;
    {
        std::unique_lock lock(jobsMutex_);
        jobPrepared_.wait(lock, [this] { return jobs_.empty() && !preparing_; });
    }
    std::unique_lock lock(slotsMutex_);
    slotWritten_.wait(lock, [this] { return slots_.empty() && !writing_; });
}

// With the slots' lock held: the first frame no thread compresses yet.
EncoderThread::Slot* EncoderThread::slotToCompress()
{
    for (Slot& slot : slots_)
        if (slot.stage == Stage::ready)
            return &slot;
    return nullptr;
}

// Once a write has failed the frames are no longer made ready, only passed on. A job is
// marked done only once its slot is in place.
void EncoderThread::prepareInTurn()
{
    for (;;) {
        Job job;
        lookForJob();
        {
            std::unique_lock lock(jobsMutex_);
            prepareAsleep_ = true;
            jobToPrepare_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            prepareAsleep_ = false;
            if (jobs_.empty())
                break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            jobsWaiting_.store(jobs_.size(), std::memory_order_release);
            preparing_ = true;
        }
        roomForJob_.notify_one();
        PreparedBlocks blocks;
        if (!failed())
            blocks = prepare(job);
        keepSpare(std::move(job.picture));
        {
            std::unique_lock lock(slotsMutex_);
            roomForSlot_.wait(lock, [this] { return slots_.size() <= compressThreads_.size(); });
            slots_.push_back({std::move(blocks), Stage::ready});
        }
        slotToCompress_.notify_one();
        {
            std::lock_guard lock(jobsMutex_);
            preparing_ = false;
        }
        jobPrepared_.notify_all();
    }
    {
        std::lock_guard lock(slotsMutex_);
        allPrepared_ = true;
    }
    slotToCompress_.notify_all();
    slotToWrite_.notify_one();
}

// A slot stays where it is in the deque while it is compressed: only the writer takes slots
// out, and only from the front once they are compressed.
void EncoderThread::compressAny()
{
    std::unique_lock lock(slotsMutex_);
    for (;;) {
        Slot* slot = nullptr;
        slotToCompress_.wait(lock, [&] {
            slot = slotToCompress();
            return slot != nullptr || allPrepared_;
        });
        if (slot == nullptr)
            return;
        slot->stage = Stage::compressing;
        lock.unlock();
        if (!failed())
            writer_.compress(slot->blocks);
        lock.lock();
        slot->stage = Stage::compressed;
        if (slot == &slots_.front())
            slotToWrite_.notify_one();
    }
}

void EncoderThread::writeInTurn()
{
    std::unique_lock lock(slotsMutex_);
    for (;;) {
        slotToWrite_.wait(lock, [this] {
            return (!slots_.empty() && slots_.front().stage == Stage::compressed) ||
                   (allPrepared_ && slots_.empty());
        });
        if (slots_.empty())
            return;
        PreparedBlocks blocks = std::move(slots_.front().blocks);
        slots_.pop_front();
        writing_ = true;
        roomForSlot_.notify_one();
        lock.unlock();
        write(blocks);
        lock.lock();
        writing_ = false;
        slotWritten_.notify_all();
    }
}

} // namespace pc
