// What the export and load screens show when a file cannot be written or read: the
// failure in the PC's words, then a key to go back to the canvas (or the menu) as it was.
#include "editor/screens.h"
#include "platform/base/failure.h"
#include "platform/devices/keyboard.h"
#include "platform/text/output.h"

namespace editor {

void showFileFailure(int row, const std::string& heading, const pc::Failure& failure)
{
    pc::locate(row, 2);
    pc::print(heading);
    pc::locate(row + 1, 2);
    pc::print(failure.what());
    if (!failure.detail.empty()) {
        pc::locate(row + 2, 2);
        pc::print(failure.detail);
    }
    pc::locate(row + 4, 2);
    pc::print("Press any key to go back.");
    pc::waitForKey();
}

} // namespace editor
