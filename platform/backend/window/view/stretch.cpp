#include "platform/backend/window/view/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pc {

namespace {

// One axis of the stretch: picture place p takes frame place (half + p * step) >> 16, or, when
// the picture is a whole number of times the frame, p / wholeScale exactly (the rounded-down
// step would drift one place early across a long axis at a large scale).
struct Axis {
    std::uint32_t stepFp = 0;
    std::uint32_t halfFp = 0;
    int wholeScale = 0;
};

Axis axisOf(int frameLengthPx, int pictureLengthPx)
{
    const std::uint32_t stepFp = (static_cast<std::uint32_t>(frameLengthPx) << 16) /
                                 static_cast<std::uint32_t>(pictureLengthPx);
    const int wholeScale =
        pictureLengthPx % frameLengthPx == 0 ? pictureLengthPx / frameLengthPx : 0;
    return {stepFp, stepFp / 2, wholeScale};
}

int framePlace(const Axis& axis, int pictureOffsetPx)
{
    if (axis.wholeScale > 0)
        return pictureOffsetPx / axis.wholeScale;
    return static_cast<int>(
        (axis.halfFp + static_cast<std::uint32_t>(pictureOffsetPx) * axis.stepFp) >> 16);
}

// The first picture place that takes frame place `framePx` or one after it.
int firstTakingFrom(const Axis& axis, int framePx)
{
    if (axis.wholeScale > 0)
        return framePx * axis.wholeScale;
    const std::uint32_t wantedFp = static_cast<std::uint32_t>(framePx) << 16;
    if (wantedFp <= axis.halfFp)
        return 0;
    return static_cast<int>((wantedFp - axis.halfFp + axis.stepFp - 1) / axis.stepFp);
}

// One row of the picture's area from the frame's row `in`, starting at picture place first.
void stretchRow(const Axis& axis, const std::uint32_t* in, int first,
                std::vector<std::uint32_t>& row)
{
    if (axis.wholeScale > 0) {
        int place = first;
        for (std::uint32_t& pixel : row)
            pixel = in[place++ / axis.wholeScale];
        return;
    }
    std::uint32_t xFp = axis.halfFp + static_cast<std::uint32_t>(first) * axis.stepFp;
    // The steps are rounded down, so no place reaches past the frame's last pixel.
    for (std::uint32_t& pixel : row) {
        pixel = in[xFp >> 16];
        xFp += axis.stepFp;
    }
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
    const auto rowBytes = static_cast<std::size_t>(area.widthPx) * sizeof(std::uint32_t);
    // Each stretched row is made here and copied into the target whole: the target may be
    // memory the display reads from, where wide copies cost far less than one store a pixel.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(area.widthPx));
    int rowMadePx = -1;
    std::uint32_t* first =
        target.pixels + static_cast<std::ptrdiff_t>(area.yPx) * target.pitchPx + area.xPx;
    for (int y = 0; y < area.heightPx; ++y) {
        const int rowPx = framePlace(down, area.yPx - picture.yPx + y);
        if (rowPx != rowMadePx) {
            rowMadePx = rowPx;
            stretchRow(across, &frame.rgb[static_cast<std::size_t>(rowPx * frame.widthPx)],
                       area.xPx - picture.xPx, row);
        }
        std::memcpy(first + static_cast<std::ptrdiff_t>(y) * target.pitchPx, row.data(), rowBytes);
    }
}

} // namespace pc
