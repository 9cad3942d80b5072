/*
 * Turns pictures into GIF blocks that redraw just the part that changed. The prepare methods run
 * in file order: prepareFrame() finds the rectangle where the picture differs from written_, cuts
 * its pixels out, and swaps the picture into written_ for the next comparison. compress() works
 * from the blocks it is given and the recording's size, so blocks may be compressed side by side
 * while later frames are prepared. write() passes the bytes on and must again follow file order,
 * since a frame is drawn over the one before it.
 */
#include "platform/backend/record/gif_frame_writer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <optional>

namespace pc {
namespace {

// RGB to an index of the table, for the few hundred colours a table holds.
class ColourIndex {
  public:
    ColourIndex() { keys_.fill(empty); }
    // Probes from the colour's slot until the colour or an empty slot turns up. The loop has no
    // other end, so the table must never fill: coloursForRect() adds at most 256 colours to the
    // palette's own, 512 keys in 1024 slots.
    int find(std::uint32_t rgb) const
    {
        for (std::size_t at = slotOf(rgb);; at = (at + 1) % keys_.size()) {
            if (keys_[at] == rgb)
                return values_[at];
            if (keys_[at] == empty)
                return -1;
        }
    }
    // Keeps the first index given for a colour.
    void add(std::uint32_t rgb, int index)
    {
        std::size_t at = slotOf(rgb);
        while (keys_[at] != empty && keys_[at] != rgb)
            at = (at + 1) % keys_.size();
        if (keys_[at] == empty) {
            keys_[at] = rgb;
            values_[at] = static_cast<std::uint8_t>(index);
        }
    }

  private:
    static constexpr std::uint32_t empty = 0xFFFFFFFF; // no 0x00RRGGBB colour
    std::array<std::uint32_t, 1024> keys_;
    std::array<std::uint8_t, 1024> values_{};
    // The product wraps at 32 bits and its top ten are kept, which gives a slot from 0 to 1023:
    // colour 1 goes to 2654435761 >> 22 = 632.
    static std::size_t slotOf(std::uint32_t rgb) { return (rgb * 2654435761u) >> 22; }
};

std::uint32_t squaredDistance(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += static_cast<std::uint32_t>(d * d);
    }
    return sum;
}

int nearestIndex(const GifColours& table, std::uint32_t rgb)
{
    int best = 0;
    for (int i = 1; i < 256; ++i)
        if (squaredDistance(table[i], rgb) < squaredDistance(table[best], rgb))
            best = i;
    return best;
}

template <typename Visit> void forEachPixel(const GifRect& rect, int widthPx, Visit visit)
{
    for (int y = rect.yPx; y < rect.yPx + rect.heightPx; ++y)
        for (int x = rect.xPx; x < rect.xPx + rect.widthPx; ++x)
            visit(static_cast<std::size_t>(y) * widthPx + x);
}

// The entries a missing colour may take: those the table has twice first, then those the
// rectangle's pixels do not use, found only once the first run out.
class SpareEntries {
  public:
    SpareEntries(const GifColours& palette, const ColourIndex& first) : palette_(palette)
    {
        // An entry that find() does not lead back to repeats an earlier entry's colour, so no
        // pixel is given it and it can be overwritten. Going down from 255 puts the lowest entry
        // at the back, where take() starts.
        for (int i = 255; i >= 0; --i)
            if (first.find(palette[i]) != i)
                spare_.push_back(i);
    }
    // -1 when there is none left.
    int take(const ColourIndex& first, const std::vector<std::uint32_t>& rgb, int widthPx,
             const GifRect& rect)
    {
        if (spare_.empty() && !unusedAdded_)
            addUnused(first, rgb, widthPx, rect);
        if (spare_.empty())
            return -1;
        const int entry = spare_.back();
        spare_.pop_back();
        return entry;
    }

  private:
    const GifColours& palette_;
    std::vector<int> spare_; // taken from the back
    bool unusedAdded_ = false;

