#pragma once
// The main loop's hand-over strings.
#include <string>

namespace shell {

struct HandOver {
    std::string lastKey;        // the key of the current pass; "" when none
    std::string pendingAction;  // "" or "reboot"
    std::string pendingProgram; // "" or a command line for the Program Runner
};
extern HandOver handOver;

} // namespace shell
