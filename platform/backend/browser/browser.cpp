#include "platform/backend/browser/browser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/backend/browser/host.h"
#include "platform/backend/browser/keys.h"
#include "platform/backend/browser/page_recording.h"
#include "platform/backend/frames/changed_area.h"
#include "platform/backend/frames/render.h"
#include "platform/backend/host_text.h"
#include "platform/backend/journal/run_journal.h"
#include "platform/backend/pacer.h"
#include "platform/backend/quiet_wait.h"
#include "platform/backend/sample_ring.h"
#include "platform/backend/script_player.h"
#include "platform/clock/clock.h"
#include "platform/devices/input_record.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/devices/sound.h"
#include "platform/files/files.h"
#include "platform/screen/quiet.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

constexpr std::size_t pastedKeysMax = 4096;
constexpr int pageSampleRateHz = 8000;
constexpr int pageChunkSamples = 512; // about what the page's capture hands over at a time
// However far behind the program runs, the page gets the thread this often, so that it can
// paint and take input.
constexpr std::int64_t pageTurnNs = 50'000'000;

struct BrowserState {
    explicit BrowserState(ScriptPlayer player) : script(std::move(player)) {}
    ScriptPlayer script;
    Pacer pacer;
    bool started = false;
    bool ended = false;
    // What the canvas shows, to present only when something changed.
    ShownPicture shown;
    Frame frame;
    std::vector<std::uint32_t> rgba;
    bool presentWanted = true;
    std::optional<bool> pagePointerShown;
    // The pointer in pixels of the current mode, and its buttons.
    int pointerButtons = 0;
    std::int64_t lastTurnWallNs = 0;
    QuietPacing quietPacing;
    SampleRing microphone;
    bool microphoneStarted = false;
    PageRecording recording;
};

// 0x00RRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR), for the rows
// of the band.
void toCanvasPixels(const Frame& frame, RowBand rows, std::vector<std::uint32_t>& rgba)
{
    rgba.resize(frame.rgb.size());
    const auto first = static_cast<std::size_t>(rows.firstPx) * frame.widthPx;
    const auto end = static_cast<std::size_t>(rows.lastPx + 1) * frame.widthPx;
    for (std::size_t i = first; i < end && i < frame.rgb.size(); ++i) {
        const std::uint32_t pixel = frame.rgb[i];
        rgba[i] = 0xFF000000u | ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
    }
}

void showPointerOverPage(BrowserState& state)
{
    const bool pageShown = !mousePointerShown();
    if (state.pagePointerShown != pageShown) {
        showPagePointer(pageShown);
        state.pagePointerShown = pageShown;
    }
}

// The columns a present sends to the canvas: those that changed, out to whole text cells;
// all of them when the frame was made anew.
RowBand columnsToSend(const ChangedArea& changed, bool frameNew, int widthPx)
{
    if (frameNew)
        return {0, widthPx - 1};
    return {changed.columns.firstPx - changed.columns.firstPx % 8,
            std::min(changed.columns.lastPx - changed.columns.lastPx % 8 + 7, widthPx - 1)};
}

// Draws again only the part that changed since the frame on show, and presents nothing when
// none did (after a change of the page's layout the whole frame); true when it presented.
bool presentIfChanged(BrowserState& state, std::uint64_t nowNs)
{
    showPointerOverPage(state);
    const bool blinkOn = blinkOnAt(nowNs);
    if (state.presentWanted)
        state.shown.valid = false;
    const ChangedArea changed = takeChangedArea(state.shown, screen(), mouseState(), blinkOn);
    if (changed.rows.empty())
        return false;
    state.presentWanted = false;
    const bool frameNew =
        state.frame.widthPx != screen().widthPx || state.frame.heightPx != screen().heightPx;
    const RowBand drawn =
        renderAreaInto(screen(), mouseState(), blinkOn, changed.rows, changed.columns, state.frame);
    const RowBand columns = columnsToSend(changed, frameNew, state.frame.widthPx);
    toCanvasPixels(state.frame, drawn, state.rgba);
    presentOnCanvas(state.rgba.data(), state.frame.widthPx, state.frame.heightPx, drawn, columns);
    return true;
}

