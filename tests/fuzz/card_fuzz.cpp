// Any bytes as an address card: the five fields are read or the read fails in the PC's words,
// and the card written from them reads back the same.
#include <cstddef>
#include <cstdint>

#include "shell/applets/address_card.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = fuzzing::enterScratchDirectory();
    (void)ready;
    fuzzing::writeFile("CARD.LDF", fuzzing::bytesOf(data, size));
    applets::AddressCard card;
    if (!fuzzing::readsOrFailsWith([&] { card = applets::readCardFile("CARD.LDF"); },
                                   {"Input past end of file", "Out of memory"}))
        return 0;
    applets::writeCardFile("OUT.LDF", card);
    applets::AddressCard again;
    if (!fuzzing::readsOrFailsWith([&] { again = applets::readCardFile("OUT.LDF"); }, {}) ||
        again.fields != card.fields)
        fuzzing::faultOn("the card written does not read back: " + fuzzing::readFile("OUT.LDF"));
    return 0;
}
