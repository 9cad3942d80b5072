// A new drawing: the size prompt, then an empty picture of that size on the canvas.
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace editor {
namespace {

// Asks until the entry is a size a picture can have.
Picture askForPicture()
{
    for (;;) {
        const auto items =
            pc::inputItems("Size (x,y)-->", {pc::ItemKind::integer, pc::ItemKind::integer});
        const int width = items[0].number;
        const int height = items[1].number;
        if (pictureSizeFits(width, height))
            return makePicture(width, height);
        pc::print("That size cannot be made.");
        pc::print("Use W,H >= 0, (W+1)*(H+1) <= 32768");
    }
}

} // namespace

Page runNewDrawing()
{
    mouseCall(2);
    pc::clearScreen();
    auto& state = editorState();
    state.currentColour = 15;
    Picture picture = askForPicture();
    pc::clearScreen();
    state.picture = std::move(picture);
    state.pictureMade = true;
    return Page::canvas;
}

} // namespace editor