    void addUnused(const ColourIndex& first, const std::vector<std::uint32_t>& rgb, int widthPx,
                   const GifRect& rect)
    {
        unusedAdded_ = true;
        std::bitset<256> used;
        forEachPixel(rect, widthPx, [&](std::size_t at) {
            if (const int index = first.find(rgb[at]); index >= 0)
                used.set(static_cast<std::size_t>(index));
        });
        // Repeated entries are left out because they were handed out already. An overwritten
        // entry's old colour stays in the caller's index but is never looked up, as none of the
        // rectangle's pixels has it.
        for (int i = 255; i >= 0; --i)
            if (!used[static_cast<std::size_t>(i)] && first.find(palette_[i]) == i)
                spare_.push_back(i);
    }
};

} // namespace

// Pixels whose colour the palette has keep its first entry for it; a missing colour takes over a
// spare entry in the returned table. `indices` is resized to the rectangle and filled row by row,
// while `rgb` is addressed by the width of the whole picture.
GifColours coloursForRect(const GifColours& palette, const std::vector<std::uint32_t>& rgb,
                          int widthPx, const GifRect& rect, std::vector<std::uint8_t>& indices)
{
    GifColours table = palette;
    ColourIndex index;
    for (int i = 0; i < 256; ++i)
        index.add(palette[i], i);
    const ColourIndex first = index; // the palette's own colours, for finding spare entries
    std::optional<SpareEntries> spare;
    indices.resize(static_cast<std::size_t>(rect.widthPx) * rect.heightPx);
    std::uint8_t* out = indices.data();
    std::uint32_t lastRgb = 0xFFFFFFFF;
    int lastIndex = 0;
    forEachPixel(rect, widthPx, [&](std::size_t at) {
        if (rgb[at] != lastRgb) {
            lastRgb = rgb[at];
            lastIndex = index.find(lastRgb);
            if (lastIndex < 0) {
                if (!spare)
                    spare.emplace(palette, first);
                lastIndex = spare->take(first, rgb, widthPx, rect);
                // Once take() returns -1 it does so for the rest of the rectangle, so the table
                // stays fixed and a colour's nearest entry does not change between pixels.
                if (lastIndex >= 0) {
                    table[static_cast<std::size_t>(lastIndex)] = lastRgb;
                    index.add(lastRgb, lastIndex);
                } else {
                    // More colours than 256 entries hold: the nearest one.
                    lastIndex = nearestIndex(table, lastRgb);
                }
            }
        }
        *out++ = static_cast<std::uint8_t>(lastIndex);
    });
    return table;
}

namespace {

// A row whose version matches is skipped, so a small change copies a few rows rather than the
// picture. Without versions, or when the row count or the size differs, there is nothing to go by
// and all is copied, versions included.
template <typename Pixel>
void copyChangedRows(const std::vector<Pixel>& from, const std::vector<std::uint64_t>& fromVersions,
                     std::vector<Pixel>& into, std::vector<std::uint64_t>& intoVersions)
{
    const std::size_t rows = fromVersions.size();
    if (rows == 0 || intoVersions.size() != rows || into.size() != from.size()) {
        into = from;
        intoVersions = fromVersions;
        return;
    }
    const std::size_t width = from.size() / rows;
    for (std::size_t y = 0; y < rows; ++y) {
        if (intoVersions[y] == fromVersions[y])
            continue;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                    into.begin() + static_cast<std::ptrdiff_t>(y * width));
        intoVersions[y] = fromVersions[y];
    }
}

// The row's colours: the picture's own, or its indices looked up in `scratch`.
const std::uint32_t* rgbRow(const RecordedPicture& picture, int y, int widthPx,
                            std::vector<std::uint32_t>& scratch)
{
    const auto first = static_cast<std::size_t>(y) * widthPx;
    if (!picture.indexed)
        return picture.rgb.data() + first;
    scratch.resize(static_cast<std::size_t>(widthPx));
    std::transform(picture.indices.begin() + static_cast<std::ptrdiff_t>(first),
                   picture.indices.begin() + static_cast<std::ptrdiff_t>(first + widthPx),
                   scratch.begin(), [&](std::uint8_t index) { return picture.palette[index]; });
    return scratch.data();
}

// The columns of a row where two pictures differ, both included; empty when first > last.
struct ColumnSpan {
    int firstPx = 0, lastPx = -1;
    bool empty() const { return firstPx > lastPx; }
};

