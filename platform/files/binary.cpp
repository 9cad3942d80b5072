// Binary access to numbered files: the length, and bytes read or written at the current
// position.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"

namespace pc {

long fileLength(int number)
{
    spendNs(cost::serviceCallNs);
    files::OpenFile& file = files::openedFile(
        number, {FileMode::input, FileMode::output, FileMode::append, FileMode::binary});
    std::FILE* stream = file.stream();
    if (!stream)
        return static_cast<long>(file.content.size());
    // The length of what the program has written so far, not of the old file.
    std::fflush(stream);
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

std::vector<std::uint8_t> getBytes(int number, std::size_t count)
{
    files::OpenFile& file = files::openedFile(number, {FileMode::binary});
    std::FILE* stream = file.stream();
    std::vector<std::uint8_t> bytes(count);
    // Reading after writing needs a seek in between.
    std::fseek(stream, 0, SEEK_CUR);
    const std::size_t got = std::fread(bytes.data(), 1, count, stream);
    if (got < count && std::ferror(stream)) {
        std::clearerr(stream);
        throw Failure("Permission denied", file.dosName);
    }
    std::clearerr(stream);
    bytes.resize(got);
    spendNs(cost::serviceCallNs + got * cost::fileByteNs);
    return bytes;
}

void putByte(int number, std::uint8_t byte)
{
    spendNs(cost::fileByteNs);
    files::OpenFile& file = files::openedFile(number, {FileMode::binary});
    std::fseek(file.stream(), 0, SEEK_CUR);
    const char c = static_cast<char>(byte);
    files::writeBytes(file, std::string_view(&c, 1));
}

} // namespace pc
