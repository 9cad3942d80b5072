// Without a display the programs say so in one line and run headless, at headless speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "tests/harness/session.h"

namespace {

// Written by the program's main function and read by the test after the run. It has to be cleared
// before each run, or a true left by one case would pass for the next.
bool ranHeadless = false;

// Serves as the program under test. The cast gives null for any other kind of backend, and also
// when none is installed, so the flag becomes true only for a headless one.
void noteBackendThenRunOn()
{
    ranHeadless = dynamic_cast<pc::HeadlessBackend*>(pc::installedBackend()) != nullptr;
    // The loop has no exit of its own, so control can leave it only by way of spendNs. Each turn
    // spends 100 ms of virtual time, and the script's ten minutes take about 6000 turns.
    for (;;)
        pc::spendNs(100'000'000);
}

// Sets the variables (nullptr: unset) for as long as it lives.
class Environment {
  public:
    Environment(std::vector<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            // The old value is copied into a string before the variable changes, because setenv
            // and unsetenv may invalidate the pointer from getenv. An empty optional stands for
            // unset, which is different from set to an empty string.
            const char* old = std::getenv(name);
            saved_.push_back(
                {name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~Environment()
    {
        // Values are put back in the order they were listed, so a name should be listed once: a
        // second entry would have saved the value set by the first.
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A copy would restore the same variables a second time, at the end of its own life.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

int runWindowed(std::vector<std::string> arguments, std::string& err)
{
    arguments.insert(arguments.begin(), "TEST.EXE");
    // The pointers are taken only after the insertion above, which may move the strings. They stay
    // valid through the call because the vector is not touched again.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    testing::internal::CaptureStderr();
    const int status = pc::runProgram(static_cast<int>(argv.size()), argv.data(),
                                      {"TEST.EXE", "Test 1.0"}, noteBackendThenRunOn);
    err = testing::internal::GetCapturedStderr();
    return status;
}

TEST(NoDisplay, SaysSoOnceAndPlaysTheScriptHeadlessUnpaced)
{
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> environment;
    } cases[] = {
        {"no DISPLAY, no WAYLAND_DISPLAY",
         {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}}},
        {"WAYLAND_DISPLAY without XDG_RUNTIME_DIR",
         {{"DISPLAY", nullptr},
          {"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_RUNTIME_DIR", nullptr},
          {"SDL_VIDEODRIVER", nullptr}}},
        {"SDL's offscreen driver", {{"SDL_VIDEODRIVER", "offscreen"}}},
        {"SDL's dummy driver", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    for (const auto& c : cases) {
        harness::Session session;
        // Ten minutes of virtual time: paced as in a window, the test would not end.
        harness::writeFile(session.path("s.txt"), "wait 600000\ndump end.txt\n");
        Environment environment(c.environment);
        ranHeadless = false;
        std::string err;
        EXPECT_EQ(runWindowed({"--script", "s.txt", "--limit", "0"}, err), 124) << c.what;
        EXPECT_TRUE(ranHeadless) << c.what;
        EXPECT_TRUE(harness::fileExists(session.path("end.txt"))) << c.what;
        // A search from the back that may start only at position 0 is a test for a prefix.
        EXPECT_EQ(err.rfind("TEST.EXE: ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find("running headless\n"), std::string::npos) << c.what << ": " << err;
        // The first line break must be the last character. For empty text both sides would be npos
        // and agree, so it is the two checks above that rule out silence.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": more than one line: " << err;
    }
}

} // namespace
