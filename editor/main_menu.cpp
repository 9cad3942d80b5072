// The main menu: four lines of text and the click bands that lie over them.
#include <cstdint>

#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/screen/quiet.h"
#include "platform/text/output.h"

namespace editor {
namespace {

void printMenu()
{
    // It stays the text colour for the rest of the run.
    pc::setTextColour(editorTextColour);
    pc::locate(10, 15);
    pc::print("Begin Drawing New");
    pc::locate(12, 15);
    pc::print("Load a Drawing");
    pc::locate(14, 15);
    pc::print("Help/Info");
    pc::locate(16, 15);
    pc::print("[Esc] - Quit");
}

// The band under a left click at (x, y); the first band that holds y wins, so y 116 opens
// the help screen. Page::mainMenu when the click is outside every band.
Page bandAt(int x, int y)
{
    if (!(110 < x && x < 250 && 70 < y && y < 135))
        return Page::mainMenu;
    if (y <= 84)
        return Page::newDrawing;
    if (y <= 100)
        return Page::load;
    if (y <= 116) {
        editorState().helpReturnFlag = 1;
        return Page::help;
    }
    return Page::end;
}

} // namespace

Page runMainMenu()
{
    printMenu();
    mouseCall(0);
    mouseCall(1);
    mouseCall(3);
    auto& state = editorState();
    for (;;) {
        const std::uint64_t passStartNs = pc::nowNs(), untilBackendNs = pc::nsUntilDeadline();
        mouseRead(state.pointerY, state.pointerX, state.buttons);
        const std::string key = pc::readKey();
        if (state.buttons == 1) {
            const Page next = bandAt(state.pointerX, state.pointerY);
            if (next != Page::mainMenu)
                return next;
        }
        if (key == "\x1b")
            return Page::end;
        // A pass that found no key and ran wholly after the backend's last call saw all that
        // the backend brought: the passes up to its next call see the same. A pass the backend
        // came in the middle of read part of the mouse before it: the next one must be run.
        const std::uint64_t passNs = pc::nowNs() - passStartNs;
        if (key.empty() && passNs < untilBackendNs) {
            pc::showsNothingNewBefore(pc::untilInput);
            pc::skipIdlePasses(passNs);
        }
    }
}

} // namespace editor
