/*
 * Mounts a tmpfs over a folder, created if need be, for the object's life; a refused mount is kept
 * as text, not thrown.
 */
#include "tests/harness/tmpfs.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace harness {

TmpfsMount::TmpfsMount(std::string path, const std::string& options) : path_(std::move(path))
{
    std::filesystem::create_directories(path_);
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0)
        mounted_ = true;
    else
        reason_ = std::strerror(errno);
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH unhooks the mount even while files in it are open.
    if (mounted_)
        umount2(path_.c_str(), MNT_DETACH);
}

bool TmpfsMount::makeReadOnly() const
{
    return mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace harness
