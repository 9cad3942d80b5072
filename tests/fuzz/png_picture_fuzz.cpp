// Any bytes as a PNG image for the editor: the reading either fails in the editor's words or
// gives a picture of a size the editor can hold, which written as a PNG reads back the same.
#include <cstddef>
#include <cstdint>

#include "editor/png_picture.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    editor::Picture picture;
    if (!fuzzing::readsOrFailsWith(
            [&] { picture = editor::pictureOfPng(fuzzing::bytesOf(data, size)); },
            {"Not a PNG image", "Damaged PNG image", "Picture too large"}))
        return 0;
    if (!editor::pictureSizeFits(picture.width, picture.height) || picture.width < 1 ||
        picture.height < 1 ||
        static_cast<long>(picture.cells.size()) !=
            static_cast<long>(picture.width + 1) * (picture.height + 1))
        fuzzing::faultOn("a picture of a size the editor cannot hold");
    for (std::int16_t cell : picture.cells)
        if (cell < 0 || cell > 255)
            fuzzing::faultOn("a cell that is no palette colour");
    editor::Picture again;
    if (!fuzzing::readsOrFailsWith(
            [&] { again = editor::pictureOfPng(editor::pngOfPicture(picture, 1)); }, {}) ||
        again.width != picture.width || again.height != picture.height ||
        again.cells != picture.cells)
        fuzzing::faultOn("the picture written as a PNG does not read back");
    return 0;
}
