// Pixels, lines and boxes. Lines are drawn from a canonical end (the one lower along the
// major axis), so a line and its reverse give the same pixels; only the part on the screen is
// walked, so far-off end points cost nothing extra.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {

namespace {

struct Point {
    long long x, y;
};

// Pixels of the line from a to b along its major axis u (the other axis v), a.u <= b.u:
// at each u the v of the nearest point on the ideal line, ties towards b. The v step at u is
// (2 * (u - a.u) * dv + du) / (2 * du), kept as a running quotient and remainder.
template <typename Plot>
void walkLine(long long au, long long av, long long bu, long long bv, long long uMax, Plot plot)
{
    const long long du = bu - au, dv = std::llabs(bv - av), sv = bv < av ? -1 : 1;
    const long long first = std::max(au, 0LL), last = std::min(bu, uMax);
    if (first > last)
        return;
    if (du == 0) {
        plot(first, av);
        return;
    }
    const long long numerator = 2 * (first - au) * dv + du;
    long long step = numerator / (2 * du), remainder = numerator % (2 * du);
    for (long long u = first; u <= last; ++u) {
        plot(u, av + sv * step);
        remainder += 2 * dv;
        if (remainder >= 2 * du) {
            remainder -= 2 * du;
            ++step;
        }
    }
}

long long drawLinePixels(Screen& s, Point a, Point b, std::uint8_t colour)
{
    long long written = 0;
    const bool xMajor = std::llabs(b.x - a.x) >= std::llabs(b.y - a.y);
    if (xMajor) {
        if (b.x < a.x)
            std::swap(a, b);
        walkLine(a.x, a.y, b.x, b.y, s.widthPx - 1, [&](long long x, long long y) {
            if (y >= 0 && y < s.heightPx) {
                writePixel(s, x, y, colour);
                ++written;
            }
        });
    } else {
        if (b.y < a.y)
            std::swap(a, b);
        walkLine(a.y, a.x, b.y, b.x, s.heightPx - 1, [&](long long y, long long x) {
            if (x >= 0 && x < s.widthPx) {
                writePixel(s, x, y, colour);
                ++written;
            }
        });
    }
    return written;
}

long long fillRect(Screen& s, Point a, Point b, std::uint8_t colour)
{
    const long long x1 = std::max(std::min(a.x, b.x), 0LL);
    const long long x2 = std::min(std::max(a.x, b.x), static_cast<long long>(s.widthPx - 1));
    const long long y1 = std::max(std::min(a.y, b.y), 0LL);
    const long long y2 = std::min(std::max(a.y, b.y), static_cast<long long>(s.heightPx - 1));
    if (x1 > x2 || y1 > y2)
        return 0;
    for (long long y = y1; y <= y2; ++y)
        fillRowSpan(s, x1, y, x2 - x1 + 1, colour);
    return (x2 - x1 + 1) * (y2 - y1 + 1);
}

Point pixelOf(double x, double y)
{
    return {pixelCoordinate(x), pixelCoordinate(y)};
}

void finishDrawCall(Screen& s, double x2, double y2, long long written)
{
    s.penX = x2;
    s.penY = y2;
    spendNs(cost::drawCallNs + cost::drawPixelNs * static_cast<std::uint64_t>(written));
}

} // namespace

void drawLine(double x1, double y1, double x2, double y2, int colour)
{
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    const auto index = static_cast<std::uint8_t>(effectiveColour(colour));
    finishDrawCall(s, x2, y2, drawLinePixels(s, pixelOf(x1, y1), pixelOf(x2, y2), index));
}

void drawLineFromPen(double x2, double y2, int colour)
{
    drawLine(screen().penX, screen().penY, x2, y2, colour);
}

void drawBox(double x1, double y1, double x2, double y2, int colour)
{
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    const auto index = static_cast<std::uint8_t>(effectiveColour(colour));
    const Point a = pixelOf(x1, y1), b = pixelOf(x2, y2);
    const long long top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    long long written = fillRect(s, {a.x, top}, {b.x, top}, index);
    if (bottom != top)
        written += fillRect(s, {a.x, bottom}, {b.x, bottom}, index);
    if (bottom - top >= 2) {
        written += fillRect(s, {a.x, top + 1}, {a.x, bottom - 1}, index);
        if (b.x != a.x)
            written += fillRect(s, {b.x, top + 1}, {b.x, bottom - 1}, index);
    }
    finishDrawCall(s, x2, y2, written);
}

void fillBox(double x1, double y1, double x2, double y2, int colour)
{
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    const auto index = static_cast<std::uint8_t>(effectiveColour(colour));
    finishDrawCall(s, x2, y2, fillRect(s, pixelOf(x1, y1), pixelOf(x2, y2), index));
}

void setPixel(double x, double y, int colour)
{
    spendNs(cost::pixelCallNs);
    Screen& s = mutableScreen();
    if (s.mode == 0)
        return;
    s.penX = x;
    s.penY = y;
    const Point p = pixelOf(x, y);
    if (isOnScreen(s, p.x, p.y))
        writePixel(s, p.x, p.y, static_cast<std::uint8_t>(effectiveColour(colour)));
}

int readPixel(double x, double y)
{
    spendNs(cost::pixelCallNs);
    Screen& s = mutableScreen();
    const Point p = pixelOf(x, y);
    return isOnScreen(s, p.x, p.y) ? pixelAt(s, p.x, p.y) : -1;
}

} // namespace pc
