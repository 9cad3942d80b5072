/*
 * Writes a file through the system's own calls and keeps count of the bytes up to the last whole
 * block. After a failed write the file is cut back to that count and closed, so later appends
 * return false at once and close() reports the stored error.
 */
#include "platform/backend/record/gif_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/backend/record/gif.h"
#include "platform/base/failure.h"

namespace pc {

GifFile::GifFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw Failure("Cannot write file", path + ": " + std::strerror(errno));
}

GifFile::~GifFile()
{
    close();
}

bool GifFile::writeAll(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write that takes no bytes sets no errno, so it is reported as a full disk; leaving the
        // loop here also keeps it from spinning.
        if (wrote <= 0) {
            error_ = std::strerror(wrote < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The block that failed goes; the trailer after the last whole one.
void GifFile::endAfterFailure()
{
    // Cutting the file leaves the write position past its new end, so without the seek the trailer
    // would land after a gap of zeros. A file with no whole block stays empty.
    if (::ftruncate(fd_, static_cast<off_t>(wholeBytes_)) == 0 &&
        ::lseek(fd_, static_cast<off_t>(wholeBytes_), SEEK_SET) >= 0 && wholeBytes_ > 0) {
        const char trailer = gifTrailer;
        [[maybe_unused]] const ssize_t wrote = ::write(fd_, &trailer, 1);
    }
    ::close(fd_);
    fd_ = -1;
}

bool GifFile::append(const std::string& bytes)
{
    if (fd_ < 0)
        return false;
    // A file whose last name is gone (its folder removed) would take the rest of the
    // recording where nobody can ever read it.
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && status.st_nlink == 0) {
        error_ = "the file was removed";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    if (!writeAll(bytes)) {
        endAfterFailure();
        return false;
    }
    wholeBytes_ += static_cast<long long>(bytes.size());
    return true;
}

bool GifFile::close()
{
    if (fd_ < 0)
        return error_.empty();
    const bool ended = writeAll(std::string(1, gifTrailer));
    if (!ended)
        endAfterFailure();
    else if (::close(fd_) != 0 && error_.empty())
        error_ = std::strerror(errno);
    fd_ = -1;
    return ended && error_.empty();
}

} // namespace pc
