// Any bytes as a DOS name typed by the user, in a directory with a few entries: the name
// stands for a host path or is refused in the PC's words; opened for reading it is read or
// refused the same way, and nothing waits on a device or a pipe.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

bool layOutEntries()
{
    fuzzing::enterScratchDirectory();
    std::filesystem::create_directories("Sub/Inner");
    fuzzing::writeFile("Sub/File.Txt", "1\r\n");
    fuzzing::writeFile("PIC.DAT", " 1 , 1 \r\n 7 \r\n");
    fuzzing::writeFile("pic.dat", "other case\r\n");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = layOutEntries();
    (void)ready;
    const std::string name(fuzzing::bytesOf(data, size));
    for (const bool forCreate : {false, true}) {
        std::string path;
        if (fuzzing::readsOrFailsWith([&] { path = pc::hostPath(name, forCreate); },
                                      {"Bad file name", "Path not found"}) &&
            path.empty())
            fuzzing::faultOn("an empty host path");
    }
    fuzzing::readsOrFailsWith(
        [&] {
            pc::openFile(name, pc::FileMode::input, 1);
            pc::fileLength(1);
            pc::closeFile(1);
        },
        {"Bad file name", "Path not found", "File not found", "Permission denied"});
    return 0;
}