// A place on the shown canvas as a pixel of the current mode, whatever the page's size.
int modePixel(double atPx, double shownPx, int modePx)
{
    const double scaled = std::floor(atPx * modePx / std::max(shownPx, 1.0));
    return std::clamp(static_cast<int>(scaled), 0, modePx - 1);
}

// DOM buttons (1 left, 2 right, 4 middle) as the driver's (bit 0 left, bit 1 right).
int pcButtons(int domButtons)
{
    return ((domButtons & 1) != 0 ? 1 : 0) | ((domButtons & 2) != 0 ? 2 : 0);
}

void applyPointer(BrowserState& state, const HostEvent& event)
{
    const Screen& now = screen();
    state.pointerButtons = pcButtons(event.buttons);
    setMouse(modePixel(event.xPx, event.widthPx, now.widthPx),
             modePixel(event.yPx, event.heightPx, now.heightPx), state.pointerButtons);
}

void typeText(const std::string& text, std::size_t maxKeys)
{
    const std::vector<std::string> keys = keysForText(text).keys;
    for (std::size_t i = 0; i < keys.size() && i < maxKeys; ++i)
        pushKey(keys[i]);
}

// Returns false to leave the rest of the events for the next refresh.
bool handleEvent(BrowserState& state, const HostEvent& event)
{
    switch (event.kind) {
    case HostEvent::Kind::key:
        for (const std::string& key : keysForDomKey(event.key, event.code, event.modifiers))
            pushKey(key);
        break;
    case HostEvent::Kind::text: typeText(event.key, event.key.size()); break;
    case HostEvent::Kind::paste: typeText(event.key, pastedKeysMax); break;
    case HostEvent::Kind::pointer:
        applyPointer(state, event);
        // A quick click: the release waits for the next refresh, so that the program, which
        // polls the driver, sees the button held for a moment.
        if (event.pressed && releaseWaiting())
            return false;
        break;
    case HostEvent::Kind::redraw: state.presentWanted = true; break;
    case HostEvent::Kind::journal: offerJournalToPage(journalOfRunSoFar()); break;
    case HostEvent::Kind::record:
        toggleRecordingInPage(state.recording, state.script, event.key);
        break;
    case HostEvent::Kind::none: break;
    }
    return true;
}

// True when there were any.
bool takePageEvents(BrowserState& state)
{
    bool taken = false;
    for (HostEvent event = takeHostEvent(); event.kind != HostEvent::Kind::none;
         event = takeHostEvent()) {
        taken = true;
        if (!handleEvent(state, event))
            break;
    }
    return taken;
}

void takeMicrophoneSamples(BrowserState& state)
{
    if (!state.microphoneStarted)
        return;
    std::array<std::uint8_t, 4096> samples;
    const std::size_t count = takePageSamples(samples.data(), samples.size());
    if (count > 0)
        appendSamples(state.microphone, samples.data(), count, hostWallNs());
}

// The page asks the person for the microphone only once the program first listens to it.
void listenToPageMicrophone(BrowserState& state)
{
    setRingFormat(state.microphone, pageSampleRateHz, pageChunkSamples);
    setSampleSource([&state](std::uint64_t virtualNs) {
        if (!state.microphoneStarted) {
            state.microphoneStarted = true;
            startPageMicrophone();
            noteHostDecides("the page's live microphone, whose samples are not kept");
        }
        return sampleAtWall(state.microphone, wallDueNs(state.pacer, virtualNs));
    });
}

double msUntil(std::int64_t wallNs)
{
    return static_cast<double>(wallNs - hostWallNs()) / 1e6;
}

