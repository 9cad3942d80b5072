#pragma once
// What the clock calls at a deadline: the backend that shows the PC.
#include <cstdint>

namespace pc {

// A backend shows the PC to a person or a test. The clock calls it whenever virtual time
// reaches the deadline it returned last; it may queue keys, move the mouse, save frames,
// sleep, or throw ProgramStopped, after which the clock takes it out and never calls it again.
class Backend {
  public:
    Backend() = default;
    Backend(const Backend&) = delete; // a backend owns its window, script and files
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;
    // Returns the next deadline (virtual ns); called once at installation with the current time.
    virtual std::uint64_t atDeadline(std::uint64_t nowNs) = 0;
    // The program is ending (normally or not): flush, close the window.
    virtual void shutdown() {}
};

// nullptr: no backend; the clock just runs (unit tests of single services).
void installBackend(Backend* backend);
Backend* installedBackend();

} // namespace pc
