// The editor's entry: start-up, then its screens one after another until the end.
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace editor {
namespace {

void startUp()
{
    pc::selectPeekSegment(pc::defaultDataSegment);
    loadMouseStub();
    pc::seedRandom(pc::secondsSinceMidnight());
    pc::setMode(13);
    pc::clearScreen();
}

Screen runScreen(Screen screen)
{
    switch (screen) {
    case Screen::intro: return runIntro();
    case Screen::mainMenu: return runMainMenu();
    case Screen::newDrawing: return runNewDrawing();
    case Screen::help: return runHelpScreen();
    case Screen::canvas: return runCanvas();
    case Screen::exportPicture: return runExportScreen();
    case Screen::load: return runLoadScreen();
    case Screen::end: break;
    }
    return Screen::end;
}

} // namespace
} // namespace editor

void drawlet3Main()
{
    using editor::Screen;
    // Every run starts from the state of a fresh program, whoever ran the editor before.
    resetEditorState();
    editor::startUp();
    Screen next = Screen::intro;
    while (next != Screen::end)
        next = editor::runScreen(next);
    // Nothing is saved or confirmed; the platform closes every open file.
    pc::endProgram(0);
}
