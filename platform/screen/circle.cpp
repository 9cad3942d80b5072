// Circle outline. One quarter is worked out about the centre pixel and mirrored into the
// other three, so the outline is symmetric; the quarter is swept once along x and once along
// y, so that its steep and its flat parts both come out without gaps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

using Offset = std::pair<long long, long long>;

// Pixels do not come out square in mode 13: (4/3) * (200/320).
double defaultAspect(int mode)
{
    return mode == 13 ? (4.0 / 3.0) * (200.0 / 320.0) : 1.0;
}

long long nearest(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}

long long ordinateOf(long long along, double radiusAlong, double radiusAcross)
{
    const double t = static_cast<double>(along) / radiusAlong;
    return nearest(radiusAcross * std::sqrt(std::max(0.0, 1 - t * t)));
}

std::vector<Offset> quarterOutline(double rx, double ry)
{
    std::vector<Offset> quarter;
    if (rx < 0.5 || ry < 0.5) {
        // Too flat for a curve: the row or column of pixels it spans.
        for (long long x = 0; x <= nearest(rx); ++x)
            for (long long y = 0; y <= nearest(ry); ++y)
                quarter.emplace_back(x, y);
        return quarter;
    }
    for (long long x = 0; x <= nearest(rx); ++x)
        quarter.emplace_back(x, ordinateOf(x, rx, ry));
    for (long long y = 0; y <= nearest(ry); ++y)
        quarter.emplace_back(ordinateOf(y, ry, rx), y);
    std::sort(quarter.begin(), quarter.end());
    quarter.erase(std::unique(quarter.begin(), quarter.end()), quarter.end());
    return quarter;
}

long long plotMirrored(Screen& s, long long cx, long long cy, const std::vector<Offset>& quarter,
                       std::uint8_t colour)
{
    long long written = 0;
    for (const auto& [dx, dy] : quarter) {
        for (const long long sx : {1, -1}) {
            for (const long long sy : {1, -1}) {
                // Offsets on an axis mirror onto themselves: plot them once.
                if ((dx == 0 && sx < 0) || (dy == 0 && sy < 0))
                    continue;
                const long long x = cx + sx * dx, y = cy + sy * dy;
                if (isOnScreen(s, x, y)) {
                    writePixel(s, x, y, colour);
                    ++written;
                }
            }
        }
    }
    return written;
}

} // namespace

void drawCircle(double cx, double cy, double radius, int colour)
{
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    constexpr double radiusLimit = 65536.0;
    const double rx = std::isnan(radius) ? 0 : std::min(std::fabs(radius), radiusLimit);
    const double ry = rx * defaultAspect(s.mode);
    const auto index = static_cast<std::uint8_t>(effectiveColour(colour));
    const long long written =
        plotMirrored(s, pixelCoordinate(cx), pixelCoordinate(cy), quarterOutline(rx, ry), index);
    s.penX = cx;
    s.penY = cy;
    spendNs(cost::drawCallNs + cost::circlePixelNs * static_cast<std::uint64_t>(written));
}

} // namespace pc
