// A folder's turn is an exclusive flock on the folder itself: nothing is left beside the
// files, and the lock goes with the descriptor, which the host closes when the run ends.
#include "platform/files/turn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "platform/files/files.h"

namespace pc {
namespace {

FolderTurnObserver& observer()
{
    static FolderTurnObserver current;
    return current;
}

std::string folderHolding(const std::string& dosName)
{
    const std::filesystem::path parent =
        std::filesystem::path(hostPath(dosName, true)).parent_path();
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(parent.empty() ? "." : parent, error);
    return error ? (parent.empty() ? std::string(".") : parent.string()) : folder.string();
}

// The folders whose turn this run holds, and how many turns it has taken at each: a turn
// inside another of the same folder (a save while the run holds the folder's turn) holds it
// already, and would wait for itself if it asked the host again.
std::map<std::string, int>& turnsHeld()
{
    static std::map<std::string, int> held;
    return held;
}

bool lockAt(int fd, int how)
{
    int result = 0;
    do
        result = flock(fd, how);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

void setFolderTurnObserver(FolderTurnObserver newObserver)
{
    observer() = std::move(newObserver);
}

FolderTurn::FolderTurn(const std::string& dosName) : folder_(folderHolding(dosName))
{
    if (turnsHeld()[folder_]++ > 0)
        return;
    folderFd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return;
    if (lockAt(folderFd_, LOCK_EX | LOCK_NB))
        return;
    if (errno == EWOULDBLOCK) {
        if (observer())
            observer()("waiting");
        if (lockAt(folderFd_, LOCK_EX))
            return;
    }
    close(folderFd_);
    folderFd_ = -1;
}

FolderTurn::~FolderTurn()
{
    if (--turnsHeld()[folder_] == 0)
        turnsHeld().erase(folder_);
    if (folderFd_ >= 0)
        close(folderFd_);
}

} // namespace pc
