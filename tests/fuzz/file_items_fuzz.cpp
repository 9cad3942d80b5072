// Any bytes as a text file, read as numbers and strings in an order the bytes choose: each
// read either fails with the PC's words or moves forward, and never past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/failure.h"
#include "platform/files/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t order = data[0]; // bit i: item i is read as a number
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t pos = 0;
    for (int item = 0;; item = (item + 1) % 8) {
        const std::size_t before = pos;
        try {
            if ((order >> item) & 1) {
                const int value = pc::files::readNumberItem(bytes, pos);
                if (value < -32768 || value > 32767)
                    std::abort();
            } else {
                pc::files::readTextItem(bytes, pos);
            }
        } catch (const pc::Failure& failure) {
            const std::string_view what = failure.what();
            if (what == "Input past end of file")
                return 0;
            if (what != "Type mismatch" && what != "Overflow")
                std::abort();
        }
        if (pos <= before || pos > bytes.size())
            std::abort();
    }
}
