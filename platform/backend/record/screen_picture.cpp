#include "platform/backend/record/screen_picture.h"

#include <algorithm>
#include <utility>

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

int scaleToFit(int widthPx, int heightPx, int frameWidthPx, int frameHeightPx)
{
    return std::max(
        1, std::min(widthPx / std::max(frameWidthPx, 1), heightPx / std::max(frameHeightPx, 1)));
}

} // namespace

// Black until the first update.
ScreenPicture::ScreenPicture(int widthPx, int heightPx) : widthPx_(widthPx), heightPx_(heightPx)
{
    layOut({widthPx, heightPx, 1, 0, 0, 0}, false);
}

bool ScreenPicture::fillsPicture(const Screen& screen) const
{
    const int scale = scaleToFit(widthPx_, heightPx_, screen.widthPx, screen.heightPx);
    return screen.widthPx * scale == widthPx_ && screen.heightPx * scale == heightPx_;
}

// The border's black entry matters only where there is a border.
Placement ScreenPicture::placementFor(const Screen& screen, bool indexed) const
{
    Placement placement;
    placement.widthPx = screen.widthPx;
    placement.heightPx = screen.heightPx;
    placement.scale = scaleToFit(widthPx_, heightPx_, screen.widthPx, screen.heightPx);
    placement.leftPx = (widthPx_ - screen.widthPx * placement.scale) / 2;
    placement.topPx = (heightPx_ - screen.heightPx * placement.scale) / 2;
    if (indexed && !fillsPicture(screen))
        placement.borderEntry = static_cast<std::uint8_t>(std::max(blackEntryOf(screen), 0));
    return placement;
}

bool ScreenPicture::indexable(const Screen& screen, const MouseState& mouse, bool blinkOn) const
{
    return indexedFrameDrawable(screen, mouse, blinkOn) &&
           (fillsPicture(screen) || blackEntryOf(screen) >= 0);
}

bool ScreenPicture::laidOutFor(const Placement& placement, bool indexed) const
{
    const auto size = static_cast<std::size_t>(placement.widthPx) * placement.heightPx;
    return picture_.indexed == indexed && picture_.placement == placement &&
           (indexed ? picture_.indices.size() : picture_.rgb.size()) == size &&
           picture_.rowVersions.size() == static_cast<std::size_t>(placement.heightPx);
}

// Another size, kind of pixels or border: every row is drawn again.
void ScreenPicture::layOut(const Placement& placement, bool indexed)
{
    const auto size = static_cast<std::size_t>(placement.widthPx) * placement.heightPx;
    const auto rows = static_cast<std::size_t>(placement.heightPx);
    picture_.indexed = indexed;
    picture_.placement = placement;
    if (indexed)
        picture_.indices.assign(size, 0);
    else
        picture_.rgb.assign(size, 0);
    picture_.rowVersions.assign(rows, version_);
    stale_.assign(rows, 0);
}

// Stale rows that are drawn in part are caught up first around what is drawn.
RowBand ScreenPicture::draw(const Screen& screen, const MouseState& mouse, bool blinkOn,
                            const ChangedArea& area)
{
    const DrawnArea toDraw = areaDrawnFor(screen, area.rows, area.columns);
    for (int y = std::max(toDraw.rows.firstPx, 0);
         y <= toDraw.rows.lastPx && y < static_cast<int>(stale_.size()); ++y)
        catchUpAround(y, toDraw.columns);
    if (picture_.indexed)
        return renderIndexedAreaInto(screen, mouse, blinkOn, area.rows, area.columns,
                                     picture_.indices);
    Frame frame{screen.widthPx, screen.heightPx, std::move(picture_.rgb)};
    const RowBand drawn = renderAreaInto(screen, mouse, blinkOn, area.rows, area.columns, frame);
    picture_.rgb = std::move(frame.rgb);
    return drawn;
}

bool ScreenPicture::update(const Screen& screen, const MouseState& mouse, std::uint64_t nowNs)
{
    const bool blinkOn = blinkOnAt(nowNs);
    ChangedArea area = takeChangedArea(shown_, screen, mouse, blinkOn);
    if (area.rows.empty())
        return false;
    ++version_;
    const bool indexed = indexable(screen, mouse, blinkOn);
    const Placement placement = placementFor(screen, indexed);
    if (!laidOutFor(placement, indexed)) {
        layOut(placement, indexed);
        area = {{0, screen.heightPx - 1}, {0, screen.widthPx - 1}};
    }
    noteDrawn(draw(screen, mouse, blinkOn, area));
    for (std::size_t i = 0; i < picture_.palette.size(); ++i)
        picture_.palette[i] = paletteRgb(screen.palette[i]);
    return true;
}

void ScreenPicture::noteDrawn(RowBand rows)
{
    const int height = static_cast<int>(picture_.rowVersions.size());
    for (int y = std::max(rows.firstPx, 0); y <= rows.lastPx && y < height; ++y) {
        picture_.rowVersions[static_cast<std::size_t>(y)] = version_;
        stale_[static_cast<std::size_t>(y)] = 0;
    }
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
    handed_ = {into.indexed, into.placement.widthPx, into.indices.data(), into.rgb.data(),
               into.rowVersions.data()};
    takeBuffer(into);
}

// The buffer given back holds a picture of some frame before (or nothing): the rows whose
// versions differ from the one handed over are stale.
void ScreenPicture::takeBuffer(const RecordedPicture& handed)
{
    const bool fits = laidOutFor(handed.placement, handed.indexed);
    picture_.palette = handed.palette;
    const auto rows = static_cast<std::size_t>(handed.placement.heightPx);
    if (!fits) { // every row stale: sized, not cleared
        const auto size = static_cast<std::size_t>(handed.placement.widthPx) * rows;
        picture_.indexed = handed.indexed;
        picture_.placement = handed.placement;
        if (handed.indexed)
            picture_.indices.resize(size);
        else
            picture_.rgb.resize(size);
        picture_.rowVersions.resize(rows);
        stale_.assign(rows, 1);
        return;
    }
    for (std::size_t y = 0; y < rows; ++y)
        stale_[y] = picture_.rowVersions[y] != handed_.versions[y] ? 1 : 0;
}

// Columns [first, end) of the row as the buffer handed over has them.
void ScreenPicture::copyHandedColumns(int y, int first, int end)
{
    const auto rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(handed_.widthPx);
    const auto copy = [&](const auto* from, auto& into) {
        std::copy(from + rowStart + first, from + rowStart + end, into.begin() + rowStart + first);
    };
    if (handed_.indexed)
        copy(handed_.indices, picture_.indices);
    else
        copy(handed_.rgb, picture_.rgb);
}

void ScreenPicture::catchUpRow(int y)
{
    const auto row = static_cast<std::size_t>(y);
    if (stale_[row] == 0)
        return;
    copyHandedColumns(y, 0, handed_.widthPx);
    picture_.rowVersions[row] = handed_.versions[row];
    stale_[row] = 0;
}

// The row's pixels left and right of the columns, which are about to be drawn; it stays stale
// until they are.
void ScreenPicture::catchUpAround(int y, RowBand columns)
{
    if (stale_[static_cast<std::size_t>(y)] == 0)
        return;
    const int left = std::clamp(columns.firstPx, 0, handed_.widthPx);
    const int right = std::clamp(columns.lastPx + 1, left, handed_.widthPx);
    copyHandedColumns(y, 0, left);
    copyHandedColumns(y, right, handed_.widthPx);
}

void ScreenPicture::catchUpAll()
{
    for (int y = 0; y < static_cast<int>(stale_.size()); ++y)
        catchUpRow(y);
}

} // namespace pc
