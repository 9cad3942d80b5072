/*
 * Names, makes and finds the files a save leaves beside its target: temporaries and copies of old
 * content. A name such as .a.txt.~1234-5.tmp carries the final name, the process that made it and
 * a serial, so a later run can tell from the name alone whose file it is and whether that process
 * is gone. Old copies carry the target's inode as their serial, which recovery reads back. The
 * observer is shared by the whole process, and host errors are thrown by failWith as
 * std::system_error.
 */
#include "platform/base/replacing_leftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view leftoverMark = ".~";
constexpr std::string_view temporaryEnd = ".tmp";
constexpr std::string_view oldCopyEnd = ".old";

replacing::PointObserver& observer()
{
    // Made on the first call, so it exists whenever an observer is set or told.
    static replacing::PointObserver current;
    return current;
}

std::string_view endOf(replacing::Leftover kind)
{
    return kind == replacing::Leftover::temporary ? temporaryEnd : oldCopyEnd;
}

std::string_view leftoverEndOf(std::string_view fileName)
{
    for (std::string_view end : {temporaryEnd, oldCopyEnd}) {
        if (fileName.ends_with(end))
            return end;
    }
    return {};
}

// The PID-SERIAL between the mark and the end.
std::string_view runAndSerialOf(std::string_view fileName)
{
    // The last mark counts, as the final name may hold one itself: .a.~b.~1234-5.tmp gives 1234-5.
    // The result is a view into fileName.
    const std::size_t mark = fileName.rfind(leftoverMark);
    const std::string_view end = leftoverEndOf(fileName);
    if (mark == std::string_view::npos || end.empty() ||
        mark + leftoverMark.size() + end.size() > fileName.size())
        return {};
    const std::size_t start = mark + leftoverMark.size();
    return fileName.substr(start, fileName.size() - start - end.size());
}

bool runIsGone(std::string_view fileName)
{
    const std::string_view runAndSerial = runAndSerialOf(fileName);
    const std::string_view id = runAndSerial.substr(0, runAndSerial.find('-'));
    long run = 0;
    // Zero and negative numbers must not reach kill, which takes them for process groups. An id
    // that does not parse or fit counts as not gone, so its file is left alone.
    if (std::from_chars(id.data(), id.data() + id.size(), run).ec != std::errc() || run <= 0 ||
        run > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 is not delivered; it just asks whether the process exists. ESRCH alone proves it
    // gone, as EPERM means it is there under another user.
    return run != getpid() && kill(static_cast<pid_t>(run), 0) != 0 && errno == ESRCH;
}

} // namespace

namespace replacing {

bool isLeftoverName(std::string_view fileName)
{
    const std::size_t mark = fileName.rfind(leftoverMark);
    if (fileName.size() < 2 || fileName[0] != '.' || mark == std::string_view::npos || mark == 0)
        return false;
    const std::string_view serial = runAndSerialOf(fileName);
    const std::size_t dash = serial.find('-');
    // Exactly one dash with digits on both sides: 1234-5 passes, while 1234-, -5 and 1-2-3 do not.
    return dash != std::string_view::npos && dash > 0 && dash + 1 < serial.size() &&
           serial.find_first_not_of("0123456789-") == std::string_view::npos &&
           serial.find('-', dash + 1) == std::string_view::npos;
}

void setPointObserver(PointObserver newObserver)
{
    observer() = std::move(newObserver);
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
    // A bare file name has no parent path; its folder is the current one.
    return parent.empty() ? std::string(".") : parent.string();
}

// Flushes the folder itself, so that a name just made, renamed or removed in it lasts through a
// crash of the host. Errors are not reported to the caller.
void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

namespace {

std::string leftoverPathOf(const std::string& finalPath, Leftover kind, const std::string& serial)
{
    const fs::path final(finalPath);
    const std::string name = "." + final.filename().string() + std::string(leftoverMark) +
                             std::to_string(getpid()) + "-" + serial + std::string(endOf(kind));
    return (final.parent_path() / name).string();
}

} // namespace

int createLeftover(const std::string& finalPath, Leftover kind, mode_t permissions,
                   std::string& leftoverPath)
{
    // The serial runs on through the whole process, whatever the kind or final name. O_EXCL still
    // catches a file left by an earlier process with the same id, and the loop then tries the next
    // number.
    static unsigned serial = 0;
    for (;;) {
        leftoverPath = leftoverPathOf(finalPath, kind, std::to_string(++serial));
        const int fd =
            open(leftoverPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0)
            return fd;
        // Any other error would come back with each new name, so it ends the loop.
        if (errno != EEXIST)
            failWith(errno);
    }
}

// A second name made and the first removed: the copy has its name whole or not at all, and
// an older copy of this run with that name is never lost. Where the disk knows no links, a
// rename to the name when it is free.
std::string nameAsOldCopy(const std::string& from, const std::string& finalPath, ino_t inode)
{
    // The inode stands where the serial does: inode 77 kept by process 1234 for a.txt gives
    // .a.txt.~1234-77.old.
    const std::string to = leftoverPathOf(finalPath, Leftover::oldCopy, std::to_string(inode));
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return to;
    }
    struct stat taken {};
    // errno is tested before lstat can change it. A taken name has to fail here, because rename
    // would silently replace the older copy.
    if (errno == EEXIST || lstat(to.c_str(), &taken) == 0)
        failWith(EEXIST);
    if (std::rename(from.c_str(), to.c_str()) != 0)
        failWith(errno);
    return to;
}

ino_t inodeOfOldCopy(const std::string& copyPath)
{
    // Kept as a local string because the views below point into it.
    const std::string name = fs::path(copyPath).filename().string();
    const std::string_view runAndSerial = runAndSerialOf(name);
    const std::string_view serial = runAndSerial.substr(runAndSerial.find('-') + 1);
    ino_t inode = 0;
    // Digits that do not parse leave the inode at 0.
    std::from_chars(serial.data(), serial.data() + serial.size(), inode);
    return inode;
}

std::vector<std::string> abandonedLeftovers(const std::string& finalPath, Leftover kind)
{
    std::vector<std::string> found;
    std::error_code error;
    const std::string prefix =
        "." + fs::path(finalPath).filename().string() + std::string(leftoverMark);
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folderOf(finalPath), error)) {
        const std::string name = entry.path().filename().string();
        // Callers delete or write back what is listed, so the files of a process still running,
        // this one included, must stay out.
        if (name.rfind(prefix, 0) == 0 && isLeftoverName(name) &&
            leftoverEndOf(name) == endOf(kind) && runIsGone(name))
            found.push_back(entry.path().string());
    }
    return found;
}

} // namespace replacing
} // namespace pc
