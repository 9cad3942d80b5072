#pragma once
// The display's refresh as the virtual clock runs: 60 times a second in mode 12, 70 in modes
// 0 and 13, each refresh starting with a short vertical retrace.
#include <cstdint>

namespace pc {

int refreshHz();                 // of the current mode: 60 in mode 12, 70 in modes 0 and 13
std::uint64_t refreshPeriodNs(); // one refresh of the current mode
// The start of the first refresh after `virtualNs` (a backend's next call at the latest).
std::uint64_t nextRefreshNs(std::uint64_t virtualNs);
bool inVerticalRetrace();           // what bit 3 of port 0x3DA shows now
std::uint64_t nsUntilNextRetrace(); // 0 during a retrace

} // namespace pc
