#pragma once
// The editor's module-wide state: the picture, its size, the current colour, the export mode,
// the help-return flag, the last pointer values and the mouse routine's bytes.
#include <array>
#include <cstdint>
#include <vector>

namespace editor {

// Cells (x, y) with x 0..width and y 0..height; only 1..width x 1..height are shown, saved
// and loaded. Row 0 and column 0 exist because the margin of the grid addresses them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::int16_t> cells{0};

    std::int16_t& at(int x, int y) { return cells[x * (height + 1) + y]; }
    std::int16_t at(int x, int y) const { return cells[x * (height + 1) + y]; }
};

// The largest picture: its cells must fit one 65536-byte array of 16-bit values.
constexpr long maxPictureCells = 32768;

// True when a picture of width x height cells can be made: both at least 0 and
// (width + 1) * (height + 1) cells at most maxPictureCells.
bool pictureSizeFits(int width, int height);
// A picture with every cell 0; "Subscript out of range" when the size does not fit.
Picture makePicture(int width, int height);

// The text colour from the main menu on; a cell of -1 shows in it.
constexpr int editorTextColour = 2;

// The colour the canvas shows for a cell: -1 stands for the text colour, and the display
// keeps the low byte of any other value.
constexpr int shownColour(std::int16_t cell)
{
    return cell == -1 ? editorTextColour : cell & 0xFF;
}

constexpr std::size_t mouseStubSize = 18;

struct EditorState {
    Picture picture;
    bool pictureMade = false; // by the size prompt or a load; until then no canvas to go back to
    std::int16_t currentColour = 0;
    int exportMode = 0;     // 1 picture data file, 2 program listing
    int helpReturnFlag = 0; // 1 while the help screen was opened from the main menu
    int pointerY = 0;       // the last values mouseRead returned
    int pointerX = 0;
    int buttons = 0;
    std::array<std::uint8_t, mouseStubSize> mouseStub{};
};

EditorState& editorState();

} // namespace editor
