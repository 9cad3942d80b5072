// A test session over the headless backend, in a temporary directory of its own.
#include "tests/harness/session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/backend/headless/headless.h"
#include "platform/backend/options.h"
#include "platform/backend/record/recording.h"
#include "platform/base/failure.h"
#include "platform/clock/backend.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/machine.h"

namespace harness {
namespace {

std::string currentDirectory()
{
    return std::filesystem::current_path().string();
}

// The backend out first: closing files spends virtual time, which must not reach a backend
// that may stop the run (from a destructor, with nothing to catch it).
void leaveMachine()
{
    pc::installBackend(nullptr);
    pc::closeAllFiles();
}

// However the run ends (status, Failure, a test's exception), the PC is left with no
// backend and no open files.
struct RunGuard {
    RunGuard() = default;
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    ~RunGuard() { leaveMachine(); }
};

// TX30_RECORD_SESSIONS=DIR: every session is also recorded, into DIR/session-N.gif, which
// must change nothing of what the program does (the backend is called at every refresh).
bool startRecordingWhenAsked()
{
    const char* dir = std::getenv("TX30_RECORD_SESSIONS");
    if (dir == nullptr || *dir == '\0')
        return false;
    static int sessions = 0;
    pc::setRecordingSize(640, 480);
    pc::startRecording(std::string(dir) + "/session-" + std::to_string(getpid()) + "-" +
                       std::to_string(++sessions) + ".gif");
    return true;
}

} // namespace

Session::Session()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tx30-session-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory " + pattern);
    dir_ = pattern;
    oldDir_ = currentDirectory();
    std::filesystem::current_path(dir_);
    pc::resetMachine();
}

Session::~Session()
{
    pc::installBackend(nullptr);
    pc::dropAllFiles(); // what a stopped program left open is unfinished
    std::error_code error;
    std::filesystem::current_path(oldDir_, error);
    std::filesystem::remove_all(dir_, error);
}

Session& Session::key(const std::string& name)
{
    const auto key = pc::keyFromName(name);
    if (!key)
        throw std::invalid_argument("unknown key name '" + name + "'");
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::key;
    event.key = *key;
    events_.push_back(event);
    return *this;
}

Session& Session::type(const std::string& text)
{
    return script("type " + text);
}

Session& Session::mouse(int x, int y, int buttons)
{
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::mouse;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    events_.push_back(event);
    return *this;
}

Session& Session::wait(int ms)
{
    if (ms < 0)
        throw std::invalid_argument("a wait cannot be negative");
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::wait;
    event.waitNs = static_cast<std::uint64_t>(ms) * 1'000'000ull;
    events_.push_back(event);
    return *this;
}

Session& Session::capture(pc::Screen& into)
{
    return at([&into] { into = pc::screen(); });
}

Session& Session::at(std::function<void()> call)
{
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::call;
    event.call = std::move(call);
    events_.push_back(event);
    return *this;
}

Session& Session::script(const std::string& text)
{
    std::istringstream in(text);
    std::string error;
    auto events = pc::parseScript(in, error);
    if (!events)
        throw std::invalid_argument("script " + error);
    events_.insert(events_.end(), events->begin(), events->end());
    return *this;
}

Session& Session::clock(const std::string& when)
{
    if (!pc::localMomentOf(when))
        throw std::invalid_argument("not a moment: '" + when + "'");
    clock_ = when;
    return *this;
}

int Session::run(void (*entry)(), double limitS)
{
    std::filesystem::current_path(dir_);
    pc::resetMachine();
    pc::useFixedTimeOfDay(*pc::localMomentOf(clock_));
    pc::HeadlessBackend backend(events_, limitS);
    RunGuard guard;
    const bool recorded = startRecordingWhenAsked();
    int status = 0;
    try {
        pc::installBackend(&backend);
        entry();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    } catch (const pc::ProgramStopped& stop) {
        status = stop.status;
    }
    endedAtNs_ = pc::nowNs();
    if (recorded && !pc::stopRecording(endedAtNs_).empty())
        throw std::runtime_error("the session's recording failed");
    return status;
}

std::string Session::path(const std::string& name) const
{
    return dir_ + "/" + name;
}

} // namespace harness
