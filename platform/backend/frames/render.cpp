// Screen memory to RGB. Graphics modes look each pixel up in the palette; text mode draws
// each cell with the font of its height (8x16 for 25 rows, 8x8 for 50). The input cursor and
// the mouse pointer are drawn over the frame last and never reach screen memory.
#include "platform/backend/frames/render.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/screen/fonts.h"

namespace pc {

namespace {

// A blink phase lasts 16 refreshes at 70 a second, about 229 ms.
constexpr std::uint64_t vgaRefreshHz = 70;
constexpr std::uint64_t blinkHalfFrames = 16;
// contrastingRgb returns these same two values, and blackAndWhiteOf searches the palette for them;
// renderIndexedAreaInto compares against the ink, so the three must stay in step.
constexpr std::uint32_t pointerInkRgb = 0xFFFFFF;
constexpr std::uint32_t pointerOutlineRgb = 0x000000;

// The arrow, hot spot at the tip (top left): 'X' outline, 'O' ink, '.' untouched.
constexpr std::array<const char*, 16> pointerShape = {
    "X..........", "XX.........", "XOX........", "XOOX.......", "XOOOX......", "XOOOOX.....",
    "XOOOOOX....", "XOOOOOOX...", "XOOOOOOOX..", "XOOOOOOOOX.", "XOOOOOXXXXX", "XOOXOOX....",
    "XOX.XOOX...", "XX..XOOX...", "X....XOOX..", ".....XXXX..",
};

using PaletteRgb = std::array<std::uint32_t, 256>;

// Converts all 256 entries once for a draw, so each pixel costs one lookup and no 8-bit index can
// fall outside.
PaletteRgb paletteRgbOf(const Screen& screen)
{
    PaletteRgb rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = paletteRgb(screen.palette[i]);
    return rgb;
}

// The part of the frame to draw again: rows and columns, both included.
struct Area {
    int firstRowPx, lastRowPx, firstColPx, lastColPx;
    bool holds(int xPx, int yPx) const
    {
        return yPx >= firstRowPx && yPx <= lastRowPx && xPx >= firstColPx && xPx <= lastColPx;
    }
};

// Maps each row's stretch of screen memory through the palette. Source and target share one index,
// row * width + column, so the frame must have the screen's width and the area must be clipped to
// it.
void drawGraphics(const Screen& screen, const PaletteRgb& rgb, const Area& area, Frame& frame)
{
    // With too little screen memory the frame keeps what it showed.
    if (screen.pixels.size() < frame.rgb.size())
        return;
    const int count = area.lastColPx - area.firstColPx + 1;
    for (int row = area.firstRowPx; row <= area.lastRowPx && count > 0; ++row) {
        const auto first = static_cast<long>(row * frame.widthPx + area.firstColPx);
        std::transform(screen.pixels.begin() + first, screen.pixels.begin() + first + count,
                       frame.rgb.begin() + first,
                       [&rgb](std::uint8_t index) { return rgb[index]; });
    }
}

// `colour` gives the pixel a text colour (0-15) is drawn as: its RGB, or the index itself.
template <typename Pixel, typename Colour>
void drawTextCell(const Screen& screen, Colour colour, bool blinkOn, int row, int col, int widthPx,
                  std::vector<Pixel>& pixels)
{
    // drawText has checked that the cell exists and that its pixels lie within `pixels`.
    const TextCell& cell = screen.cells[static_cast<std::size_t>(row * screen.textCols + col)];
    const int height = screen.cellHeightPx;
    // A glyph takes one byte for each of its rows: character 65 starts at byte 1040 of the 8x16
    // font and at byte 520 of the 8x8 one.
    const std::uint8_t* glyph = height == 16 ? &font8x16[cell.ch * 16u] : &font8x8[cell.ch * 8u];
    const Pixel ink = colour(cell.attr & 15), paper = colour(cell.background & 15);
    // Colours 16-31 are 0-15 blinking: 20 draws in colour 4 while the phase is on, and as bare
    // background while it is off.
    const bool hidden = cell.attr >= 16 && !blinkOn;
    for (int y = 0; y < height; ++y) {
        // In a 640-pixel frame with cells 16 high, row 2, column 3 starts at (2 * 16) * 640 + 3 *
        // 8 = 20504.
        Pixel* out = &pixels[static_cast<std::size_t>((row * height + y) * widthPx + col * 8)];
        // The glyph's highest bit is its leftmost pixel.
        for (int bit = 0; bit < 8; ++bit)
            out[bit] = !hidden && (glyph[y] & (0x80 >> bit)) ? ink : paper;
    }
}

// The area holds whole cells (see renderAreaInto).
template <typename Pixel, typename Colour>
void drawText(const Screen& screen, Colour colour, bool blinkOn, const Area& area, int widthPx,
              int heightPx, std::vector<Pixel>& pixels)
{
    // Draws nothing unless the whole text grid is stored and fits the pixels. This also keeps a
    // zero cell height from the divisions below and lets drawTextCell index without checks.
    if (screen.cells.size() < static_cast<std::size_t>(screen.textRows * screen.textCols) ||
        screen.textRows * screen.cellHeightPx > heightPx || screen.textCols * 8 > widthPx ||
        screen.cellHeightPx <= 0 || pixels.size() < static_cast<std::size_t>(widthPx * heightPx))
        return;
    // Turns pixels into cells, held to the grid: rows 16 to 47 with cells 16 high are text rows 1
    // and 2.
    const int lastRow = std::min(area.lastRowPx / screen.cellHeightPx, screen.textRows - 1);
    const int lastCol = std::min(area.lastColPx / 8, screen.textCols - 1);
    for (int row = area.firstRowPx / screen.cellHeightPx; row <= lastRow; ++row)
        for (int col = area.firstColPx / 8; col <= lastCol; ++col)
            drawTextCell(screen, colour, blinkOn, row, col, widthPx, pixels);
}

// Black over a light pixel, white over a dark one.
std::uint32_t contrastingRgb(std::uint32_t rgb)
{
    const std::uint32_t red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    // The weights add up to 1000, so luma stays within 0-255. Pure green gives 149 and gets black
    // over it; pure blue gives 29 and gets white.
    const std::uint32_t luma = (299 * red + 587 * green + 114 * blue) / 1000;
    return luma >= 128 ? 0x000000 : 0xFFFFFF;
}

// A two-pixel underline across the cursor's cell. Each of its pixels contrasts with the
// picture under it, so the cursor shows on any background (text in colour 15 is typed onto
// the shell's white windows). Only over pixels drawn again: one outside the area shows the
// cursor already.
template <typename Pixel, typename Contrast>
void drawInputCursor(const Screen& screen, const Area& area, int widthPx, int heightPx,
                     std::vector<Pixel>& pixels, Contrast contrast)
{
    // The cursor position counts from 1; it is held within the text grid and then made to count
    // from 0. std::clamp needs both grid sizes to be at least 1.
    const int row = std::clamp(screen.cursorRow, 1, screen.textRows) - 1;
    const int col = std::clamp(screen.cursorCol, 1, screen.textCols) - 1;
    for (int y = screen.cellHeightPx - 2; y < screen.cellHeightPx; ++y) {
        const int py = row * screen.cellHeightPx + y;
        if (py >= heightPx)
            continue;
        for (int x = 0; x < screen.cellWidthPx; ++x) {
            const int px = col * screen.cellWidthPx + x;
            // A pixel must have been drawn again before it is contrasted: contrasting the
            // underline itself would turn its black to white and back on each call.
            if (!area.holds(px, py) || px >= widthPx)
                continue;
            Pixel& pixel = pixels[static_cast<std::size_t>(py * widthPx + px)];
            pixel = contrast(pixel);
        }
    }
}

// Ink and outline come in the frame's own pixel type, so one shape serves both RGB and index
// frames.
template <typename Pixel>
void drawPointer(const MouseState& mouse, const Area& area, int widthPx, int heightPx,
                 std::vector<Pixel>& pixels, Pixel ink, Pixel outline)
{
    for (int row = 0; row < static_cast<int>(pointerShape.size()); ++row) {
        for (int col = 0; pointerShape[static_cast<std::size_t>(row)][col] != '\0'; ++col) {
            const char mark = pointerShape[static_cast<std::size_t>(row)][col];
            const int x = mouse.xPx + col, y = mouse.yPx + row;
            // The area never starts below 0, so `holds` also drops the parts of the arrow left of
            // or above the frame.
            if (mark == '.' || !area.holds(x, y) || x >= widthPx || y >= heightPx)
                continue;
            pixels[static_cast<std::size_t>(y * widthPx + x)] = mark == 'O' ? ink : outline;
        }
    }
}

// The area of the frame, clipped to it; in text mode grown to whole cells.
Area areaToDraw(const Screen& screen, RowBand rows, RowBand columns, int widthPx, int heightPx)
{
    // Clipping here lets callers pass bands that reach past the frame, as renderRowsInto does with
    // its columns.
    Area area{std::max(rows.firstPx, 0), std::min(rows.lastPx, heightPx - 1),
              std::max(columns.firstPx, 0), std::min(columns.lastPx, widthPx - 1)};
    // A cell is drawn whole or not at all. With cells 16 high, rows 20 to 40 grow to 16 to 47, and
    // columns 10 to 20 grow to 8 to 23; the last row and column are held to the frame again.
    if (screen.mode == 0 && screen.cellHeightPx > 0) {
        area.firstRowPx -= area.firstRowPx % screen.cellHeightPx;
        area.lastRowPx = std::min(area.lastRowPx - area.lastRowPx % screen.cellHeightPx +
                                      screen.cellHeightPx - 1,
                                  heightPx - 1);
        area.firstColPx -= area.firstColPx % 8;
        area.lastColPx = std::min(area.lastColPx - area.lastColPx % 8 + 7, widthPx - 1);
    }
    return area;
}

bool drawsInputCursor(const Screen& screen, bool blinkOn)
{
    return screen.inputCursorShown && blinkOn;
}

// The pointer shows at a counter of exactly 0; any other value hides it.
bool drawsPointer(const MouseState& mouse)
{
    return mouse.showCounter == 0;
}

// The first entries showing white and black; -1 where the palette has none.
struct BlackAndWhite {
    int white = -1, black = -1;
};

BlackAndWhite blackAndWhiteOf(const Screen& screen)
{
    BlackAndWhite found;
    // Going down from 255 lets a lower match overwrite a higher one, so the lowest entry is left
    // at the end.
    for (int i = 255; i >= 0; --i) {
        const std::uint32_t rgb = paletteRgb(screen.palette[static_cast<std::size_t>(i)]);
        if (rgb == pointerInkRgb)
            found.white = i;
        else if (rgb == pointerOutlineRgb)
            found.black = i;
    }
    return found;
}

} // namespace

// Uses the same areaToDraw as the renderers, with the screen's size. It cannot tell that a
// renderer will draw everything because its target has another size.
DrawnArea areaDrawnFor(const Screen& screen, RowBand rows, RowBand columns)
{
    const Area area = areaToDraw(screen, rows, columns, screen.widthPx, screen.heightPx);
    return {{area.firstRowPx, area.lastRowPx}, {area.firstColPx, area.lastColPx}};
}

// The result is one band, so a gap between the two is covered as well: 2 to 3 and 10 to 12 give 2
// to 12. A reversed range adds nothing.
void RowBand::add(int first, int last)
{
    if (first > last)
        return;
    // An empty band's numbers must not count: adding 5 to 9 to the default 0 to -1 would otherwise
    // give 0 to 9.
    if (empty()) {
        firstPx = first;
        lastPx = last;
        return;
    }
    firstPx = std::min(firstPx, first);
    lastPx = std::max(lastPx, last);
}

// The entry holds red in its lowest byte and blue in its third, the reverse of the result.
std::uint32_t paletteRgb(std::uint32_t entry)
{
    // Scales 0-63 to 0-255, rounded to the nearest: 32 gives (8160 + 31) / 63 = 130, and 63 gives
    // 255.
    const auto level8 = [](std::uint32_t level6) { return (level6 * 255 + 31) / 63; };
    return level8(entry & 0x3F) << 16 | level8(entry >> 8 & 0x3F) << 8 | level8(entry >> 16 & 0x3F);
}

// Counts refreshes since time 0 in groups of 16; even groups are on, so refreshes 0-15 show and
// 16-31 hide.
bool blinkOnAt(std::uint64_t nowNs)
{
    constexpr std::uint64_t nsPerSecond = 1'000'000'000;
    // Whole seconds and the rest are multiplied apart, as nowNs * 70 would overflow 64 bits after
    // some eight years. Nothing is lost, since a whole second holds exactly 70 refreshes.
    const std::uint64_t frames =
        nowNs / nsPerSecond * vgaRefreshHz + nowNs % nsPerSecond * vgaRefreshHz / nsPerSecond;
    return frames / blinkHalfFrames % 2 == 0;
}

std::uint64_t nextBlinkTurnNs(std::uint64_t nowNs)
{
    constexpr std::uint64_t nsPerSecond = 1'000'000'000;
    // Must count the same way as blinkOnAt, or the returned moment would miss the turn.
    const std::uint64_t frames =
        nowNs / nsPerSecond * vgaRefreshHz + nowNs % nsPerSecond * vgaRefreshHz / nsPerSecond;
    // The next multiple of 16 above the count: 20 gives 32. Going back to time rounds up: refresh
    // 16 begins at 228571429 ns, while one nanosecond earlier still counts as 15.
    const std::uint64_t turnFrames = (frames / blinkHalfFrames + 1) * blinkHalfFrames;
    // The first moment whose frame count (as blinkOnAt counts) reaches the turn.
    return turnFrames / vgaRefreshHz * nsPerSecond +
           (turnFrames % vgaRefreshHz * nsPerSecond + vgaRefreshHz - 1) / vgaRefreshHz;
}

// The cursor counts in every mode, blinking colours only in text mode. The current phase plays no
// part.
bool screenBlinks(const Screen& screen)
{
    if (screen.inputCursorShown)
        return true;
    return screen.mode == 0 && std::any_of(screen.cells.begin(), screen.cells.end(),
                                           [](const TextCell& cell) { return cell.attr >= 16; });
}

void renderFrameInto(const Screen& screen, const MouseState& mouse, bool blinkOn, Frame& frame)
{
    frame.widthPx = screen.widthPx;
    frame.heightPx = screen.heightPx;
    // Clearing first makes whatever the drawing leaves out black, such as pixels beyond the text
    // grid, instead of a leftover of the last frame.
    frame.rgb.assign(static_cast<std::size_t>(frame.widthPx * frame.heightPx), 0);
    renderRowsInto(screen, mouse, blinkOn, {0, frame.heightPx - 1}, frame);
}

RowBand renderAreaInto(const Screen& screen, const MouseState& mouse, bool blinkOn, RowBand rows,
                       RowBand columns, Frame& frame)
{
    // A frame of another size holds nothing worth keeping, so it is cleared and the request
    // widened to all of it.
    if (frame.widthPx != screen.widthPx || frame.heightPx != screen.heightPx ||
        frame.rgb.size() != static_cast<std::size_t>(frame.widthPx * frame.heightPx)) {
        frame.widthPx = screen.widthPx;
        frame.heightPx = screen.heightPx;
        frame.rgb.assign(static_cast<std::size_t>(frame.widthPx * frame.heightPx), 0);
        rows = {0, frame.heightPx - 1};
        columns = {0, frame.widthPx - 1};
    }
    const Area area = areaToDraw(screen, rows, columns, frame.widthPx, frame.heightPx);
    // Pixels outside the area keep the colours of the palette they were drawn with, so a palette
    // change needs the whole frame drawn again.
    const PaletteRgb rgb = paletteRgbOf(screen);
    if (screen.mode == 0)
        drawText(
            screen, [&rgb](int index) { return rgb[static_cast<std::size_t>(index)]; }, blinkOn,
            area, frame.widthPx, frame.heightPx, frame.rgb);
    else
        drawGraphics(screen, rgb, area, frame);
    // The cursor comes after the picture because it contrasts with what lies under it, and the
    // pointer comes last to cover both.
    if (drawsInputCursor(screen, blinkOn))
        drawInputCursor(screen, area, frame.widthPx, frame.heightPx, frame.rgb, contrastingRgb);
    if (drawsPointer(mouse))
        drawPointer(mouse, area, frame.widthPx, frame.heightPx, frame.rgb, pointerInkRgb,
                    pointerOutlineRgb);
    return {area.firstRowPx, area.lastRowPx};
}

// With nothing drawn over the screen any palette will do. Otherwise both entries are asked for,
// even if the drawing would use just one.
bool indexedFrameDrawable(const Screen& screen, const MouseState& mouse, bool blinkOn)
{
    if (!drawsInputCursor(screen, blinkOn) && !drawsPointer(mouse))
        return true;
    const BlackAndWhite entries = blackAndWhiteOf(screen);
    return entries.white >= 0 && entries.black >= 0;
}

// The counterpart of renderAreaInto for indices, with the same area and the same order of drawing.
RowBand renderIndexedAreaInto(const Screen& screen, const MouseState& mouse, bool blinkOn,
                              RowBand rows, RowBand columns, std::vector<std::uint8_t>& indices)
{
    const int widthPx = screen.widthPx, heightPx = screen.heightPx;
    const auto size = static_cast<std::size_t>(widthPx * heightPx);
    // The empty band says nothing was drawn; `indices` keeps its size and content.
    if (screen.mode != 0 && screen.pixels.size() < size)
        return {};
    if (indices.size() != size) {
        indices.assign(size, 0);
        rows = {0, heightPx - 1};
        columns = {0, widthPx - 1};
    }
    const Area area = areaToDraw(screen, rows, columns, widthPx, heightPx);
    if (screen.mode == 0) {
        drawText(
            screen, [](int index) { return static_cast<std::uint8_t>(index); }, blinkOn, area,
            widthPx, heightPx, indices);
    } else {
        const int count = area.lastColPx - area.firstColPx + 1;
        for (int row = area.firstRowPx; row <= area.lastRowPx && count > 0; ++row) {
            const auto first = static_cast<long>(row * widthPx + area.firstColPx);
            std::copy_n(screen.pixels.begin() + first, count, indices.begin() + first);
        }
    }
    const BlackAndWhite entries = blackAndWhiteOf(screen);
    // A missing entry falls back to index 0, since -1 would become 255 in the cast.
    // indexedFrameDrawable tells beforehand whether both entries exist.
    const auto white = static_cast<std::uint8_t>(std::max(entries.white, 0));
    const auto black = static_cast<std::uint8_t>(std::max(entries.black, 0));
    if (drawsInputCursor(screen, blinkOn)) {
        const PaletteRgb rgb = paletteRgbOf(screen);
        // The contrast is judged on the RGB the index shows, then turned back into the entry for
        // white or black.
        drawInputCursor(screen, area, widthPx, heightPx, indices, [&](std::uint8_t index) {
            return contrastingRgb(rgb[index]) == pointerInkRgb ? white : black;
        });
    }
    if (drawsPointer(mouse))
        drawPointer(mouse, area, widthPx, heightPx, indices, white, black);
    return {area.firstRowPx, area.lastRowPx};
}

RowBand renderRowsInto(const Screen& screen, const MouseState& mouse, bool blinkOn, RowBand rows,
                       Frame& frame)
{
    // The open-ended column range is cut to the frame's width by areaToDraw.
    return renderAreaInto(screen, mouse, blinkOn, rows, {0, std::numeric_limits<int>::max()},
                          frame);
}

Frame renderFrame(const Screen& screen, const MouseState& mouse, bool blinkOn)
{
    Frame frame;
    renderFrameInto(screen, mouse, blinkOn, frame);
    return frame;
}

} // namespace pc
