/*
 * Saves the PC's screen as a picture file and types the host's clipboard into the PC. A screenshot
 * takes a time-stamped name not yet in use, writes the image and tells the result in the window
 * title, leaving in the state the wall time until which the notice stands. Pasted text is turned
 * into keys that are pushed one by one.
 */
#include <SDL.h>

#include <ctime>
#include <filesystem>

#include "platform/backend/host_text.h"
#include "platform/backend/image.h"
#include "platform/backend/window_backend.h"
#include "platform/failure.h"
#include "platform/keyboard.h"

namespace pc {

namespace {
constexpr std::int64_t titleNoticeNs = 3'000'000'000;
constexpr std::size_t pastedKeysMax = 4096; // a stray huge clipboard does not flood the PC
} // namespace

std::string screenshotName(const std::string& prefix, std::int64_t epochSeconds)
{
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return prefix + "-" + stamp + ".png";
}

// Two shots within one second get -2, -3, ... rather than overwriting each other.
static std::string freeScreenshotName(const std::string& prefix)
{
    const std::string name = screenshotName(prefix, static_cast<std::int64_t>(std::time(nullptr)));
    std::string candidate = name;
    // Each try starts again from the first name with its ".png" cut off, so the numbers do not
    // pile up: a-STAMP.png, a-STAMP-2.png, a-STAMP-3.png.
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png";
    return candidate;
}

void saveScreenshot(WindowState& state)
{
    const std::string name = freeScreenshotName(state.shotPrefix);
    std::string notice;
    try {
        writeShot(name, screen(), mouseState());
        notice = state.view.title + " - " + name;
    } catch (const Failure& failure) {
        // A Failure while writing ends in the title, not in the caller.
        notice = state.view.title + " - " + name + ": " + failure.what();
    }
    setViewTitle(state.view, notice);
    state.titleResetWallNs = hostWallNs() + titleNoticeNs;
}

void typeClipboard()
{
    if (SDL_HasClipboardText() != SDL_TRUE)
        return;
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return;
    const std::vector<std::string> keys = keysForText(text);
    // The keys are strings of their own, so SDL's buffer can go before they are pushed.
    SDL_free(text);
    // The limit counts keys, not characters; the rest is dropped.
    for (std::size_t i = 0; i < keys.size() && i < pastedKeysMax; ++i)
        pushKey(keys[i]);
}

} // namespace pc
