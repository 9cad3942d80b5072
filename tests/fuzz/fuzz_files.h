#pragma once
// What the fuzz targets of the file readers share: a fresh PC in a scratch directory of its
// own, the input laid down there as a file, and the failures a reader may end with.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzzing {

// Once per process: a fresh PC, and the current directory a new empty one under /tmp,
// removed when the process exits.
bool enterScratchDirectory();
void writeFile(const std::string& name, std::string_view bytes);
std::string readFile(const std::string& name);
std::string_view bytesOf(const std::uint8_t* data, std::size_t size);

// Runs `read`; true when it ended without a failure. A failure in other words than `allowed`
// is a fault (abort). Whatever it left open is closed.
template <typename Read>
bool readsOrFailsWith(Read read, std::initializer_list<std::string_view> allowed);
[[noreturn]] void faultOn(const std::string& what);
bool isAllowed(const char* what, std::initializer_list<std::string_view> allowed);
void dropOpenFiles();

} // namespace fuzzing

#include "platform/base/failure.h"

template <typename Read>
bool fuzzing::readsOrFailsWith(Read read, std::initializer_list<std::string_view> allowed)
{
    try {
        read();
        return true;
    } catch (const pc::Failure& failure) {
        dropOpenFiles();
        if (!isAllowed(failure.what(), allowed))
            faultOn(std::string("unexpected failure: ") + failure.what());
        return false;
    }
}
