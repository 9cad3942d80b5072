// The table of numbered files: opening in the four modes, closing, deleting.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/clock.h"
#include "platform/costs.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/files_internal.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using files::OpenFile;

// Numbers run from 1 to this one: openFile refuses 0 and 256.
constexpr int highestFileNumber = 255;

struct Files {
    std::map<int, OpenFile> table;
};
Files openFiles;

// A path that is missing or cannot be examined passes here; the opening that follows reports its
// own failure.
void checkNotDirectory(const std::string& path, const std::string& dosName)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        throw Failure("Bad file name", dosName);
}

std::string readWhole(const std::string& path, const std::string& dosName)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        files::failFromErrno(errno, dosName, false);
    std::string content;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        content.append(buffer, count);
    // fread gives 0 both at the end and on an error, so only ferror tells them apart, and it must
    // be asked before fclose ends the stream.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
        throw Failure("Permission denied", dosName);
    return content;
}

std::FILE* openHandle(const std::string& path, FileMode mode, const std::string& dosName)
{
    std::FILE* handle = nullptr;
    if (mode == FileMode::output)
        handle = std::fopen(path.c_str(), "wb");
    else if (mode == FileMode::append)
        handle = std::fopen(path.c_str(), "ab");
    else {
        // "r+b" keeps the content but creates nothing. "w+b" creates but would empty an existing
        // file, so it is tried only when the file is missing.
        handle = std::fopen(path.c_str(), "r+b");
        if (!handle && errno == ENOENT)
            handle = std::fopen(path.c_str(), "w+b");
        else if (!handle && errno == EACCES)
            handle = std::fopen(path.c_str(), "rb"); // read-only: reading still works
    }
    if (!handle)
        files::failFromErrno(errno, dosName, true);
    return handle;
}

} // namespace

namespace files {

// The reference points into the map: opening or closing other numbers leaves it valid, closing
// this one does not.
OpenFile& openedFile(int number, std::initializer_list<FileMode> modes)
{
    const auto found = openFiles.table.find(number);
    if (found == openFiles.table.end())
        throw Failure("Bad file number");
    for (FileMode mode : modes) {
        if (found->second.mode == mode)
            return found->second;
    }
    throw Failure("Bad file mode");
}

// Flushes after each write, so that a failure the host reports at the flush surfaces at the write
// that met it, not at closing.
void writeBytes(OpenFile& file, std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.handle) != bytes.size() ||
        std::fflush(file.handle) != 0) {
        // Saved first, as later library calls may change errno.
        const int error = errno;
        std::clearerr(file.handle);
        failFromErrno(error == ENOENT ? ENOSPC : error, file.dosName, false);
    }
}

} // namespace files

void openFile(const std::string& dosName, FileMode mode, int number)
{
    spendNs(cost::serviceCallNs);
    if (number < 1 || number > highestFileNumber)
        throw Failure("Bad file number", dosName);
    if (fileIsOpen(number))
        throw Failure("File already open", dosName);
    OpenFile file;
    file.mode = mode;
    file.dosName = dosName;
    file.path = hostPath(dosName, mode != FileMode::input);
    checkNotDirectory(file.path, dosName);
    if (mode == FileMode::input)
        file.content = readWhole(file.path, dosName);
    else
        file.handle = openHandle(file.path, mode, dosName);
    // Entered last: when a check or the opening throws, the number stays free.
    openFiles.table.emplace(number, std::move(file));
}

// Closing a number that is not open does nothing, though the call still costs its time.
void closeFile(int number)
{
    spendNs(cost::serviceCallNs);
    const auto found = openFiles.table.find(number);
    if (found == openFiles.table.end())
        return;
    if (found->second.handle)
        std::fclose(found->second.handle);
    openFiles.table.erase(found);
}

void closeAllFiles()
{
    // closeFile erases the entry it closes, so the loop takes the first one anew each time instead
    // of keeping an iterator.
    while (!openFiles.table.empty())
        closeFile(openFiles.table.begin()->first);
}

bool fileIsOpen(int number)
{
    return openFiles.table.count(number) != 0;
}

void deleteFile(const std::string& dosName)
{
    spendNs(cost::serviceCallNs);
    const std::string path = hostPath(dosName, false);
    // Compares host paths under each open number, whatever the mode, so a file being read cannot
    // be deleted either.
    for (const auto& [number, file] : openFiles.table) {
        if (file.path == path)
            throw Failure("File already open", dosName);
    }
    std::error_code error;
    if (!fs::exists(path, error) || fs::is_directory(path, error))
        throw Failure("File not found", dosName);
    if (std::remove(path.c_str()) != 0)
        files::failFromErrno(errno, dosName, false);
}

// Closes the handles itself instead of through closeFile, so it spends no virtual time.
void resetFiles()
{
    for (auto& [number, file] : openFiles.table) {
        if (file.handle)
            std::fclose(file.handle);
    }
    openFiles = Files{};
}

} // namespace pc
