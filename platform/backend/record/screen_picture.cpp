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
        noteDrawn({drawnY, std::min(firstY + scale_, heightPx_) - 1});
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

void ScreenPicture::noteDrawn(RowBand rows)
{
    for (int y = std::max(rows.firstPx, 0); y <= rows.lastPx && y < heightPx_; ++y)
        picture_.rowVersions[static_cast<std::size_t>(y)] = version_;
}

bool ScreenPicture::fillsPicture(const Screen& screen) const
{
    return screen.widthPx == widthPx_ && screen.heightPx == heightPx_;
}

// Everything is drawn again when the picture was kept as RGB until now.
void ScreenPicture::drawIndexed(const Screen& screen, const MouseState& mouse, bool blinkOn,
                                const ChangedArea& changed)
{
    ChangedArea area = changed;
    if (!picture_.indexed) {
        picture_.indexed = true;
        area = {{0, heightPx_ - 1}, {0, widthPx_ - 1}};
    }
    noteDrawn(
        renderIndexedAreaInto(screen, mouse, blinkOn, area.rows, area.columns, picture_.indices));
}

// The RGB frame is behind by whatever was drawn as indices in between, and every row of the
// picture (its border too) now holds other pixels than the indices did.
void ScreenPicture::drawRgb(const Screen& screen, const MouseState& mouse, bool blinkOn,
                            const ChangedArea& changed)
{
    ChangedArea area = changed;
    const bool wasIndexed = picture_.indexed;
    if (wasIndexed) {
        picture_.indexed = false;
        area = {{0, frame_.heightPx - 1}, {0, frame_.widthPx - 1}};
    }
    RowBand drawn = renderAreaInto(screen, mouse, blinkOn, area.rows, area.columns, frame_);
    if (frame_.widthPx != placedWidthPx_ || frame_.heightPx != placedHeightPx_) {
        placeFrame();
        drawn = {0, frame_.heightPx - 1};
    }
    copyRows(drawn);
    if (wasIndexed)
        noteDrawn({0, heightPx_ - 1});
}

bool ScreenPicture::update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs)
{
    const bool blinkOn = blinkOnAt(nowNs);
    const ChangedArea changed = takeChangedArea(shown_, screen, mouse, blinkOn);
    if (changed.rows.empty())
        return false;
    ++version_;
    if (fillsPicture(screen) && indexedFrameDrawable(screen, mouse, blinkOn))
        drawIndexed(screen, mouse, blinkOn, changed);
    else
        drawRgb(screen, mouse, blinkOn, changed);
    for (std::size_t i = 0; i < picture_.palette.size(); ++i)
        picture_.palette[i] = paletteRgb(screen.palette[i]);
    return true;
}

} // namespace pc
