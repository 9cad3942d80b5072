// The load screen: a file name, then the picture in that file on the canvas. The file is read
// into a new picture, which replaces the old one only once the whole file has been read; a
// load that fails goes back to where it came from.
#include "editor/load.h"

#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace editor {
namespace {

constexpr int loadFile = 1;

Picture readOpenPicture()
{
    const int width = pc::inputNumber(loadFile);
    const int height = pc::inputNumber(loadFile);
    Picture picture = makePicture(width, height);
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x)
            picture.at(x, y) = static_cast<std::int16_t>(pc::inputNumber(loadFile));
    return picture;
}

std::string askFileName()
{
    pc::print("");
    pc::print("Type location & filename(w/ext)");
    pc::print("e.g. 'C:\\qb45\\images\\picture.gfx'");
    pc::locate(4, 1);
    return pc::inputString(">");
}

} // namespace

Picture readPictureData(const std::string& fileName)
{
    pc::openFile(fileName, pc::FileMode::input, loadFile);
    try {
        Picture picture = readOpenPicture();
        pc::closeFile(loadFile);
        return picture;
    } catch (const pc::Failure&) {
        pc::closeFile(loadFile);
        throw;
    }
}

Page runLoadScreen()
{
    mouseCall(2);
    pc::clearScreen();
    const std::string fileName = askFileName();
    auto& state = editorState();
    try {
        state.picture = readPictureData(fileName);
        state.pictureMade = true;
    } catch (const pc::Failure& failure) {
        showFileFailure(7, "The drawing was not loaded:", failure);
    }
    pc::clearScreen();
    // Straight from the main menu there is no picture to go back to: the menu comes back,
    // after the intro as always, so that a drawing can still be begun or loaded.
    return state.pictureMade ? Page::canvas : Page::intro;
}

} // namespace editor
