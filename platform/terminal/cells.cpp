#include "platform/terminal/cells.h"

#include <array>

#include "platform/base/cp437.h"
#include "platform/devices/keyboard.h"
#include "platform/screen/pixels.h"
#include "platform/screen/screen.h"

namespace pc {
namespace {

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) in PC colours.
constexpr std::array<int, 8> pcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 PC colours as 8-bit RGB, for the nearest match of a true-colour value.
constexpr std::array<std::array<int, 3>, 16> pcRgb = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

int nearestPcColour(int red, int green, int blue)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = red - pcRgb[i][0], dg = green - pcRgb[i][1], db = blue - pcRgb[i][2];
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

TextCell textCellOf(VTermScreen* vscreen, const VTermScreenCell& cell)
{
    TextCell text;
    const std::uint32_t ch = cell.chars[0];
    const int code = ch == 0 ? ' ' : unicodeToCp437(ch);
    text.ch = static_cast<std::uint8_t>(code < 0 ? '?' : code);
    int foreground = pcColourOf(vscreen, cell.fg, 7);
    int background = pcColourOf(vscreen, cell.bg, 0);
    if (cell.attrs.bold && foreground < 8)
        foreground += 8;
    if (cell.attrs.reverse)
        std::swap(foreground, background);
    text.attr = static_cast<std::uint8_t>(foreground);
    text.background = static_cast<std::uint8_t>(background & 7);
    return text;
}

VTermKey functionKey(int number)
{
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(number));
}

} // namespace

int pcColourOf(VTermScreen* vscreen, VTermColor colour, int defaultColour)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return defaultColour;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        const int index = colour.indexed.idx;
        return pcOfAnsi[index % 8] + (index >= 8 ? 8 : 0);
    }
    vterm_screen_convert_color_to_rgb(vscreen, &colour);
    return nearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

void copyTerminalScreen(VTermScreen* vscreen, VTermPos cursor, bool cursorVisible)
{
    Screen& pcScreen = mutableScreen();
    const int rows = std::min(terminalRowsShown, pcScreen.textRows);
    const int cols = std::min(terminalColsShown, pcScreen.textCols);
    VTermScreenCell cell{};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            vterm_screen_get_cell(vscreen, VTermPos{row, col}, &cell);
            writeCell(pcScreen, static_cast<std::size_t>(row * pcScreen.textCols + col),
                      textCellOf(vscreen, cell));
        }
    }
    pcScreen.cursorRow = cursor.row + 1;
    pcScreen.cursorCol = cursor.col + 1;
    pcScreen.inputCursorShown = cursorVisible;
}

VTermKey terminalKeyForScanCode(int scanCode)
{
    switch (scanCode) {
    case scan::up: return VTERM_KEY_UP;
    case scan::down: return VTERM_KEY_DOWN;
    case scan::left: return VTERM_KEY_LEFT;
    case scan::right: return VTERM_KEY_RIGHT;
    case scan::home: return VTERM_KEY_HOME;
    case scan::end: return VTERM_KEY_END;
    case scan::pageUp: return VTERM_KEY_PAGEUP;
    case scan::pageDown: return VTERM_KEY_PAGEDOWN;
    case scan::insert: return VTERM_KEY_INS;
    case scan::del: return VTERM_KEY_DEL;
    case scan::f11: return functionKey(11);
    case scan::f12: return functionKey(12);
    default: break;
    }
    if (scanCode >= scan::f1 && scanCode <= scan::f10)
        return functionKey(scanCode - scan::f1 + 1);
    return VTERM_KEY_NONE;
}

std::uint32_t terminalCharForKey(std::uint8_t cp437Code)
{
    return cp437Code < 128 ? cp437Code : cp437ToUnicode(cp437Code);
}

} // namespace pc
