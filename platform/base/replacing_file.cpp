// A save goes to a temporary beside the file. Most saves end with a rename of the temporary
// over the name; a save that a rename would make lose what the file is (its owner, its other
// names) writes the new content in place instead, carefully (overwrite.h). A file whose owner
// may not write it is refused.
#include "platform/base/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/base/overwrite.h"
#include "platform/base/replacing_leftovers.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using replacing::failWith;
using replacing::notify;

// As the host follows links in a path.
constexpr int linkHopsAtMost = 40;

// A link is written through: the file it names gets the content, whether it is there yet or
// not, and the link stays.
std::string finalPathOf(const std::string& path)
{
    fs::path current = path;
    for (int hop = 0; hop < linkHopsAtMost; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(current, error))
            return current.string();
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            failWith(error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    failWith(ELOOP);
}

// A file whose owner has no right to write it is kept from every save, one by the superuser
// too; any other file as the host's rights say.
void refuseProtected(const std::string& path, const struct stat& old)
{
    if ((old.st_mode & S_IWUSR) == 0)
        failWith(EACCES);
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        failWith(errno);
}

void removeAbandonedTemporaries(const std::string& finalPath)
{
    for (const std::string& path :
         replacing::abandonedLeftovers(finalPath, replacing::Leftover::temporary))
        unlink(path.c_str());
}

// A new file gets what the process's umask allows, an old one keeps its permissions.
int createTemporary(const std::string& finalPath, const struct stat* old, std::string& path)
{
    const mode_t permissions = old ? (old->st_mode & 07777) : 0666;
    const int fd =
        replacing::createLeftover(finalPath, replacing::Leftover::temporary, permissions, path);
    if (old)
        fchmod(fd, permissions);
    return fd;
}

// The temporary given the old file's owner and group; false when the host does not let this
// run give them. The permissions go on again after, as a change of owner may clear some.
bool takeOwnerOf(int fd, const struct stat& old)
{
    struct stat made {};
    if (fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return true;
    const uid_t owner = made.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t group = made.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (fchown(fd, owner, group) != 0)
        return false;
    fchmod(fd, old.st_mode & 07777);
    return true;
}

void copyContent(const std::string& from, std::FILE* to)
{
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        if (errno == ENOENT)
            return;
        failWith(errno);
    }
    char buffer[8192];
    std::size_t count = 0;
    int error = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, count, to) != count) {
            error = errno;
            break;
        }
    }
    if (error == 0 && std::ferror(in))
        error = EIO;
    std::fclose(in);
    if (error != 0 || std::fflush(to) != 0)
        failWith(error != 0 ? error : errno);
    std::rewind(to);
}

} // namespace

bool isReplacingTemporaryName(std::string_view fileName)
{
    return replacing::isLeftoverName(fileName);
}

void setReplacingFileObserver(ReplacingFileObserver observer)
{
    replacing::setPointObserver(std::move(observer));
}

void recoverInterruptedSave(const std::string& path) noexcept
{
    try {
        replacing::recoverInterruptedOverwrite(finalPathOf(path));
    } catch (const std::system_error&) {
        // A link that leads nowhere has nothing to recover.
    }
}

ReplacingFile::ReplacingFile(std::string path, bool keepContent) : path_(finalPathOf(path))
{
    replacing::recoverInterruptedOverwrite(path_);
    struct stat old {};
    const bool replacing = stat(path_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        // A device or a pipe is written as it is: there is nothing to replace.
        openInPlace();
        notify("open", path_);
        return;
    }
    if (replacing)
        refuseProtected(path_, old);
    removeAbandonedTemporaries(path_);
    const int fd = createTemporary(path_, replacing ? &old : nullptr, tempPath_);
    overwrite_ = replacing && (old.st_nlink > 1 || !takeOwnerOf(fd, old));
    if (overwrite_)
        fchmod(fd, S_IRUSR | S_IWUSR); // the content of another's file, seen by no one else
    stream_ = fdopen(fd, "w+b");
    if (!stream_) {
        const int error = errno;
        close(fd);
        discard();
        failWith(error);
    }
    try {
        if (keepContent)
            copyContent(path_, stream_);
    } catch (...) {
        discard();
        throw;
    }
    notify("open", path_);
}

// Opened without waiting: a named pipe that no one reads is refused (ENXIO) instead of
// holding the program for ever; once open, writes wait as usual. Only appending comes here
// with the old content kept, and a device or a pipe has none to keep: both only write.
void ReplacingFile::openInPlace()
{
    const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        const int error = errno;
        close(fd);
        failWith(error);
    }
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

void ReplacingFile::discard()
{
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
    if (!tempPath_.empty())
        unlink(tempPath_.c_str());
    tempPath_.clear();
}

void ReplacingFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() ||
        std::fflush(stream_) != 0) {
        const int error = errno;
        std::clearerr(stream_);
        failWith(error == 0 ? EIO : error);
    }
    notify("write", path_);
}

void ReplacingFile::commit()
{
    if (tempPath_.empty()) {
        const int error = std::fclose(stream_) != 0 ? errno : 0;
        stream_ = nullptr;
        if (error != 0)
            failWith(error);
        return;
    }
    int error = 0;
    if (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0)
        error = errno;
    notify("synced", path_);
    if (error == 0 && overwrite_)
        error = overwriteWithTemporary();
    if (error == 0 && !overwrite_)
        error = renameTemporary();
    if (error != 0) {
        discard();
        failWith(error);
    }
}

// The temporary read back over the file in place; it is removed afterwards.
int ReplacingFile::overwriteWithTemporary()
{
    try {
        replacing::overwriteInPlace(fileno(stream_), path_);
    } catch (const std::system_error& failure) {
        return failure.code().value();
    }
    discard();
    return 0;
}

int ReplacingFile::renameTemporary()
{
    int error = std::fclose(stream_) != 0 ? errno : 0;
    stream_ = nullptr;
    if (error == 0 && std::rename(tempPath_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error != 0)
        return error;
    tempPath_.clear();
    notify("renamed", path_);
    replacing::syncFolder(replacing::folderOf(path_));
    return 0;
}

} // namespace pc