// Waits as the pacer says, always in the page's event loop, a key or a click ending the wait
// at once while the program is at most a refresh ahead; and gives the page a turn when the
// program has been behind for a while.
void waitInPage(BrowserState& state, std::uint64_t nowNs)
{
    holdToOrWake(
        state.pacer, nowNs, refreshPeriodNs(),
        [&state](std::int64_t untilWallNs) {
            yieldToPage(msUntil(untilWallNs));
            state.lastTurnWallNs = hostWallNs();
        },
        [&state](std::int64_t untilWallNs) {
            const bool woken = yieldToPageOrEvent(msUntil(untilWallNs));
            state.lastTurnWallNs = hostWallNs();
            return woken;
        });
    if (hostWallNs() - state.lastTurnWallNs >= pageTurnNs) {
        yieldToPage(0);
        state.lastTurnWallNs = hostWallNs();
    }
}

// How the page waits and takes its events, for the pacing at a deadline.
HostWaits pageWaits(BrowserState& state, std::uint64_t nowNs)
{
    return {[&state, nowNs](bool) {
                waitInPage(state, nowNs);
                takePageEvents(state);
            },
            [&state] { return takePageEvents(state); },
            [&state](std::int64_t untilWallNs) {
                const bool woken = yieldToPageOrEvent(msUntil(untilWallNs));
                state.lastTurnWallNs = hostWallNs();
                return woken;
            }};
}

// A file the page is still fetching (TX30.BAS on a first visit, which the page does not wait
// for before it starts the PC): the screen is brought up to date, and the program waits for
// the file there. The pacer starts again from the wall clock afterwards.
void waitForFileFromPage(BrowserState& state, const std::string& dosName)
{
    if (!pageFileOnItsWay(dosName))
        return;
    presentIfChanged(state, nowNs());
    waitForPageFile(dosName);
    state.lastTurnWallNs = hostWallNs();
}

class BrowserBackend : public Backend {
  public:
    BrowserBackend(const Options& options, std::vector<ScriptEvent> events)
        : state_(ScriptPlayer(std::move(events), scriptLimitS(options)))
    {
        state_.pacer.speed = options.speed.value_or(1.0);
        if (options.micPath.empty())
            listenToPageMicrophone(state_);
        setArrivalWait(
            [this](const std::string& dosName) { waitForFileFromPage(state_, dosName); });
    }

    ~BrowserBackend() override { setArrivalWait(nullptr); }

    std::uint64_t atDeadline(std::uint64_t nowNs) override
    {
        const std::uint64_t quietUntilNs = takeQuietUntilNs();
        if (!state_.started) {
            state_.started = true;
            startPacer(state_.pacer, state_.pacer.speed, nowNs, hostWallNs());
            state_.lastTurnWallNs = hostWallNs();
            notePageRecordingAtStart();
        }
        const std::uint64_t nextEventNs = state_.script.playUntil(nowNs);
        std::uint64_t nextDeadlineNs = std::min(nextRefreshNs(nowNs), nextEventNs);
        const bool frameShown = presentIfChanged(state_, nowNs);
        recordPageFrame(state_.recording, state_.script, nowNs);
        const PacingMoment at{nowNs,      quietUntilNs,         nextDeadlineNs,        nextEventNs,
                              frameShown, state_.presentWanted, screenBlinks(screen())};
        nextDeadlineNs =
            paceAtDeadline(state_.quietPacing, state_.pacer, at, pageWaits(state_, nowNs));
        takeMicrophoneSamples(state_);
        return nextDeadlineNs;
    }

    void shutdown() override
    {
        if (state_.ended)
            return;
        state_.ended = true;
        setSampleSource([](std::uint64_t) -> std::uint8_t { return 128; });
        presentIfChanged(state_, nowNs());
        endPageRecording(nowNs());
        tellPageProgramEnded();
    }

  private:
    BrowserState state_;
};

} // namespace

std::unique_ptr<Backend> makeBrowserBackend(const Options& options, const ProgramInfo&,
                                            std::vector<ScriptEvent> events)
{
    return std::make_unique<BrowserBackend>(options, std::move(events));
}

} // namespace pc
