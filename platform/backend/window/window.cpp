#include "platform/backend/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/backend/frames/changed_area.h"
#include "platform/backend/quiet_wait.h"
#include "platform/backend/window/display_loss.h"
#include "platform/backend/window/window_backend.h"
#include "platform/base/ascii_case.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/sound.h"
#include "platform/screen/quiet.h"
#include "platform/screen/refresh.h"

// The window backend. At each refresh of the virtual clock it plays the script's due events
// (the timeline every backend shares), shows the frame if anything changed, waits until the
// wall clock reaches that virtual moment (the shared pacer; while nothing changes, once every
// few refreshes) and then takes the host's events, so a key pressed during the wait reaches
// the program at once and its effect is shown with the next refresh.

namespace pc {

namespace {

struct Telemetry {
    std::int64_t lastFrameShownWallNs = 0;
};
Telemetry telemetry;

constexpr std::int64_t unpacedFrameNs = 16'000'000; // speed 0: at most about 60 frames a second

std::string lowerStem(const char* fileName)
{
    const std::string name(fileName);
    return lowerCase(name.substr(0, name.find('.')));
}

// Draws again only the rows that changed since the frame on show, and presents nothing when
// none did (a window uncovered again is presented whole); true when it presented.
bool presentIfChanged(WindowState& state, std::uint64_t nowNs)
{
    const bool blinkOn = blinkOnAt(nowNs);
    if (state.presentWanted)
        state.shown.valid = false;
    const ChangedArea changed = takeChangedArea(state.shown, screen(), mouseState(), blinkOn);
    if (changed.rows.empty())
        return false;
    state.presentWanted = false;
    const RowBand drawn =
        renderAreaInto(screen(), mouseState(), blinkOn, changed.rows, changed.columns, state.frame);
    presentFrame(state.view, state.frame, {drawn, changed.columns});
    noteDisplayUsed(state.hostWait);
    state.lastPresentWallNs = hostWallNs();
    telemetry.lastFrameShownWallNs = state.lastPresentWallNs;
    return true;
}

// A wait that no event ended leaves nothing to read: SDL's queue is read then only now and
// again, for what SDL does on its own (the screen saver kept off).
constexpr int refreshesBetweenIdlePumps = 15;

// While nothing changes the window wakes once every three refreshes (idleHoldTo in pacer.h),
// once a quarter of a second has gone by without a host event. Until then it waits at every
// refresh, so that what a key or a click sets going (a press pause of 0.15 s, an opening
// window) and the program's next reads of the keys and the mouse keep to the refreshes as
// closely as ever; the key that ends an idle wait reaches the program within a refresh and a
// half of the moment it came.
constexpr std::int64_t quietBeforeIdleWaitsNs = 250'000'000;

std::uint64_t idleWaitSpanNs()
{
    return 3 * refreshPeriodNs();
}

bool mayWaitIdly(const WindowState& state, bool frameShown, std::int64_t wallNowNs)
{
    return !frameShown && wallNowNs - state.lastHostEventWallNs >= quietBeforeIdleWaitsNs;
}

// A host event ends a wait while the program is at most this far ahead of the wall clock: the
// whole of any idle wait (at most a span), and the refresh after it.
std::uint64_t wakeableLeadNs()
{
    return idleWaitSpanNs() + refreshPeriodNs();
}

void holdAndTakeHostEvents(WindowState& state, std::uint64_t nowNs, bool idly)
{
    ++state.refreshesSincePump;
    const std::optional<std::uint64_t> holdToNs =
        idly ? idleHoldTo(state.pacer, nowNs, hostWallNs(), idleWaitSpanNs()) : nowNs;
    if (!holdToNs)
        return;
    bool eventsMayWait = true;
    holdToOrWake(state.pacer, *holdToNs, wakeableLeadNs(), sleepUntilWallNs,
                 [&state, &eventsMayWait](std::int64_t untilNs) {
                     eventsMayWait = waitForHostEvent(state.hostWait, untilNs);
                     return eventsMayWait;
                 });
    if (eventsMayWait || state.refreshesSincePump >= refreshesBetweenIdlePumps) {
        state.refreshesSincePump = 0;
        noteDisplayUsed(state.hostWait);
        pumpWindowEvents(state);
    }
}

// Takes the events that came while the program ran, without waiting; true when there were.
bool takeHostEventsNow(WindowState& state)
{
    const std::int64_t lastEventWallNs = state.lastHostEventWallNs;
    state.refreshesSincePump = 0;
    noteDisplayUsed(state.hostWait);
    pumpWindowEvents(state);
    return state.lastHostEventWallNs != lastEventWallNs;
}

// How the window waits and takes its events, for the pacing at a deadline.
HostWaits windowWaits(WindowState& state, std::uint64_t nowNs)
{
    return {[&state, nowNs](bool idly) { holdAndTakeHostEvents(state, nowNs, idly); },
            [&state] { return takeHostEventsNow(state); },
            [&state](std::int64_t untilNs) {
                // What SDL does on its own is looked after at the refresh after a long wait.
                state.refreshesSincePump = refreshesBetweenIdlePumps;
                return waitForHostEvent(state.hostWait, untilNs);
            }};
}

// The latest the window is next called at: the script's next event, a title notice's end.
std::uint64_t latestCallNs(const WindowState& state, std::uint64_t nowNs, std::uint64_t nextEventNs)
{
    if (state.titleResetWallNs == 0)
        return nextEventNs;
    return std::min(nextEventNs, refreshTakingEventAt(state.pacer, nowNs, state.titleResetWallNs));
}

void startRunning(WindowState& state, std::uint64_t nowNs)
{
    state.started = true;
    if (state.microphone) {
        setSampleSource([&state](std::uint64_t virtualNs) {
            return hearMicrophone(*state.microphone, wallDueNs(state.pacer, virtualNs));
        });
    }
    startPacer(state.pacer, state.pacer.speed, nowNs, hostWallNs());
}

void restoreTitle(WindowState& state, std::int64_t wallNowNs)
{
    if (state.titleResetWallNs != 0 && wallNowNs >= state.titleResetWallNs) {
        setViewTitle(state.view, state.view.title);
        noteDisplayUsed(state.hostWait);
        state.titleResetWallNs = 0;
    }
}

class WindowBackend : public Backend {
  public:
    WindowBackend(const Options& options, const ProgramInfo& info, std::vector<ScriptEvent> events)
        : state_(ScriptPlayer(std::move(events), scriptLimitS(options)))
    {
        openView(state_.view, options, info);
        openHostEventWait(state_.hostWait, state_.view.window);
        watchForDisplayLoss(state_.view.window);
        state_.pacer.speed = options.speed.value_or(1.0);
        state_.shotPrefix = lowerStem(info.fileName);
        state_.processName = nameInMessages(info);
        if (options.micPath.empty())
            state_.microphone = std::make_unique<Microphone>();
        showJournalFailures(state_);
    }
    ~WindowBackend() override { shutdown(); }

