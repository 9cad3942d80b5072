#include "platform/base/overwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/base/replacing_leftovers.h"

namespace pc::replacing {
namespace {

// Only the saver reads the copy, whoever may read the file.
constexpr mode_t copyPermissions = 0600;
constexpr std::size_t chunkBytes = 8192;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

int openOrFail(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    return fd;
}

// Writes all of `from` over `to` from its start, cuts `to` to that length and flushes it.
// `point` (when not empty) is told after each chunk written.
void copyOver(int from, int to, const char* point, const std::string& path)
{
    char buffer[chunkBytes];
    off_t offset = 0;
    for (;;) {
        const ssize_t count = pread(from, buffer, sizeof buffer, offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failWith(errno);
        if (count == 0)
            break;
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = pwrite(to, buffer + done, count - done, offset + done);
            if (written == 0 || (written < 0 && errno != EINTR))
                failWith(written == 0 ? EIO : errno);
            done += written > 0 ? written : 0;
        }
        offset += count;
        if (*point != '\0')
            notify(point, path);
    }
    if (ftruncate(to, offset) != 0 || fsync(to) != 0)
        failWith(errno);
}

// The old content beside the file, whole and on the disk before it takes the copy's name.
std::string keepCopyOfOldContent(int target, const std::string& path)
{
    std::string partialPath;
    Descriptor partial(createLeftover(path, Leftover::temporary, copyPermissions, partialPath));
    try {
        copyOver(target, partial.get(), "", path);
        struct stat old {};
        if (fstat(target, &old) != 0)
            failWith(errno);
        const std::string copyPath = nameAsOldCopy(partialPath, path, old.st_ino);
        syncFolder(folderOf(path));
        return copyPath;
    } catch (...) {
        unlink(partialPath.c_str());
        throw;
    }
}

void removeCopy(const std::string& copyPath, const std::string& path)
{
    unlink(copyPath.c_str());
    syncFolder(folderOf(path));
}

// The copy written back over the file; the copy is removed only once that is on the disk.
void writeBack(const std::string& copyPath, int target, const std::string& path)
{
    Descriptor copy(openOrFail(copyPath, O_RDONLY));
    copyOver(copy.get(), target, "", path);
    removeCopy(copyPath, path);
}

} // namespace

void overwriteInPlace(int contentFd, const std::string& path)
{
    Descriptor target(openOrFail(path, O_RDWR));
    const std::string copyPath = keepCopyOfOldContent(target.get(), path);
    notify("copied", path);
    try {
        copyOver(contentFd, target.get(), "overwriting", path);
    } catch (const std::system_error&) {
        try {
            writeBack(copyPath, target.get(), path);
        } catch (const std::system_error&) {
            // The copy stays for the next open of the name.
        }
        throw;
    }
    notify("overwritten", path);
    removeCopy(copyPath, path);
}

void recoverInterruptedOverwrite(const std::string& path) noexcept
{
    for (const std::string& copyPath : abandonedLeftovers(path, Leftover::oldCopy)) {
        const int target = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        struct stat now {};
        if ((target < 0 && errno == ENOENT) ||
            (target >= 0 && fstat(target, &now) == 0 && now.st_ino != inodeOfOldCopy(copyPath))) {
            // The file was deleted or replaced since: the copy is of no file that is there.
            if (target >= 0)
                close(target);
            removeCopy(copyPath, path);
            continue;
        }
        if (target < 0)
            continue;
        try {
            writeBack(copyPath, target, path);
        } catch (const std::system_error&) {
            // Tried again at the next open.
        }
        close(target);
    }
}

} // namespace pc::replacing
