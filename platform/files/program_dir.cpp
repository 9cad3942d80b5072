/*
 * Fills a directory with a program's files and finds where the running program lives. For each
 * name the layout goes from cheapest to costliest: an entry that already leads to the installed
 * file is left alone, then a symbolic link is tried, and a copy is made only where links are
 * refused and the contents differ. Links and copies both take shape under a ".partial" name beside
 * the target, and a rename puts them in place.
 */
#include "platform/files/program_dir.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/base/failure.h"
#include "platform/files/internal.h"

namespace fs = std::filesystem;

namespace pc {
namespace {

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameFileContents(const fs::path& a, const fs::path& b)
{
    // Comparing sizes first spares reading both files when they differ. A missing file has no
    // size, so it counts as different and gets copied.
    std::error_code error;
    const auto sizeA = fs::file_size(a, error);
    if (error)
        return false;
    const auto sizeB = fs::file_size(b, error);
    if (error || sizeA != sizeB)
        return false;
    return contentsOf(a) == contentsOf(b);
}

void copyIntoPlace(const fs::path& from, const fs::path& to)
{
    const fs::path partial = to.string() + ".partial";
    std::error_code error;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(partial, to, error);
    if (error) {
        // The cleanup has its own error code, so that the failure reported below is still the one
        // that stopped the copy.
        std::error_code ignored;
        fs::remove(partial, ignored);
        files::failFromErrno(error.value(), to.string(), false);
    }
}

// A link to the installed file, made beside the name and renamed over it, so that the name
// holds the old file or the link, never nothing. False where the file system takes no links
// (a FAT stick); a failure to replace the name is thrown.
bool linkIntoPlace(const fs::path& installed, const fs::path& placed)
{
    const fs::path partial = placed.string() + ".partial";
    std::error_code error;
    // A leftover from an interrupted layout would make the link creation fail, since that never
    // overwrites an existing name.
    fs::remove(partial, error);
    fs::create_symlink(installed, partial, error);
    if (error == std::errc::operation_not_permitted || error == std::errc::not_supported)
        return false;
    if (!error)
        fs::rename(partial, placed, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        files::failFromErrno(error.value(), placed.string(), false);
    }
    return true;
}

} // namespace

void layOutProgramDirectory(const fs::path& directory, const fs::path& installedDir,
                            const std::vector<std::string>& fileNames)
{
    std::error_code error;
    fs::create_directories(directory, error);
    if (error || !fs::is_directory(directory))
        throw Failure("Path not found", directory.string());
    for (const std::string& name : fileNames) {
        const fs::path installed = installedDir / name;
        const fs::path placed = directory / name;
        // This follows links, so a link made by an earlier start counts as the installed file
        // itself. A missing entry is not equivalent and goes on to be made.
        if (fs::equivalent(installed, placed, error))
            continue;
        if (!fs::is_regular_file(installed))
            throw Failure("File not found", installed.string());
        if (!linkIntoPlace(installed, placed) && !sameFileContents(installed, placed))
            copyIntoPlace(installed, placed);
    }
}

fs::path runningProgramDirectory()
{
    std::error_code error;
    const fs::path self = fs::canonical("/proc/self/exe", error);
    // Where the link under /proc cannot be resolved, the current directory stands in.
    return error ? fs::current_path(error) : self.parent_path();
}

std::string absoluteFromHere(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace pc
