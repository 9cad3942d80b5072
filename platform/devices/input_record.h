#pragma once
// What enters the PC from outside, as it enters: keys queued, keys pasted, the mouse driver's
// state changed, and the moments whose outcome the host decides (a host command's output, a
// live microphone). A backend that keeps the run as a script installs a recorder here; the
// devices and services call it with the virtual moment, so that every backend records the
// same input at the same moments.
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    virtual ~InputRecorder() = default;
    virtual void keyQueued(std::uint64_t atNs, const std::string& key) = 0;
    virtual void keysPasted(std::uint64_t atNs, const std::vector<std::string>& keys) = 0;
    // The driver's state after the change: pointer in pixels of the current mode, buttons.
    virtual void mouseChanged(std::uint64_t atNs, int xPx, int yPx, int buttons) = 0;
    // From here on the run depends on the host, not only on its input.
    virtual void hostDecides(std::uint64_t atNs, const std::string& what) = 0;
};

// nullptr: nothing is recorded (the default).
void installInputRecorder(InputRecorder* recorder);
InputRecorder* inputRecorder();

// For the services whose outcome the host decides: "the host command 'ls'".
void noteHostDecides(const std::string& what);

} // namespace pc
