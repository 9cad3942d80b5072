// Any bytes as a picture data file: the load either fails in the PC's words (and the editor
// keeps its picture) or gives a picture of a size the editor can hold, which saved as a
// picture data file loads back the same.
#include <cstddef>
#include <cstdint>

#include "editor/export.h"
#include "editor/load.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = fuzzing::enterScratchDirectory();
    (void)ready;
    fuzzing::writeFile("PIC.DAT", fuzzing::bytesOf(data, size));
    editor::Picture loaded;
    if (!fuzzing::readsOrFailsWith([&] { loaded = editor::readPictureData("PIC.DAT"); },
                                   {"Type mismatch", "Overflow", "Input past end of file",
                                    "Subscript out of range", "Out of memory"}))
        return 0;
    const long cells = static_cast<long>(loaded.width + 1) * (loaded.height + 1);
    if (loaded.width < 0 || loaded.height < 0 || cells > editor::maxPictureCells ||
        static_cast<long>(loaded.cells.size()) != cells)
        fuzzing::faultOn("a picture of a size the editor cannot hold");
    editor::writePictureData(loaded, "OUT.DAT");
    editor::Picture again;
    if (!fuzzing::readsOrFailsWith([&] { again = editor::readPictureData("OUT.DAT"); }, {}) ||
        again.width != loaded.width || again.height != loaded.height || again.cells != loaded.cells)
        fuzzing::faultOn("the saved picture does not load back");
    return 0;
}
