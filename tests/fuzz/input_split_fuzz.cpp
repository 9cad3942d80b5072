// Any typed line against any list of items: the splitter either refuses the line or gives
// exactly the items asked for, of the kinds asked for, numbers within 16 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses up to eight kinds, one bit each; the rest is the line.
    const std::size_t count = data[0] >> 5;
    std::vector<pc::ItemKind> kinds;
    for (std::size_t i = 0; i <= count; ++i)
        kinds.push_back((data[0] >> i) & 1 ? pc::ItemKind::integer : pc::ItemKind::string);
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto items = pc::splitInputLine(line, kinds);
    if (!items)
        return 0;
    if (items->size() != kinds.size())
        std::abort();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const pc::Item& item = (*items)[i];
        if (item.kind != kinds[i] || item.number < -32768 || item.number > 32767 ||
            item.text.size() > line.size())
            std::abort();
    }
    return 0;
}
