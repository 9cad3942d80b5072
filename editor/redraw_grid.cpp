// redrawGrid: every shown cell of the picture, column after column, with the pointer hidden.
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/screen/screen.h"

namespace editor {

void redrawGrid()
{
    mouseCall(2);
    const Picture& picture = editorState().picture;
    // Each box is one pixel larger than the pitch of 4, so the last column and row fill the
    // frame's inside; -1 draws in the text colour.
    for (int i = 1; i <= picture.width; ++i)
        for (int j = 1; j <= picture.height; ++j)
            pc::fillBox(4 * i, 4 * j, 4 * i + 4, 4 * j + 4, picture.at(i, j));
    mouseCall(1);
    mouseCall(3);
}

} // namespace editor
