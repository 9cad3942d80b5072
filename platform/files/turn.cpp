// A folder's turn is an exclusive flock on the folder itself: nothing is left beside the
// files, and the lock goes with the descriptor, which the host closes when the run ends.
#include "platform/files/turn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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
    return parent.empty() ? std::string(".") : parent.string();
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

FolderTurn::FolderTurn(const std::string& dosName)
{
    folderFd_ = open(folderHolding(dosName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    if (folderFd_ >= 0)
        close(folderFd_);
}

} // namespace pc