template <typename Same> ColumnSpan differingColumns(int widthPx, Same same)
{
    int first = 0;
    while (first < widthPx && same(first))
        ++first;
    if (first == widthPx)
        return {};
    // Column `first` is known to differ, so this loop stops there at the latest and needs no
    // bound. With a width of 8 and differences at 2 and 5, it steps from 7 to 5 and the span is
    // {2, 5}.
    int last = widthPx - 1;
    while (same(last))
        --last;
    return {first, last};
}

// The smallest rectangle holding the spans added, row by row.
class Bounds {
  public:
    void add(int firstY, int lastY, int firstX, int lastX)
    {
        top_ = std::min(top_, firstY);
        bottom_ = std::max(bottom_, lastY);
        left_ = std::min(left_, firstX);
        right_ = std::max(right_, lastX);
    }
    GifRect rect() const
    {
        // Nothing was added. Otherwise both edges are included, hence the + 1 below: rows 3 to 5
        // and columns 2 to 9 give {2, 3, 8, 3}.
        if (bottom_ < top_)
            return {};
        return {left_, top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

  private:
    int top_ = std::numeric_limits<int>::max(), bottom_ = -1;
    int left_ = std::numeric_limits<int>::max(), right_ = -1;
};

// Rows of indices are compared as bytes first, and where they differ through the palettes (two
// entries may show one colour); rows of RGB, or of two kinds, as colours.
class RowDifference {
  public:
    RowDifference(const RecordedPicture& now, const RecordedPicture& was, int widthPx)
        : now_(now), was_(was), widthPx_(widthPx), samePalette_(now.palette == was.palette)
    {
    }
    ColumnSpan operator()(int y)
    {
        const auto first = static_cast<std::size_t>(y) * widthPx_;
        if (now_.indexed && was_.indexed) {
            const std::uint8_t* now = now_.indices.data() + first;
            const std::uint8_t* was = was_.indices.data() + first;
            // Equal bytes prove equal colours only under equal palettes; otherwise the columns are
            // compared as colours, and the row may still turn out unchanged.
            if (samePalette_ && std::equal(now, now + widthPx_, was))
                return {};
            return differingColumns(
                widthPx_, [&](int x) { return now_.palette[now[x]] == was_.palette[was[x]]; });
        }
        const std::uint32_t* now = rgbRow(now_, y, widthPx_, nowScratch_);
        const std::uint32_t* was = rgbRow(was_, y, widthPx_, wasScratch_);
        if (std::equal(now, now + widthPx_, was))
            return {};
        return differingColumns(widthPx_, [&](int x) { return now[x] == was[x]; });
    }

  private:
    const RecordedPicture& now_;
    const RecordedPicture& was_;
    int widthPx_;
    bool samePalette_;
    std::vector<std::uint32_t> nowScratch_, wasScratch_;
};

// The recording's pixels of a rectangle of a placed picture, row by row: the frame's pixel
// under each, or the border's, passed through `map`.
template <typename Pixel, typename Out, typename Map>
void placedPixels(const std::vector<Pixel>& frame, const Placement& at, Pixel border,
                  const GifRect& rect, std::vector<Out>& out, Map map)
{
    out.resize(static_cast<std::size_t>(rect.widthPx) * rect.heightPx);
    Out* to = out.data();
    const Out borderOut = map(border);
    const int firstX = rect.xPx - at.leftPx;
    // A row can be copied straight when the scale is 1 and the rectangle lies within the frame's
    // columns. Otherwise sourceX, worked out once for all rows, gives the frame column under each
    // recording column, or -1 for the border.
    const bool straight = at.scale == 1 && firstX >= 0 && firstX + rect.widthPx <= at.widthPx;
    static thread_local std::vector<int> sourceX;
    if (!straight) {
        sourceX.resize(static_cast<std::size_t>(rect.widthPx));
        for (int x = 0; x < rect.widthPx; ++x) {
            const int fromLeft = firstX + x;
            // The sign is tested first because division rounds toward zero: at scale 2 with firstX
            // -2, x = 1 has fromLeft -1, and -1 / 2 = 0 would show the frame's first column in the
            // border. x = 2 and x = 3 both get frame column 0.
            const int frameX = fromLeft >= 0 ? fromLeft / at.scale : -1;
            sourceX[static_cast<std::size_t>(x)] = frameX < at.widthPx ? frameX : -1;
        }
    }
    for (int y = rect.yPx; y < rect.yPx + rect.heightPx; ++y) {
        const int fromTop = y - at.topPx;
        const int frameY = fromTop >= 0 ? fromTop / at.scale : -1;
        if (frameY < 0 || frameY >= at.heightPx) {
            to = std::fill_n(to, rect.widthPx, borderOut);
            continue;
        }
        const Pixel* row = frame.data() + static_cast<std::size_t>(frameY) * at.widthPx;
        if (straight) {
            to = std::transform(row + firstX, row + firstX + rect.widthPx, to, map);
            continue;
        }
        for (int x = 0; x < rect.widthPx; ++x) {
            const int from = sourceX[static_cast<std::size_t>(x)];
            *to++ = from >= 0 ? map(row[from]) : borderOut;
        }
    }
}

template <typename Pixel> Pixel asItIs(Pixel pixel)
{
    return pixel;
}

// A placed picture's row of the recording as colours.
void placedRgbRow(const RecordedPicture& picture, const Placement& at, int y, int widthPx,
                  std::vector<std::uint32_t>& row)
{
    const GifRect line{0, y, widthPx, 1};
    if (picture.indexed)
        placedPixels(picture.indices, at, at.borderEntry, line, row,
                     [&](std::uint8_t index) { return picture.palette[index]; });
    else
        placedPixels(picture.rgb, at, std::uint32_t{0}, line, row, asItIs<std::uint32_t>);
}

// Each entry as the first entry of its colour.
std::array<std::uint8_t, 256> firstEntriesOfColours(const GifColours& palette)
{
    ColourIndex index;
    for (int i = 0; i < 256; ++i)
        index.add(palette[i], i);
    std::array<std::uint8_t, 256> first{};
    // If entries 0 and 16 hold one colour, both map to 0. Pixels that look alike then share an
    // index, which lets the LZW coder find longer strings.
    for (int i = 0; i < 256; ++i)
        first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(index.find(palette[i]));
    return first;
}

} // namespace

// Rows hold versions of the one kind of pixels and placement the picture has: a change of
// either copies all.
void copyPicture(const RecordedPicture& from, RecordedPicture& into)
{
    into.palette = from.palette;
    if (into.indexed != from.indexed || !(into.placement == from.placement)) {
        into.indexed = from.indexed;
        into.placement = from.placement;
        // Without versions copyChangedRows() copies everything; old ones could match by chance and
        // leave rows of another layout in place.
        into.rowVersions.clear();
    }
    if (from.indexed)
        copyChangedRows(from.indices, from.rowVersions, into.indices, into.rowVersions);
    else
        copyChangedRows(from.rgb, from.rowVersions, into.rgb, into.rowVersions);
}

GifFrameWriter::GifFrameWriter(int widthPx, int heightPx, Writer write)
    : widthPx_(widthPx), heightPx_(heightPx), write_(std::move(write))
{
}

PreparedBlocks GifFrameWriter::prepareHeader(const GifColours& global)
{
    // Kept for the frames to come, whose blocks carry a copy: the header must therefore be
    // prepared before them.
    global_ = global;
    PreparedBlocks blocks;
    blocks.header = true;
    blocks.global = global;
    return blocks;
}

PreparedBlocks GifFrameWriter::prepareFrame(RecordedPicture& picture, std::uint64_t delayCs)
{
    // A delay field holds at most 65535, so a longer delay is spread over several images, their
    // number rounded up. 131071 gives 3 parts of 43691, 43690 and 43690, the first ones taking the
    // remainder; a delay of 0 still gives one.
    const std::uint64_t parts =
        std::max<std::uint64_t>(1, (delayCs + gifMaxDelayCs - 1) / gifMaxDelayCs);
    GifRect rect = changedRect(picture);
    // An unchanged picture still needs an image to carry its delay; one pixel is the smallest.
    if (rect.empty())
        rect = {0, 0, 1, 1};
    PreparedBlocks blocks;
    blocks.global = global_;
    for (std::uint64_t part = 0; part < parts; ++part) {
        const std::uint64_t partCs = delayCs / parts + (part < delayCs % parts ? 1 : 0);
        // The later parts redraw the corner pixel from the same picture, so they add time and
        // change nothing on the screen.
        const GifRect imageRect = part == 0 ? rect : GifRect{0, 0, 1, 1};
        blocks.images.push_back({imageRect, static_cast<int>(partCs), cutOut(picture, imageRect)});
    }
    // Comes last, as the rectangle and the cut-outs need both pictures in place. The caller's
    // `picture` is left with the buffers of the frame before, which EncoderThread keeps for reuse.
    std::swap(written_, picture);
    return blocks;
}

// The frame's pixels under the rectangle (none where it shows only the border), placed where
// they lie in the recording.
RecordedPicture GifFrameWriter::cutOut(const RecordedPicture& picture, const GifRect& rect) const
{
    const Placement at = placementOf(picture);
    // Rounds down for negative numbers too. For a rectangle that ends one pixel left of the frame
    // at scale 2, -1 gives -1 and endX becomes 0, so no column is taken; plain division would give
    // 0 and take one.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int firstX = std::clamp(floorDiv(rect.xPx - at.leftPx, at.scale), 0, at.widthPx);
    const int endX =
        std::clamp(floorDiv(rect.xPx + rect.widthPx - 1 - at.leftPx, at.scale) + 1, 0, at.widthPx);
    const int firstY = std::clamp(floorDiv(rect.yPx - at.topPx, at.scale), 0, at.heightPx);
    const int endY =
        std::clamp(floorDiv(rect.yPx + rect.heightPx - 1 - at.topPx, at.scale) + 1, 0, at.heightPx);
    RecordedPicture cut;
    cut.palette = picture.palette;
    cut.indexed = picture.indexed;
    // The cut starts on a whole frame pixel, which may lie left of or above the rectangle. With
    // leftPx 10 and scale 2, a rectangle from 15, 4 wide, covers frame columns 2 to 4, so the cut
    // is 3 wide and lies at 14.
    cut.placement = {std::max(endX - firstX, 0),    std::max(endY - firstY, 0),   at.scale,
                     at.leftPx + firstX * at.scale, at.topPx + firstY * at.scale, at.borderEntry};
    const auto copyFrom = [&](const auto& frame, auto& into) {
        into.reserve(static_cast<std::size_t>(cut.placement.widthPx) * cut.placement.heightPx);
        for (int y = firstY; y < endY; ++y) {
            const auto first = frame.begin() + static_cast<std::ptrdiff_t>(y) * at.widthPx;
            into.insert(into.end(), first + firstX, first + endX);
        }
    };
    if (picture.indexed)
        copyFrom(picture.indices, cut.indices);
    else
        copyFrom(picture.rgb, cut.rgb);
    return cut;
}

// Each image's pixels are taken from its cut-out as it lies in the recording.
void GifFrameWriter::compress(PreparedBlocks& blocks) const
{
    if (blocks.header) {
        blocks.bytes.push_back(gifHeader(widthPx_, heightPx_, blocks.global));
        return;
    }
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> placedRgb;
    std::string data;
    for (const PreparedImage& image : blocks.images) {
        const RecordedPicture& cut = image.pixels;
        // Taken as it is, not through placementOf(): a cut-out of size zero means border alone
        // here, while placementOf() would read it as a picture filling the recording.
        const Placement& at = cut.placement;
        GifColours table = cut.palette;
        if (cut.indexed) {
            const std::array<std::uint8_t, 256> first = firstEntriesOfColours(cut.palette);
            placedPixels(cut.indices, at, at.borderEntry, image.rect, indices,
                         [&](std::uint8_t index) { return first[index]; });
        } else {
            placedPixels(cut.rgb, at, std::uint32_t{0}, image.rect, placedRgb,
                         asItIs<std::uint32_t>);
            table = coloursForRect(cut.palette, placedRgb, image.rect.widthPx,
                                   {0, 0, image.rect.widthPx, image.rect.heightPx}, indices);
        }
        data.clear();
        appendGifImageData(data, indices.data(), indices.size());
        // A table equal to the global one is left out, which saves 768 bytes an image.
        blocks.bytes.push_back(gifFrameOfData(
            image.rect, data, table == blocks.global ? nullptr : &table, image.delayCs));
    }
}

void GifFrameWriter::write(const PreparedBlocks& blocks)
{
    for (const std::string& bytes : blocks.bytes)
        if (!failed_ && !write_(bytes))
            failed_ = true;
}

Placement GifFrameWriter::placementOf(const RecordedPicture& picture) const
{
    if (picture.placement.widthPx > 0 && picture.placement.heightPx > 0)
        return picture.placement;
    return {widthPx_, heightPx_, 1, 0, 0, picture.placement.borderEntry};
}

bool GifFrameWriter::holdsWritten() const
{
    // Before the first frame written_ has no pixels, so the size does not match and changedRect()
    // asks for the whole recording.
    const Placement placement = placementOf(written_);
    const auto size = static_cast<std::size_t>(placement.widthPx) * placement.heightPx;
    return (written_.indexed ? written_.indices.size() : written_.rgb.size()) == size;
}

GifRect GifFrameWriter::changedRect(const RecordedPicture& picture) const
{
    if (!holdsWritten())
        return {0, 0, widthPx_, heightPx_};
    if (placementOf(picture) == placementOf(written_))
        return changedRectOfOnePlacement(picture);
    return changedRectAcrossPlacements(picture);
}

// The frames' rows compared, each difference grown to the pixels it is shown as; what lies
// outside the recording is not shown and no change.
GifRect GifFrameWriter::changedRectOfOnePlacement(const RecordedPicture& picture) const
{
    const Placement at = placementOf(picture);
    // Versions count when both pictures have one for each frame row. A row with equal versions is
    // then skipped without a look at its pixels.
    const bool versioned = picture.rowVersions.size() == static_cast<std::size_t>(at.heightPx) &&
                           written_.rowVersions.size() == picture.rowVersions.size();
    RowDifference differ(picture, written_, at.widthPx);
    Bounds changed;
    for (int y = 0; y < at.heightPx; ++y) {
        // Clipped to the recording: with topPx -3 and scale 2, frame row 0 would show at -3 to -2
        // and is skipped, while row 1 at -1 to 0 leaves recording row 0.
        const int firstY = std::max(at.topPx + y * at.scale, 0);
        const int lastY = std::min(at.topPx + (y + 1) * at.scale, heightPx_) - 1;
        if (firstY > lastY || (versioned && picture.rowVersions[static_cast<std::size_t>(y)] ==
                                                written_.rowVersions[static_cast<std::size_t>(y)]))
            continue;
        const ColumnSpan span = differ(y);
        if (span.empty())
            continue;
        // The last frame column covers `scale` pixels too: leftPx 10, scale 2 and columns 2 to 5
        // give 14 to 21.
        const int firstX = std::max(at.leftPx + span.firstPx * at.scale, 0);
        const int lastX = std::min(at.leftPx + (span.lastPx + 1) * at.scale, widthPx_) - 1;
        if (firstX <= lastX)
            changed.add(firstY, lastY, firstX, lastX);
    }
    return changed.rect();
}

// Pictures laid out differently (another mode, size or border) compared as the recording's
// colours, row by row.
GifRect GifFrameWriter::changedRectAcrossPlacements(const RecordedPicture& picture) const
{
    const Placement now = placementOf(picture), was = placementOf(written_);
    std::vector<std::uint32_t> nowRow, wasRow;
    Bounds changed;
    for (int y = 0; y < heightPx_; ++y) {
        placedRgbRow(picture, now, y, widthPx_, nowRow);
        placedRgbRow(written_, was, y, widthPx_, wasRow);
        // Comparing colours after placement means that a border which stays a border of the same
        // colour is no change, whatever moved around it.
        const ColumnSpan span =
            differingColumns(widthPx_, [&](int x) { return nowRow[x] == wasRow[x]; });
        if (!span.empty())
            changed.add(y, y, span.firstPx, span.lastPx);
    }
    return changed.rect();
}

} // namespace pc
