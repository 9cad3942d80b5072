// The effects last about as long as on a PC of their day: the virtual time each one takes,
// against the feel the programs were made for (within 20 %). Virtual time is exact and the
// same on every host, so this is a check of the cost table, not a timed test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/screens.h"
#include "shell/applets/about_screen.h"

#include "platform/pc.h"
#include "shell/desktop/exit_sequence.h"
#include "shell/desktop/press.h"
#include "shell/desktop/screen_mode.h"
#include "tests/harness/session.h"
#include "toolkit/big_font.h"
#include "toolkit/frames.h"

namespace {

double secondsTaken(const std::function<void()>& effect)
{
    const std::uint64_t startNs = pc::nowNs();
    effect();
    return static_cast<double>(pc::nowNs() - startNs) / 1e9;
}

struct Feel {
    const char* effect;
    double targetS;
    std::function<void()> run;
};

void openWindow(toolkit::WindowKind kind, float x1, float y1, float x2Start, float x2End,
                float bottom, float increment, float finalBottom)
{
    shell::setScreenMode(12);
    toolkit::growOpenWindow(kind, x1, y1, x2Start, x2End, bottom, increment, finalBottom, 1);
}

TEST(Feel, EffectsLastAboutAsLongAsTheyWereMadeFor)
{
    harness::Session session; // a fresh PC in a scratch directory
    const Feel feels[] = {
        {"press pause", 0.15, shell::runPressPause},
        {"command line opening", 0.6,
         [] { openWindow(toolkit::WindowKind::frame, 118, 120, 138, 500, 140, 0.4f, 290); }},
        {"Program Runner opening", 0.35,
         [] { openWindow(toolkit::WindowKind::frame, 197, 200, 217, 400, 220, 0.9f, 402); }},
        {"Configuration Manager opening", 0.6,
         [] { openWindow(toolkit::WindowKind::bevel, 30, 40, 50, 400, 50, 1, 400); }},
        {"exit window opening", 0.45,
         [] { openWindow(toolkit::WindowKind::frame, 101, 100, 120, 395, 120, 0.26f, 196); }},
        {"exit message pause", 1.2, [] { pc::pauseSteps(1280001); }},
        {"exit message pause and melt", 3.2,
         [] { shell::showFadingMessage(14, 12, "Ahora Puede apagar su equipo        ", 80); }},
        {"about screen pause", 2.0, [] { pc::pauseSteps(2560001); }},
        {"about screen smoothing", 0.5,
         [] {
             shell::setScreenMode(13);
             applets::smoothAboutScreen();
         }},
        {"about screen melt", 2.0, applets::meltAboutScreen},
        {"big font capture", 1.0, toolkit::captureBigFont},
        {"editor intro", 1.5,
         [] {
             pc::setMode(13);
             editor::runIntro();
         }},
    };
    for (const auto& feel : feels) {
        const double taken = secondsTaken(feel.run);
        EXPECT_NEAR(taken, feel.targetS, 0.2 * feel.targetS) << feel.effect;
        std::printf("%-32s %6.3f s (about %.2f s)\n", feel.effect, taken, feel.targetS);
    }
}

} // namespace
