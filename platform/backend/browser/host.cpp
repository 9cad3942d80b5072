// The page's side is JavaScript in web/page.js (Module.host); these calls reach it.
#include "platform/backend/browser/host.h"

#include <emscripten.h>

#include <array>
#include <cmath>

// clang-format off
EM_JS(int, hostTakeEvent, (double* numbers, char* key, char* code, int textBytes), {
    const event = Module.host.takeEvent();
    if (!event)
        return 0;
    const values = [event.modifiers || 0, event.x || 0, event.y || 0, event.width || 1,
                    event.height || 1, event.buttons || 0, event.pressed ? 1 : 0,
                    event.released ? 1 : 0];
    for (let i = 0; i < values.length; ++i)
        HEAPF64[(numbers >> 3) + i] = values[i];
    stringToUTF8(event.key || "", key, textBytes);
    stringToUTF8(event.code || "", code, 64);
    return event.kind;
});
EM_JS(int, hostReleaseWaiting, (), { return Module.host.releaseWaiting() ? 1 : 0; });
// The address serves as an index into HEAPU8, and subarray makes a view of the whole frame without
// copying it. The view is tied to the program's memory as it is now, so it is meant for use during
// the call. The row and column bounds are inclusive.
EM_JS(void, hostPresent, (const void* rgba, int width, int height, int firstRow, int lastRow,
                          int firstColumn, int lastColumn), {
    Module.host.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                        firstRow, lastRow, firstColumn, lastColumn);
});
EM_JS(void, hostShowPointer, (int shown), { Module.host.showPointer(shown !== 0); });
EM_JS(void, hostStartMicrophone, (), { Module.host.startMicrophone(); });
// All of the returned array is copied to `into`, so it must hold no more than max samples.
EM_JS(int, hostTakeSamples, (void* into, int max), {
    const samples = Module.host.takeSamples(max);
    HEAPU8.set(samples, into);
    return samples.length;
});
EM_JS(void, hostProgramEnded, (), { Module.host.programEnded(); });
// UTF8ToString makes a JavaScript string of its own, so the page may keep the text after the C
// string is gone.
EM_JS(void, hostOfferJournal, (const char* script), {
    Module.host.offerJournal(UTF8ToString(script));
});
EM_JS(void, hostRecordingStarted, (const char* path), {
    Module.host.recordingStarted(UTF8ToString(path));
});
EM_JS(void, hostOfferRecording, (const char* path, const char* failure), {
    Module.host.offerRecording(UTF8ToString(path), UTF8ToString(failure));
});
EM_JS(int, hostFileOnItsWay, (const char* name), {
    return Module.host.fileOnItsWay(UTF8ToString(name)) ? 1 : 0;
});
// The program is suspended until the promise settles, while the page's event loop goes on; to the
// C++ caller it is an ordinary call that returns late.
EM_ASYNC_JS(void, hostAwaitFile, (const char* name), {
    await Module.host.fileArrival(UTF8ToString(name));
});
// Gives 1 when an event is waiting or arrives, 0 when the time runs out. No event can slip in
// between the check and the setting of wake, because JavaScript runs that stretch without a break.
// Both endings clear wake, and waking also stops the timer, so a finished wait leaves nothing
// behind.
EM_ASYNC_JS(int, hostWaitOrWake, (double ms), {
    if (Module.host.eventWaiting())
        return 1;
    return await new Promise((resolve) => {
        const timer = setTimeout(() => {
            Module.host.wake = null;
            resolve(0);
        }, ms);
        Module.host.wake = () => {
            clearTimeout(timer);
            Module.host.wake = null;
            resolve(1);
        };
    });
});
// clang-format on

namespace pc {
namespace {

// The terminating zero is counted in, so at most 16383 bytes of text come through and stringToUTF8
// cuts off the rest.
constexpr int textBytesMax = 16384; // a pasted text is cut at 4096 keys later on

// The browser's timers count whole milliseconds: rounded down, a wait would end just before
// its moment and cost a second turn of the page to wait out the rest.
unsigned wholeMs(double ms)
{
    // 3.2 ms becomes 4. A moment already past gives a negative ms, which becomes 0 because a
    // negative double has no valid conversion to unsigned.
    return static_cast<unsigned>(ms > 0 ? std::ceil(ms) : 0);
}

} // namespace

HostEvent takeHostEvent()
{
    // Static keeps the large buffer off the stack. The next event overwrites both buffers, so
    // their text is copied into the event's strings below.
    static std::array<char, textBytesMax> key;
    static std::array<char, 64> code;
    std::array<double, 8> numbers{};
    HostEvent event;
    // The page's kind numbers have to match the enum, with 0, the answer for an empty queue, as
    // none.
    event.kind = static_cast<HostEvent::Kind>(
        hostTakeEvent(numbers.data(), key.data(), code.data(), textBytesMax));
    if (event.kind == HostEvent::Kind::none)
        return event;
    event.key = key.data();
    event.code = code.data();
    // The indices follow the order of the values array in hostTakeEvent; a change there has to be
    // made here too.
    event.modifiers = static_cast<int>(numbers[0]);
    event.xPx = numbers[1];
    event.yPx = numbers[2];
    // A width or height that is missing or 0 arrives as 1, so the pointer's place can be divided
    // by it.
    event.widthPx = numbers[3];
    event.heightPx = numbers[4];
    event.buttons = static_cast<int>(numbers[5]);
    event.pressed = numbers[6] != 0;
    event.released = numbers[7] != 0;
    return event;
}

bool releaseWaiting()
{
    return hostReleaseWaiting() != 0;
}

void presentOnCanvas(const std::uint32_t* rgba, int widthPx, int heightPx, RowBand rows,
                     RowBand columns)
{
    hostPresent(rgba, widthPx, heightPx, rows.firstPx, rows.lastPx, columns.firstPx,
                columns.lastPx);
}

void showPagePointer(bool shown)
{
    hostShowPointer(shown ? 1 : 0);
}

// Sleeps the full time even if a key arrives; yieldToPageOrEvent is the wait that ends early. With
// 0 the page still gets a turn.
void yieldToPage(double ms)
{
    emscripten_sleep(wholeMs(ms));
}

bool yieldToPageOrEvent(double ms)
{
    return hostWaitOrWake(wholeMs(ms)) != 0;
}

void offerJournalToPage(const std::string& script)
{
    hostOfferJournal(script.c_str());
}

void startPageMicrophone()
{
    hostStartMicrophone();
}

std::size_t takePageSamples(std::uint8_t* into, std::size_t max)
{
    return static_cast<std::size_t>(hostTakeSamples(into, static_cast<int>(max)));
}

bool pageFileOnItsWay(const std::string& dosName)
{
    return hostFileOnItsWay(dosName.c_str()) != 0;
}

// Has no time limit, so the caller first asks pageFileOnItsWay whether there is a file to wait
// for.
void waitForPageFile(const std::string& dosName)
{
    hostAwaitFile(dosName.c_str());
}

void tellPageRecordingStarted(const std::string& path)
{
    hostRecordingStarted(path.c_str());
}

void offerRecordingToPage(const std::string& path, const std::string& failure)
{
    hostOfferRecording(path.c_str(), failure.c_str());
}

void tellPageProgramEnded()
{
    hostProgramEnded();
}

} // namespace pc
