// The refresh follows the virtual clock from its moment 0, so the retrace comes at the same
// virtual moments on every run.
#include "platform/screen/refresh.h"

#include "platform/clock/clock.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

constexpr std::uint64_t retracePulseNs = 64'000;

} // namespace

int refreshHz()
{
    return screen().mode == 12 ? 60 : 70;
}

std::uint64_t refreshPeriodNs()
{
    return 1'000'000'000ull / static_cast<std::uint64_t>(refreshHz());
}

std::uint64_t nextRefreshNs(std::uint64_t virtualNs)
{
    const std::uint64_t periodNs = refreshPeriodNs();
    return (virtualNs / periodNs + 1) * periodNs;
}

bool inVerticalRetrace()
{
    return nowNs() % refreshPeriodNs() < retracePulseNs;
}

std::uint64_t nsUntilNextRetrace()
{
    const std::uint64_t periodNs = refreshPeriodNs();
    const std::uint64_t phaseNs = nowNs() % periodNs;
    return phaseNs < retracePulseNs ? 0 : periodNs - phaseNs;
}

} // namespace pc
