// The editor's entry: start-up, then its screens one after another until the end.
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/dos/command.h"
#include "platform/dos/system.h"
#include "platform/screen/screen.h"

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

Page runPage(Page page)
{
    switch (page) {
    case Page::intro: return runIntro();
    case Page::mainMenu: return runMainMenu();
    case Page::newDrawing: return runNewDrawing();
    case Page::help: return runHelpScreen();
    case Page::canvas: return runCanvas();
    case Page::exportPicture: return runExportScreen();
    case Page::load: return runLoadScreen();
    case Page::end: break;
    }
    return Page::end;
}

} // namespace

void drawlet3Main()
{
    // Every run starts from the state of a fresh program, whoever ran the editor before.
    resetEditorState();
    startUp();
    Page next = Page::intro;
    while (next != Page::end)
        next = runPage(next);
    // Nothing is saved or confirmed; the platform closes every open file.
    pc::endProgram(0);
}

void registerDrawlet3()
{
    pc::registerSuiteProgram("DRAWLET3.EXE", drawlet3Main, drawlet3Title);
}

} // namespace editor
