// The editor's state, and making pictures of a size the user or a file asked for.
#include "editor/editor_state.h"

#include "editor/editor.h"
#include "platform/base/failure.h"

namespace editor {
namespace {

EditorState state;

} // namespace

EditorState& editorState()
{
    return state;
}

bool pictureSizeFits(int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    return (static_cast<long>(width) + 1) * (static_cast<long>(height) + 1) <= maxPictureCells;
}

Picture makePicture(int width, int height)
{
    if (!pictureSizeFits(width, height))
        throw pc::Failure("Subscript out of range");
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.cells.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
    return picture;
}

void resetEditorState()
{
    editorState() = EditorState{};
}

} // namespace editor
