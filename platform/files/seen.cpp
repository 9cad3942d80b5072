// What this run last saw of each file it read or saved, so that a save notices when another
// program (another run in the same folder, say) has written the file since: the save is
// refused, and the other program's content stays, instead of being lost without a word.
#include <sys/stat.h>

#include <map>
#include <optional>

#include "platform/base/failure.h"
#include "platform/files/internal.h"

namespace pc::files {
namespace {

// Another program's save replaces the file (another inode) or writes it in place (another
// size or modification time).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t sizeBytes = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::map<std::string, FileIdentity> seenFiles;

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                        status.st_mtim.tv_nsec};
}

} // namespace

void noteFileSeen(const std::string& path)
{
    if (const std::optional<FileIdentity> identity = identityOf(path))
        seenFiles[path] = *identity;
    else
        seenFiles.erase(path);
}

void checkUnchangedSinceSeen(const std::string& path, const std::string& dosName)
{
    const auto seen = seenFiles.find(path);
    if (seen == seenFiles.end())
        return;
    const std::optional<FileIdentity> now = identityOf(path);
    if (now && *now != seen->second)
        throw Failure("File changed on disk", dosName);
}

void forgetSeenFiles()
{
    seenFiles.clear();
}

} // namespace pc::files
