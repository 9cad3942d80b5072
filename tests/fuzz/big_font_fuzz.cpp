// Any bytes as BASEFONT.DAT: a file of 2 bytes or more fills the big-font block with its
// first bytes (the rest dark); a shorter one is captured afresh, whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_files.h"
#include "toolkit/big_font.h"

namespace {

constexpr std::size_t capturedFileBytes = 255 * 81;

void checkLoaded(std::string_view file)
{
    for (std::size_t i = 0; i < toolkit::bigFontBlock.size(); ++i) {
        const std::uint8_t want = i < file.size() ? static_cast<std::uint8_t>(file[i]) : 0;
        if (toolkit::bigFontBlock[i] != want)
            fuzzing::faultOn("the block differs from the file at byte " + std::to_string(i));
    }
}

void checkCaptured()
{
    const std::string file = fuzzing::readFile("BASEFONT.DAT");
    if (file.size() != capturedFileBytes)
        fuzzing::faultOn("a capture of " + std::to_string(file.size()) + " bytes");
    if (std::any_of(file.begin(), file.end(), [](char c) { return c != 0 && c != 15; }))
        fuzzing::faultOn("a captured cell that is neither 0 nor 15");
    checkLoaded(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = fuzzing::enterScratchDirectory();
    (void)ready;
    const std::string_view bytes = fuzzing::bytesOf(data, size);
    fuzzing::writeFile("BASEFONT.DAT", bytes);
    toolkit::bigFontBlock.fill(0xEE);
    if (!fuzzing::readsOrFailsWith(toolkit::loadBigFont, {}))
        return 0;
    if (size >= 2)
        checkLoaded(bytes);
    else
        checkCaptured();
    return 0;
}
