#pragma once
// The program directory: where a program runs, as a DOS user would have installed it. The
// installed commands (tx30, drawlet3) give --dir with the user's own directory, which is laid
// out with links to the installed program files on first start.
#include <filesystem>
#include <string>
#include <vector>

namespace pc {

// Creates `directory` when missing and gives it each of `fileNames` from `installedDir` that
// is not there as that installed file: a missing, changed or other file, or a link elsewhere,
// becomes a symbolic link to the installed one (a copy where the file system takes no links),
// each made under a temporary name and renamed into place, so an interrupted layout never
// leaves half a program. `installedDir` should be absolute: the links name it. Throws
// Failure naming the file or directory that could not be made.
void layOutProgramDirectory(const std::filesystem::path& directory,
                            const std::filesystem::path& installedDir,
                            const std::vector<std::string>& fileNames);

// The directory that holds the running executable, links resolved.
std::filesystem::path runningProgramDirectory();

// `path` taken from the current directory, so that it still names the same file after a
// change of directory; the empty path stays empty.
std::string absoluteFromHere(const std::string& path);

} // namespace pc