    std::uint64_t atDeadline(std::uint64_t nowNs) override
    {
        const std::uint64_t quietUntilNs = takeQuietUntilNs();
        if (!state_.started)
            startRunning(state_, nowNs);
        const std::uint64_t nextEventNs = state_.script.playUntil(nowNs);
        std::uint64_t nextDeadlineNs = std::min(nextRefreshNs(nowNs), nextEventNs);
        const std::int64_t wallNowNs = hostWallNs();
        const bool unpaced = state_.pacer.speed <= 0;
        if (!unpaced || wallNowNs - state_.lastPresentWallNs >= unpacedFrameNs) {
            followRunningProgram(state_);
            showHostPointer(state_.view, hostPointerWanted());
            const bool frameShown = presentIfChanged(state_, nowNs);
            recordFrame(state_, nowNs);
            restoreTitle(state_, wallNowNs);
            const PacingMoment at{nowNs,
                                  quietUntilNs,
                                  nextDeadlineNs,
                                  latestCallNs(state_, nowNs, nextEventNs),
                                  frameShown,
                                  state_.presentWanted,
                                  screenBlinks(screen()),
                                  mayWaitIdly(state_, frameShown, wallNowNs)};
            nextDeadlineNs =
                paceAtDeadline(state_.quietPacing, state_.pacer, at, windowWaits(state_, nowNs));
        }
        if (state_.microphone)
            closeMicrophoneWhenUnheard(*state_.microphone, wallNowNs);
        throwDisplayLoss();
        return nextDeadlineNs;
    }

    void shutdown() override
    {
        if (state_.closed)
            return;
        state_.closed = true;
        endRecording(state_);
        if (state_.microphone) {
            setSampleSource([](std::uint64_t) -> std::uint8_t { return 128; });
            closeMicrophone(*state_.microphone);
        }
        closeHostEventWait(state_.hostWait);
        // A window or display that went away is not taken down: SDL would wait for answers
        // that a dead display never gives, and put Xlib's exiting handler back before the
        // last errors about the lost window came in. The process ends right after.
        if (displayLoss())
            return;
        closeView(state_.view);
        SDL_Quit();
        stopWatchingForDisplayLoss(); // the window's own errors may come until the very end
    }

  private:
    WindowState state_;
};

} // namespace

std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info,
                                           std::vector<ScriptEvent> events)
{
    return std::make_unique<WindowBackend>(options, info, std::move(events));
}

std::int64_t lastFrameShownWallNs()
{
    return telemetry.lastFrameShownWallNs;
}

void queueHostKeyPress()
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_F1;
    event.key.keysym.scancode = SDL_SCANCODE_F1;
    SDL_PushEvent(&event);
}

} // namespace pc
