// Memory as PEEK sees it: the ROM's 8x8 character shapes at F000:FA6E and zeros elsewhere.
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/dos/system.h"
#include "platform/screen/fonts.h"

namespace pc {
namespace {

constexpr std::uint32_t romFontLinear = 0xFFA6E;

struct Memory {
    std::uint16_t segment = defaultDataSegment;
};
Memory memory;

} // namespace

void selectPeekSegment(std::uint16_t segment)
{
    memory.segment = segment;
}

std::uint16_t peekSegment()
{
    return memory.segment;
}

std::uint8_t peekByte(std::uint16_t offset)
{
    spendNs(cost::serviceCallNs);
    const std::uint32_t linear = memory.segment * 16u + offset;
    if (linear >= romFontLinear && linear - romFontLinear < font8x8.size())
        return font8x8[linear - romFontLinear];
    return 0;
}

} // namespace pc
