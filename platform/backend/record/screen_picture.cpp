#include "platform/backend/record/screen_picture.h"

#include <algorithm>

namespace pc {
namespace {

// The first entry that shows black; -1 when there is none.
int blackEntryOf(const Screen& screen)
{
    for (std::size_t i = 0; i < screen.palette.size(); ++i)
        if (paletteRgb(screen.palette[i]) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

ScreenPicture::ScreenPicture(int widthPx, int heightPx) : widthPx_(widthPx), heightPx_(heightPx)
{
    picture_.rgb.assign(static_cast<std::size_t>(widthPx) * heightPx, 0);
    picture_.rowVersions.assign(static_cast<std::size_t>(heightPx), 0);
    stale_.assign(static_cast<std::size_t>(heightPx), 0);
}

const RecordedPicture& ScreenPicture::picture()
{
    catchUpAll();
    return picture_;
}

// The picture, whole, goes into `into`; its buffer comes back as the picture's own.
void ScreenPicture::keepInto(RecordedPicture& into)
{
    catchUpAll();
    std::swap(picture_, into);
    handed_ = {into.indexed, into.indices.data(), into.rgb.data(), into.rowVersions.data()};
    picture_.palette = into.palette;
    takeBuffer();
}

// The buffer given back holds a picture of some frame before (or nothing): the rows whose
// versions differ from the one handed over are stale.
void ScreenPicture::takeBuffer()
{
    const auto size = static_cast<std::size_t>(widthPx_) * heightPx_;
    const auto rows = static_cast<std::size_t>(heightPx_);
    std::vector<std::uint8_t>& indices = picture_.indices;
    std::vector<std::uint32_t>& rgb = picture_.rgb;
    const bool fits = picture_.indexed == handed_.indexed && picture_.rowVersions.size() == rows &&
                      (handed_.indexed ? indices.size() : rgb.size()) == size;
    picture_.indexed = handed_.indexed;
    if (!fits) {
        (handed_.indexed ? indices.resize(size) : rgb.resize(size));
        picture_.rowVersions.resize(rows);
        std::fill(stale_.begin(), stale_.end(), 1);
        return;
    }
    for (std::size_t y = 0; y < rows; ++y)
        stale_[y] = picture_.rowVersions[y] != handed_.versions[y] ? 1 : 0;
}

void ScreenPicture::catchUpRow(int y)
{
    const auto row = static_cast<std::size_t>(y);
    if (stale_[row] == 0)
        return;
    const auto first = row * static_cast<std::size_t>(widthPx_);
    if (handed_.indexed)
        std::copy_n(handed_.indices + first, widthPx_, picture_.indices.begin() + first);
    else
        std::copy_n(handed_.rgb + first, widthPx_, picture_.rgb.begin() + first);
    picture_.rowVersions[row] = handed_.versions[row];
    stale_[row] = 0;
}

void ScreenPicture::catchUpAll()
{
    for (int y = 0; y < heightPx_; ++y)
        catchUpRow(y);
}

// The frame covers the picture's width: each row it draws is drawn whole.
bool ScreenPicture::drawsWholeRows() const
{
    return leftPx_ <= 0 && leftPx_ + placedWidthPx_ * scale_ >= widthPx_;
}

int ScreenPicture::scaleFor(int frameWidthPx, int frameHeightPx) const
{
    return std::max(
        1, std::min(widthPx_ / std::max(frameWidthPx, 1), heightPx_ / std::max(frameHeightPx, 1)));
}

bool ScreenPicture::fillsPicture(int frameWidthPx, int frameHeightPx) const
{
    const int scale = scaleFor(frameWidthPx, frameHeightPx);
    return frameWidthPx * scale == widthPx_ && frameHeightPx * scale == heightPx_;
}

// The border is black: the picture's kind of pixels all set to it, every row new.
void ScreenPicture::placeFrame(int frameWidthPx, int frameHeightPx)
{
    placedWidthPx_ = frameWidthPx;
    placedHeightPx_ = frameHeightPx;
    scale_ = scaleFor(frameWidthPx, frameHeightPx);
    leftPx_ = (widthPx_ - frameWidthPx * scale_) / 2;
    topPx_ = (heightPx_ - frameHeightPx * scale_) / 2;
    const auto size = static_cast<std::size_t>(widthPx_) * heightPx_;
    if (picture_.indexed)
        picture_.indices.assign(size, static_cast<std::uint8_t>(borderEntry_));
    else
        picture_.rgb.assign(size, 0);
    std::fill(picture_.rowVersions.begin(), picture_.rowVersions.end(), version_);
    std::fill(stale_.begin(), stale_.end(), 0);
}

// The frame's rows, each pixel scale x scale; what falls outside the picture is cut off. The
// first copy of a row is drawn, the others copied from it.
template <typename Pixel>
void ScreenPicture::copyRows(const std::vector<Pixel>& frame, std::vector<Pixel>& picture,
                             RowBand rows)
{
    const int firstX = std::max(0, (-leftPx_ + scale_ - 1) / scale_);
    const int endX = std::min(placedWidthPx_, (widthPx_ - leftPx_) / scale_);
    for (int row = std::max(rows.firstPx, 0); row <= rows.lastPx && row < placedHeightPx_; ++row) {
        const Pixel* in = &frame[static_cast<std::size_t>(row) * placedWidthPx_];
        const int firstY = topPx_ + row * scale_;
        const int drawnY = std::max(firstY, 0);
        if (drawnY >= std::min(firstY + scale_, heightPx_))
            continue;
        Pixel* out = &picture[static_cast<std::size_t>(drawnY) * widthPx_];
        if (!drawsWholeRows())
            catchUpRow(drawnY);
        noteDrawn({drawnY, std::min(firstY + scale_, heightPx_) - 1});
        if (scale_ == 1) {
            std::copy(in + firstX, in + endX, out + leftPx_ + firstX);
        } else if (scale_ == 2) {
            Pixel* to = out + leftPx_ + 2 * firstX;
            for (int x = firstX; x < endX; ++x, to += 2)
                to[0] = to[1] = in[x];
        } else {
            for (int x = firstX; x < endX; ++x)
                std::fill_n(out + leftPx_ + x * scale_, scale_, in[x]);
        }
        for (int y = drawnY + 1; y < std::min(firstY + scale_, heightPx_); ++y)
            std::copy(out, out + widthPx_, &picture[static_cast<std::size_t>(y) * widthPx_]);
    }
}

void ScreenPicture::noteDrawn(RowBand rows)
{
    for (int y = std::max(rows.firstPx, 0); y <= rows.lastPx && y < heightPx_; ++y) {
        picture_.rowVersions[static_cast<std::size_t>(y)] = version_;
        stale_[static_cast<std::size_t>(y)] = 0;
    }
}

bool ScreenPicture::indexable(const Screen& screen, const MouseState& mouse, bool blinkOn) const
{
    return indexedFrameDrawable(screen, mouse, blinkOn) &&
           (fillsPicture(screen.widthPx, screen.heightPx) || blackEntryOf(screen) >= 0);
}

// Everything is drawn again when the picture was kept as RGB until now, and when its border
// must take another black entry.
void ScreenPicture::drawIndexed(const Screen& screen, const MouseState& mouse, bool blinkOn,
                                const ChangedArea& changed)
{
    const bool wasIndexed = picture_.indexed;
    picture_.indexed = true;
    ChangedArea area = changed;
    if (!wasIndexed)
        area = {{0, screen.heightPx - 1}, {0, screen.widthPx - 1}};
    RowBand drawn =
        renderIndexedAreaInto(screen, mouse, blinkOn, area.rows, area.columns, indexFrame_);
    const int black = std::max(blackEntryOf(screen), 0);
    const bool borderTurned =
        !fillsPicture(screen.widthPx, screen.heightPx) && black != borderEntry_;
    if (!wasIndexed || borderTurned || screen.widthPx != placedWidthPx_ ||
        screen.heightPx != placedHeightPx_) {
        borderEntry_ = black;
        placeFrame(screen.widthPx, screen.heightPx);
        drawn = {0, screen.heightPx - 1};
    }
    copyRows(indexFrame_, picture_.indices, drawn);
}

// The RGB frame is behind by whatever was drawn as indices in between.
void ScreenPicture::drawRgb(const Screen& screen, const MouseState& mouse, bool blinkOn,
                            const ChangedArea& changed)
{
    const bool wasIndexed = picture_.indexed;
    picture_.indexed = false;
    ChangedArea area = changed;
    if (wasIndexed)
        area = {{0, frame_.heightPx - 1}, {0, frame_.widthPx - 1}};
    RowBand drawn = renderAreaInto(screen, mouse, blinkOn, area.rows, area.columns, frame_);
    if (wasIndexed || frame_.widthPx != placedWidthPx_ || frame_.heightPx != placedHeightPx_) {
        placeFrame(frame_.widthPx, frame_.heightPx);
        drawn = {0, frame_.heightPx - 1};
    }
    copyRows(frame_.rgb, picture_.rgb, drawn);
}

bool ScreenPicture::update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs)
{
    const bool blinkOn = blinkOnAt(nowNs);
    const ChangedArea changed = takeChangedArea(shown_, screen, mouse, blinkOn);
    if (changed.rows.empty())
        return false;
    ++version_;
    if (indexable(screen, mouse, blinkOn))
        drawIndexed(screen, mouse, blinkOn, changed);
    else
        drawRgb(screen, mouse, blinkOn, changed);
    for (std::size_t i = 0; i < picture_.palette.size(); ++i)
        picture_.palette[i] = paletteRgb(screen.palette[i]);
    return true;
}

} // namespace pc
