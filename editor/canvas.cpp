// The canvas: the enlarged grid, the palette strip, the side panel and the swatch, and the
// loop that paints, picks, clears and reads the keys.
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/base/ascii_case.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/ports.h"
#include "platform/screen/quiet.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace editor {
namespace {

void drawPaletteStrip()
{
    // n = 256 shows as colour 0: the display keeps the low byte.
    for (int n = 1; n <= 256; ++n)
        pc::drawLine(n + 10, 190, n + 10, 200, n);
}

void drawSidePanel()
{
    static const char* const labels[] = {"D-DATA", "B-BAS", "Q-Quit", "H-Help", "F-Fill", "L-Load"};
    pc::drawBox(256, 1, 319, 78, 1);
    int row = 2;
    for (const char* label : labels) {
        pc::locate(row++, 34);
        pc::print(label);
    }
}

// The cell under the pointer, when the picture has it. There is no lower test: the margin
// above and left of the grid addresses row 0 and column 0, which are never shown.
std::int16_t* cellUnderPointer(EditorState& state)
{
    const int cellX = state.pointerX / 4;
    const int cellY = state.pointerY / 4;
    if (cellX > state.picture.width || cellY > state.picture.height)
        return nullptr;
    return &state.picture.at(cellX, cellY);
}

void fillPicture(EditorState& state)
{
    for (int i = 1; i <= state.picture.width; ++i)
        for (int j = 1; j <= state.picture.height; ++j)
            state.picture.at(i, j) = state.currentColour;
    redrawGrid();
}

void handleButtons(EditorState& state)
{
    if (state.buttons == 2) {
        pc::locate(8, 34);
        pc::print("C     ");
        // The pick reads the pixel just above the hot spot, -1 on the top row.
        state.currentColour =
            static_cast<std::int16_t>(pc::readPixel(state.pointerX, state.pointerY - 1));
    }
    if (state.buttons == 1 || state.buttons == 3) {
        std::int16_t* cell = cellUnderPointer(state);
        if (cell != nullptr) {
            *cell = state.buttons == 1 ? state.currentColour : 0;
            redrawGrid();
        }
    }
}

// The screen a key hands over to, or Page::canvas to stay.
Page handleKey(EditorState& state, const std::string& key)
{
    if (key == "F")
        fillPicture(state);
    if (key == "D" || key == "B") {
        state.exportMode = key == "D" ? 1 : 2;
        return Page::exportPicture;
    }
    if (key == "H") {
        state.helpReturnFlag = 0;
        return Page::help;
    }
    if (key == "L")
        return Page::load;
    return Page::canvas;
}

} // namespace

void drawCanvas()
{
    const Picture& picture = editorState().picture;
    pc::fillBox(3, 3, 4 * picture.width + 5, 4 * picture.height + 5, 0);
    pc::drawBox(3, 3, 4 * picture.width + 5, 4 * picture.height + 5, 7);
    drawPaletteStrip();
    drawSidePanel();
    redrawGrid();
}

Page runCanvas()
{
    drawCanvas();
    // The reset also puts the pointer back where the driver starts it.
    mouseCall(0);
    mouseCall(1);
    mouseCall(3);
    auto& state = editorState();
    for (;;) {
        pc::locate(8, 34);
        pc::print("C" + pc::numberText(state.currentColour));
        mouseRead(state.pointerY, state.pointerX, state.buttons);
        const std::string key = pc::upperCase(pc::readKey());
        pc::fillBox(300, 180, 320, 200, pc::readPixel(state.pointerX, state.pointerY - 1));
        handleButtons(state);
        const Page next = handleKey(state, key);
        if (next != Page::canvas)
            return next;
        // Until a key or the mouse moves, the canvas stays as it is.
        pc::showsNothingNewBefore(pc::untilInput);
        pc::waitForRetrace();
        if (key == "\x1b" || key == "Q")
            return Page::end;
    }
}

} // namespace editor
