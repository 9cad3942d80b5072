#include "platform/backend/record/screen_picture.h"

#include <algorithm>

namespace pc {

ScreenPicture::ScreenPicture(int widthPx, int heightPx) : widthPx_(widthPx), heightPx_(heightPx)
{
    picture_.rgb.assign(static_cast<std::size_t>(widthPx) * heightPx, 0);
    picture_.rowVersions.assign(static_cast<std::size_t>(heightPx), 0);
}

void ScreenPicture::placeFrame()
{
    placedWidthPx_ = frame_.widthPx;
    placedHeightPx_ = frame_.heightPx;
    scale_ = std::max(1, std::min(widthPx_ / std::max(frame_.widthPx, 1),
                                  heightPx_ / std::max(frame_.heightPx, 1)));
    leftPx_ = (widthPx_ - frame_.widthPx * scale_) / 2;
    topPx_ = (heightPx_ - frame_.heightPx * scale_) / 2;
    std::fill(picture_.rgb.begin(), picture_.rgb.end(), 0);
    std::fill(picture_.rowVersions.begin(), picture_.rowVersions.end(), version_);
}

// The frame's rows, each pixel scale x scale; what falls outside the picture is cut off. The
// first copy of a row is drawn, the others copied from it.
void ScreenPicture::copyRows(RowBand rows)
{
    const int firstX = std::max(0, (-leftPx_ + scale_ - 1) / scale_);
    const int endX = std::min(frame_.widthPx, (widthPx_ - leftPx_) / scale_);
    for (int row = std::max(rows.firstPx, 0); row <= rows.lastPx && row < frame_.heightPx; ++row) {
        const std::uint32_t* in = &frame_.rgb[static_cast<std::size_t>(row) * frame_.widthPx];
        const int firstY = topPx_ + row * scale_;
        const int drawnY = std::max(firstY, 0);
        if (drawnY >= std::min(firstY + scale_, heightPx_))
            continue;
        std::uint32_t* out = &picture_.rgb[static_cast<std::size_t>(drawnY) * widthPx_];
        for (int y = drawnY; y < std::min(firstY + scale_, heightPx_); ++y)
            picture_.rowVersions[static_cast<std::size_t>(y)] = version_;
        if (scale_ == 1) {
            std::copy(in + firstX, in + endX, out + leftPx_ + firstX);
        } else if (scale_ == 2) {
            std::uint32_t* to = out + leftPx_ + 2 * firstX;
            for (int x = firstX; x < endX; ++x, to += 2)
                to[0] = to[1] = in[x];
        } else {
            for (int x = firstX; x < endX; ++x)
                std::fill_n(out + leftPx_ + x * scale_, scale_, in[x]);
        }
        for (int y = drawnY + 1; y < std::min(firstY + scale_, heightPx_); ++y)
            std::copy(out, out + widthPx_, &picture_.rgb[static_cast<std::size_t>(y) * widthPx_]);
    }
}

bool ScreenPicture::update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs)
{
    const bool blinkOn = blinkOnAt(nowNs);
    const ChangedArea changed = takeChangedArea(shown_, screen, mouse, blinkOn);
    if (changed.rows.empty())
        return false;
    ++version_;
    RowBand drawn = renderAreaInto(screen, mouse, blinkOn, changed.rows, changed.columns, frame_);
    if (frame_.widthPx != placedWidthPx_ || frame_.heightPx != placedHeightPx_) {
        placeFrame();
        drawn = {0, frame_.heightPx - 1};
    }
    copyRows(drawn);
    for (std::size_t i = 0; i < picture_.palette.size(); ++i)
        picture_.palette[i] = paletteRgb(screen.palette[i]);
    return true;
}

} // namespace pc
