// Binary access to numbered files: the length, and bytes read or written at the current
// position.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/clock.h"
#include "platform/costs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/files_internal.h"

namespace pc {

// A file opened for input has no handle, since openFile reads it whole into content; its length is
// that of the text in memory. The other modes ask the host.
long fileLength(int number)
{
    spendNs(cost::serviceCallNs);
    files::OpenFile& file = files::openedFile(
        number, {FileMode::input, FileMode::output, FileMode::append, FileMode::binary});
    if (!file.handle)
        return static_cast<long>(file.content.size());
    std::fflush(file.handle);
    std::error_code error;
    const auto size = std::filesystem::file_size(file.path, error);
    // A size the host cannot tell comes back as 0, not as a Failure.
    return error ? 0 : static_cast<long>(size);
}

// A short read at the end of the file is no failure: asked for 10 bytes with 4 left, it returns 4,
// and an empty vector after that.
std::vector<std::uint8_t> getBytes(int number, std::size_t count)
{
    files::OpenFile& file = files::openedFile(number, {FileMode::binary});
    std::vector<std::uint8_t> bytes(count);
    // Reading after writing needs a seek in between.
    std::fseek(file.handle, 0, SEEK_CUR);
    const std::size_t got = std::fread(bytes.data(), 1, count, file.handle);
    if (got < count && std::ferror(file.handle)) {
        std::clearerr(file.handle);
        throw Failure("Permission denied", file.dosName);
    }
    std::clearerr(file.handle);
    bytes.resize(got);
    // Charged by the bytes that came, not by the count asked for.
    spendNs(cost::serviceCallNs + got * cost::fileByteNs);
    return bytes;
}

void putByte(int number, std::uint8_t byte)
{
    spendNs(cost::fileByteNs);
    files::OpenFile& file = files::openedFile(number, {FileMode::binary});
    // The stream may have been read last, and C stdio wants a seek before it turns to writing;
    // moving by 0 keeps the position.
    std::fseek(file.handle, 0, SEEK_CUR);
    const char c = static_cast<char>(byte);
    files::writeBytes(file, std::string_view(&c, 1));
}

} // namespace pc
