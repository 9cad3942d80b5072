// DOS names on the host: backslash and slash both separate components, an existing entry
// is found whatever its case, and a new file gets its last component in upper case.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/base/ascii_case.h"
#include "platform/base/failure.h"
#include "platform/base/replacing_file.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

bool isBadNameChar(unsigned char c)
{
    return c < 0x20 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

std::vector<std::string> splitComponents(const std::string& name)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// The entry of `dir` called `name`: the exact name if it exists, else the first (in name
// order) that differs only in case; empty when there is none.
std::string findEntry(const fs::path& dir, const std::string& name)
{
    std::error_code error;
    if (name == "." || name == ".." || fs::exists(dir / name, error))
        return name;
    std::vector<std::string> matches;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::string entryName = entry.path().filename().string();
        if (sameIgnoringCase(entryName, name) && !isReplacingTemporaryName(entryName))
            matches.push_back(entryName);
    }
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

void checkName(const std::string& dosName)
{
    if (dosName.empty() || dosName.back() == '\\' || dosName.back() == '/')
        throw Failure("Bad file name", dosName);
    for (unsigned char c : dosName) {
        if (isBadNameChar(c))
            throw Failure("Bad file name", dosName);
    }
    // The temporary of an unfinished save is no file of the PC's.
    const std::size_t lastSeparator = dosName.find_last_of("\\/");
    const std::size_t lastStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    if (isReplacingTemporaryName(std::string_view(dosName).substr(lastStart)))
        throw Failure("Bad file name", dosName);
}

// A DOS name needs a base name before its extension: ".BAS" is no name (and on the host it
// would be a hidden file).
bool lacksBaseName(const std::string& component)
{
    return component.size() > 1 && component[0] == '.' && component != "..";
}

} // namespace

std::string hostPath(const std::string& dosName, bool forCreate)
{
    checkName(dosName);
    std::string rest = dosName;
    // A drive letter names the one disk there is.
    if (rest.size() >= 2 && rest[1] == ':')
        rest.erase(0, 2);
    const bool fromRoot = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    const std::vector<std::string> parts = splitComponents(rest);
    if (parts.empty() || lacksBaseName(parts.back()))
        throw Failure("Bad file name", dosName);
    fs::path path = fromRoot ? fs::path("/") : fs::path();
    const fs::path base = fromRoot ? path : fs::path(".");
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string found = findEntry(path.empty() ? base : path, parts[i]);
        std::error_code error;
        if (found.empty() || !fs::is_directory(path / found, error))
            throw Failure("Path not found", dosName);
        path /= found;
    }
    const std::string found = findEntry(path.empty() ? base : path, parts.back());
    if (!found.empty())
        return (path / found).string();
    return (path / (forCreate ? upperCase(parts.back()) : parts.back())).string();
}

namespace files {

void failFromErrno(int error, const std::string& dosName, bool missingIsPath)
{
    switch (error) {
    case ENOENT: throw Failure(missingIsPath ? "Path not found" : "File not found", dosName);
    case ENOTDIR: throw Failure("Path not found", dosName);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBADF: throw Failure("Permission denied", dosName);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: throw Failure("Disk full", dosName);
    default: throw Failure("Bad file name", dosName);
    }
}

} // namespace files
} // namespace pc
