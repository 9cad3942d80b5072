#include "platform/base/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporaryMark = ".~";
constexpr std::string_view temporaryEnd = ".tmp";

ReplacingFileObserver& observer()
{
    static ReplacingFileObserver current;
    return current;
}

void notify(std::string_view point, const std::string& path)
{
    if (observer())
        observer()(point, path);
}

[[noreturn]] void failWith(int error)
{
    throw std::system_error(error, std::generic_category());
}

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A link is written through: the file it names is replaced, the link stays.
std::string finalPathOf(const std::string& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string processIdOf(std::string_view temporaryName)
{
    const std::size_t mark = temporaryName.rfind(temporaryMark);
    const std::size_t dash = temporaryName.find('-', mark);
    if (mark == std::string_view::npos || dash == std::string_view::npos)
        return {};
    return std::string(
        temporaryName.substr(mark + temporaryMark.size(), dash - mark - temporaryMark.size()));
}

// Temporaries of this name left by runs that were killed before they could remove them.
void removeAbandonedTemporaries(const std::string& folder, const std::string& name)
{
    std::error_code error;
    const std::string prefix = "." + name + std::string(temporaryMark);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string entryName = entry.path().filename().string();
        if (entryName.rfind(prefix, 0) != 0 || !isReplacingTemporaryName(entryName))
            continue;
        const std::string id = processIdOf(entryName);
        long owner = 0;
        if (std::from_chars(id.data(), id.data() + id.size(), owner).ec != std::errc() ||
            owner <= 0 || owner > std::numeric_limits<pid_t>::max())
            continue;
        if (owner != getpid() && kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

int createTemporary(const std::string& finalPath, std::string& temporaryPath)
{
    static unsigned serial = 0;
    const fs::path final(finalPath);
    struct stat old {};
    const bool replacing = stat(finalPath.c_str(), &old) == 0;
    // A new file gets what the process's umask allows, an old one keeps its permissions.
    const mode_t permissions = replacing ? (old.st_mode & 07777) : 0666;
    for (;;) {
        temporaryPath =
            (final.parent_path() / ("." + final.filename().string() + std::string(temporaryMark) +
                                    std::to_string(getpid()) + "-" + std::to_string(++serial) +
                                    std::string(temporaryEnd)))
                .string();
        const int fd =
            open(temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            failWith(errno);
        if (replacing)
            fchmod(fd, permissions);
        return fd;
    }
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

void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool isReplacingTemporaryName(std::string_view fileName)
{
    const std::size_t mark = fileName.rfind(temporaryMark);
    if (fileName.size() < 2 || fileName[0] != '.' || mark == std::string_view::npos || mark == 0 ||
        !fileName.ends_with(temporaryEnd))
        return false;
    const std::string_view serial =
        fileName.substr(mark + temporaryMark.size(),
                        fileName.size() - mark - temporaryMark.size() - temporaryEnd.size());
    const std::size_t dash = serial.find('-');
    return dash != std::string_view::npos && dash > 0 && dash + 1 < serial.size() &&
           serial.find_first_not_of("0123456789-") == std::string_view::npos &&
           serial.find('-', dash + 1) == std::string_view::npos;
}

void setReplacingFileObserver(ReplacingFileObserver newObserver)
{
    observer() = std::move(newObserver);
}

ReplacingFile::ReplacingFile(std::string path, bool keepContent) : path_(finalPathOf(path))
{
    struct stat old {};
    if (stat(path_.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
        // A device or a pipe is written as it is: there is nothing to replace.
        openInPlace();
        notify("open", path_);
        return;
    }
    removeAbandonedTemporaries(folderOf(path_), fs::path(path_).filename().string());
    const int fd = createTemporary(path_, tempPath_);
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
    int error = 0;
    if (tempPath_.empty()) {
        error = std::fclose(stream_) != 0 ? errno : 0;
        stream_ = nullptr;
        if (error != 0)
            failWith(error);
        return;
    }
    if (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0)
        error = errno;
    notify("synced", path_);
    if (std::fclose(stream_) != 0 && error == 0)
        error = errno;
    stream_ = nullptr;
    if (error == 0 && std::rename(tempPath_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        failWith(error);
    }
    tempPath_.clear();
    notify("renamed", path_);
    syncFolder(folderOf(path_));
}

} // namespace pc
