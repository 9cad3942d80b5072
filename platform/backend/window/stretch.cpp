#include "platform/backend/window/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pc {

namespace {

// One axis of the stretch: picture place p takes frame place (half + p * step) >> 16.
struct Axis {
    std::uint32_t stepFp = 0;
    std::uint32_t halfFp = 0;
};

Axis axisOf(int frameLengthPx, int pictureLengthPx)
{
    const std::uint32_t stepFp = (static_cast<std::uint32_t>(frameLengthPx) << 16) /
                                 static_cast<std::uint32_t>(pictureLengthPx);
    return {stepFp, stepFp / 2};
}

std::uint32_t positionFp(const Axis& axis, int pictureOffsetPx)
{
    return axis.halfFp + static_cast<std::uint32_t>(pictureOffsetPx) * axis.stepFp;
}

// The first picture place that takes frame place `framePx` or one after it.
int firstTakingFrom(const Axis& axis, int framePx)
{
    const std::uint32_t wantedFp = static_cast<std::uint32_t>(framePx) << 16;
    if (wantedFp <= axis.halfFp)
        return 0;
    return static_cast<int>((wantedFp - axis.halfFp + axis.stepFp - 1) / axis.stepFp);
}

// The picture places [first, end) that take frame places [firstPx, lastPx].
struct Span {
    int first = 0, end = 0;
};
Span spanTaking(const Axis& axis, int pictureLengthPx, int firstPx, int lastPx)
{
    const int first = std::min(firstTakingFrom(axis, firstPx), pictureLengthPx);
    const int end = std::min(firstTakingFrom(axis, lastPx + 1), pictureLengthPx);
    return {first, std::max(first, end)};
}

} // namespace

PictureRect stretchedArea(const PictureRect& picture, int frameWidthPx, int frameHeightPx,
                          RowBand rows, RowBand columns)
{
    if (picture.widthPx <= 0 || picture.heightPx <= 0 || frameWidthPx <= 0 || frameHeightPx <= 0 ||
        rows.empty() || columns.empty())
        return {picture.xPx, picture.yPx, 0, 0};
    const Span across = spanTaking(axisOf(frameWidthPx, picture.widthPx), picture.widthPx,
                                   std::max(columns.firstPx, 0), columns.lastPx);
    const Span down = spanTaking(axisOf(frameHeightPx, picture.heightPx), picture.heightPx,
                                 std::max(rows.firstPx, 0), rows.lastPx);
    return {picture.xPx + across.first, picture.yPx + down.first, across.end - across.first,
            down.end - down.first};
}

void stretchInto(const Frame& frame, const PictureRect& picture, const PictureRect& area,
                 PixelTarget target)
{
    if (area.widthPx <= 0 || area.heightPx <= 0 || frame.widthPx <= 0 || frame.heightPx <= 0)
        return;
    const Axis across = axisOf(frame.widthPx, picture.widthPx);
    const Axis down = axisOf(frame.heightPx, picture.heightPx);
    const std::uint32_t firstXFp = positionFp(across, area.xPx - picture.xPx);
    const auto rowBytes = static_cast<std::size_t>(area.widthPx) * sizeof(std::uint32_t);
    // Each stretched row is made here and copied into the target whole: the target may be
    // memory the display reads from, where wide copies cost far less than one store a pixel.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(area.widthPx));
    int rowMadePx = -1;
    std::uint32_t* first =
        target.pixels + static_cast<std::ptrdiff_t>(area.yPx) * target.pitchPx + area.xPx;
    for (int y = 0; y < area.heightPx; ++y) {
        const auto rowPx = static_cast<int>(positionFp(down, area.yPx - picture.yPx + y) >> 16);
        if (rowPx != rowMadePx) {
            rowMadePx = rowPx;
            const std::uint32_t* in = &frame.rgb[static_cast<std::size_t>(rowPx * frame.widthPx)];
            std::uint32_t xFp = firstXFp;
            // The steps are rounded down, so no place reaches past the frame's last pixel.
            for (std::uint32_t& pixel : row) {
                pixel = in[xFp >> 16];
                xFp += across.stepFp;
            }
        }
        std::memcpy(first + static_cast<std::ptrdiff_t>(y) * target.pitchPx, row.data(), rowBytes);
    }
}

} // namespace pc
