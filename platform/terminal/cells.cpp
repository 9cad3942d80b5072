/*
 * Translates both ways between the terminal and the PC's text mode: a terminal cell becomes a code
 * page 437 character with PC colours, and the PC's scan codes and characters become what the
 * terminal library takes as input. A cell goes through textCellOf, which composes its code points
 * into one letter, looks that up in the code page, resolves the pen's two colours and then applies
 * bold and reverse. No state is kept between calls, so cells can be converted in any order.
 */
#include "platform/terminal/cells.h"

#include <array>

#include "platform/base/cp437.h"
#include "platform/devices/keyboard.h"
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

// Compares squared distances, which order the colours as the distances themselves would. Grey
// (128, 128, 128) is 5292 from colour 7 and 5547 from colour 8, so it becomes 7. On a tie the
// lower colour number stays.
int nearestPcColour(int red, int green, int blue)
{
    int best = 0;
    // Negative means nothing measured yet, so colour 0 is taken whatever its distance.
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

// A letter and a combining mark that code page 437 has as one letter (as Unicode composes
// them, NFC).
struct Composition {
    char32_t letter;
    char32_t mark;
    char32_t composed;
};

constexpr char32_t grave = 0x300, acute = 0x301, circumflex = 0x302, tilde = 0x303,
                   diaeresis = 0x308, ring = 0x30a, cedilla = 0x327;

constexpr std::array<Composition, 31> compositions = {{
    {'a', grave, 0xe0},      {'e', grave, 0xe8},      {'i', grave, 0xec},
    {'o', grave, 0xf2},      {'u', grave, 0xf9},      {'a', acute, 0xe1},
    {'e', acute, 0xe9},      {'i', acute, 0xed},      {'o', acute, 0xf3},
    {'u', acute, 0xfa},      {'E', acute, 0xc9},      {'a', circumflex, 0xe2},
    {'e', circumflex, 0xea}, {'i', circumflex, 0xee}, {'o', circumflex, 0xf4},
    {'u', circumflex, 0xfb}, {'n', tilde, 0xf1},      {'N', tilde, 0xd1},
    {'a', diaeresis, 0xe4},  {'e', diaeresis, 0xeb},  {'i', diaeresis, 0xef},
    {'o', diaeresis, 0xf6},  {'u', diaeresis, 0xfc},  {'y', diaeresis, 0xff},
    {'A', diaeresis, 0xc4},  {'O', diaeresis, 0xd6},  {'U', diaeresis, 0xdc},
    {'a', ring, 0xe5},       {'A', ring, 0xc5},       {'c', cedilla, 0xe7},
    {'C', cedilla, 0xc7},
}};

char32_t composedWith(char32_t letter, char32_t mark)
{
    // No entry composes to 0, so 0 can stand for a pair that is not in the table.
    for (const Composition& c : compositions) {
        if (c.letter == letter && c.mark == mark)
            return c.composed;
    }
    return 0;
}

// The cell's code points as one: the first, with each mark after it composed into it while
// the pair has a composed form; a mark with none is left off, as the PC cannot show it.
char32_t composedCharacter(const TerminalCell& cell)
{
    char32_t ch = cell.chars[0];
    // The size test matters because a full cell has no closing 0. The first mark that does not
    // compose ends the loop, so later marks are dropped with it: e, cedilla, acute stays a plain
    // e, while e, acute gives U+00E9.
    for (std::size_t i = 1; i < cell.chars.size() && cell.chars[i] != 0; ++i) {
        const char32_t composed = composedWith(ch, cell.chars[i]);
        if (composed == 0)
            break;
        ch = composed;
    }
    return ch;
}

std::uint8_t cp437CodeOf(const TerminalCell& cell)
{
    // Both special values are caught before composing: 0 is an erased cell, and the right-half
    // marker is no code point that could be looked up.
    const std::uint32_t first = cell.chars[0];
    if (first == 0 || first == wideCharacterRightHalf)
        return ' '; // the right half of a wide character is the blank after it
    const int code = unicodeToCp437(composedCharacter(cell));
    return static_cast<std::uint8_t>(code < 0 ? '?' : code);
}

// The library's macro yields an integer, which C++ does not turn into the enumeration without a
// cast.
VTermKey functionKey(int number)
{
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(number));
}

} // namespace

int pcColourOf(const VTermState* state, VTermColor colour, int defaultColour)
{
    // The default flags come first because a default colour also carries an ordinary colour value,
    // which would otherwise be converted and hide the caller's choice.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return defaultColour;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        // The upper eight indices are the bright forms of the lower eight: index 9 takes entry 1,
        // which is 4, and adds 8 to give 12, bright red.
        const int index = colour.indexed.idx;
        return pcOfAnsi[index % 8] + (index >= 8 ? 8 : 0);
    }
    // Indices from 16 up and true colours end here. The conversion overwrites the colour in place,
    // which is harmless to the caller as it was passed by value. Pure red (255, 0, 0) lies nearer
    // to 4 than to 12.
    vterm_state_convert_color_to_rgb(state, &colour);
    return nearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

TextCell textCellOf(const VTermState* state, const TerminalCell& cell)
{
    TextCell text;
    text.ch = cp437CodeOf(cell);
    int foreground = pcColourOf(state, cell.pen.foreground, 7);
    int background = pcColourOf(state, cell.pen.background, 0);
    // Bold brightens before reverse swaps, so the brightness moves with the foreground and is then
    // cut off by the background's mask. A bold, reversed cell in default colours goes from 7 on 0
    // to 15 on 0, then 0 on 15, and ends as 0 on 7.
    if (cell.pen.bold && foreground < 8)
        foreground += 8;
    if (cell.pen.reverse)
        std::swap(foreground, background);
    text.attr = static_cast<std::uint8_t>(foreground);
    // The background keeps three bits, so a bright one shows as its dark form: 12 becomes 4.
    text.background = static_cast<std::uint8_t>(background & 7);
    return text;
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
    // F1 to F10 are taken as one unbroken run of scan codes, so the offset from F1 gives the
    // number; F11 and F12 lie outside it and have their own cases above.
    if (scanCode >= scan::f1 && scanCode <= scan::f10)
        return functionKey(scanCode - scan::f1 + 1);
    return VTERM_KEY_NONE;
}

std::uint32_t terminalCharForKey(std::uint8_t cp437Code)
{
    // Codes below 128 go out unchanged, which keeps 13 a carriage return and 27 an escape,
    // although code page 437 also has pictures for the low codes.
    return cp437Code < 128 ? cp437Code : cp437ToUnicode(cp437Code);
}

} // namespace pc
