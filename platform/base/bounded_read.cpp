/*
 * Reads a host file into memory up to a size limit and reports refusals as a value instead of an
 * exception. Opening checks the kind of file, reading gathers chunks until the end or the limit,
 * and a refusal from either step reaches the caller in a BoundedRead. The caller of
 * openRegularFile owns the stream, and readRestOfStream leaves its stream open.
 */
#include "platform/base/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace pc {
namespace {

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

BoundedRead refused(ReadRefusal refusal, int error = 0)
{
    BoundedRead read;
    read.refusal = refusal;
    read.error = error;
    return read;
}

} // namespace

// Opened without waiting (a named pipe with no writer would block the open) and checked on
// the descriptor itself, so that what is read is what was checked.
std::FILE* openRegularFile(const std::string& path, BoundedRead& refusal)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refusal = refused(ReadRefusal::hostError, errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A failed fstat counts as not regular too, with the error left at 0.
        refusal = refused(ReadRefusal::notRegular);
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        // errno is taken before close, which may change it. The descriptor belongs to the stream
        // only once fdopen succeeds, so here it must be closed by hand.
        refusal = refused(ReadRefusal::hostError, errno);
        close(fd);
    }
    return stream;
}

BoundedRead readRestOfStream(std::FILE* stream, std::size_t maxBytes)
{
    BoundedRead read;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Tested before appending, so the content never passes the bound: with maxBytes 5000,
        // chunks of 4096 and 904 bytes fit, while 4096 and 905 refuse the file and drop what was
        // gathered.
        if (read.content.size() + count > maxBytes)
            return refused(ReadRefusal::tooLarge);
        read.content.append(buffer, count);
    }
    // fread gives 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(stream) != 0)
        return refused(ReadRefusal::hostError, errno != 0 ? errno : EIO);
    return read;
}

BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes)
{
    BoundedRead read;
    std::unique_ptr<std::FILE, CloseStream> stream(openRegularFile(path, read));
    if (!stream)
        return read;
    return readRestOfStream(stream.get(), maxBytes);
}

std::string describeRefusal(const BoundedRead& read, std::size_t maxBytes)
{
    switch (read.refusal) {
    case ReadRefusal::none: return "read";
    case ReadRefusal::hostError: return std::strerror(read.error);
    case ReadRefusal::notRegular: return "not a regular file";
    case ReadRefusal::tooLarge: return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    return "unreadable";
}

} // namespace pc
