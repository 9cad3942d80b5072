// The help screen: the keys and buttons in a coloured frame, left with the space bar.
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/devices/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace editor {
namespace {

// The empty first line and leading blanks keep the text off the frame's top and left edges.
const char* const helpLines[] = {
    "",
    "  HELP:",
    "",
    " Use the left mouse button to draw.",
    " Right mouse button to get a color.",
    " Press both buttons at once to erase.",
    " [F] to fill with the chosen color.",
    " [D] to save into a DATA format.",
    " [B] to save it right into BAS format.",
    " [Q] or [Esc] to quit without saving.",
    "",
    " Press the space bar to continue...",
};

void drawHelp()
{
    pc::drawBox(1, 1, 319, 199, 2);
    for (const char* line : helpLines)
        pc::print(line);
    // Same corners as the first box, so colour 1 replaces its colour 2.
    pc::drawBox(1, 1, 319, 199, 1);
    pc::drawBox(2, 2, 318, 198, 3);
    pc::drawBox(3, 3, 317, 197, 11);
}

void waitForSpace()
{
    // Other keys, Esc included, are read and dropped.
    while (pc::waitForKey() != " ") {
    }
}

} // namespace

Page runHelpScreen()
{
    // Function 2 hides the pointer; the canvas and main menu show it again with function 1.
    mouseCall(2);
    pc::clearScreen();
    drawHelp();
    waitForSpace();
    auto& state = editorState();
    // The intro leads on to the main menu and floods the screen itself, so this way needs no
    // clearing.
    if (state.helpReturnFlag == 1) {
        state.helpReturnFlag = 0;
        return Page::intro;
    }
    // drawCanvas paints only its own areas; help text would remain around them.
    pc::clearScreen();
    return Page::canvas;
}

} // namespace editor
