// The table of numbered files: opening in the four modes, closing, deleting.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/base/bounded_read.h"
#include "platform/base/failure.h"
#include "platform/base/replacing_file.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"
#include "platform/files/turn.h"
#include "platform/files/watch.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using files::OpenFile;

constexpr int highestFileNumber = 255;

struct Files {
    std::map<int, OpenFile> table;
};
Files openFiles;
ArrivalWait arrivalWait;

void checkNotDirectory(const std::string& path, const std::string& dosName)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        throw Failure("Bad file name", dosName);
}

// A regular file opened for reading; a folder, a device or a pipe is no file of the PC's.
std::FILE* openForReading(const std::string& path, const std::string& dosName)
{
    BoundedRead refusal;
    std::FILE* stream = openRegularFile(path, refusal);
    if (stream)
        return stream;
    if (refusal.refusal == ReadRefusal::hostError)
        files::failFromErrno(refusal.error, dosName, false);
    throw Failure("Bad file name", dosName);
}

int errorOf(const std::system_error& error)
{
    return error.code().value();
}

std::unique_ptr<ReplacingFile> startDraft(const OpenFile& file, bool keepContent)
{
    try {
        return std::make_unique<ReplacingFile>(file.path, keepContent);
    } catch (const std::system_error& failure) {
        files::failFromErrno(errorOf(failure), file.dosName, true);
    }
}

// Output starts empty, append from the old content. Binary access reads an existing file in
// place until the first byte is written (so a read-only or full disk still reads it); a
// missing one is created empty.
void openForWriting(OpenFile& file)
{
    std::error_code error;
    file.existed = fs::exists(file.path, error);
    // A binary opening reads what is there: a missing file, which it creates, is read too.
    if (file.mode == FileMode::binary)
        files::noteReading(file.path);
    if (file.mode == FileMode::binary && file.existed) {
        file.readOnly.reset(openForReading(file.path, file.dosName));
        return;
    }
    file.draft = startDraft(file, file.mode == FileMode::append);
    if (file.mode == FileMode::append)
        std::fseek(file.draft->stream(), 0, SEEK_END);
}

// The first byte written to a binary file that was read in place: from here on the new
// content is a copy of the old one, at the same position.
void startBinaryDraft(OpenFile& file)
{
    const long position = std::ftell(file.readOnly.get());
    file.draft = startDraft(file, true);
    std::fseek(file.draft->stream(), position, SEEK_SET);
    file.readOnly.reset();
}

// Whether closing gives the file its new content: not after a failed write, and not for a
// binary file that was only read (an existing file is left untouched; a new one appears,
// empty, as opening made it).
bool keepsNewContent(const OpenFile& file)
{
    if (!file.draft || file.failed)
        return false;
    return file.mode != FileMode::binary || file.changed || !file.existed;
}

void commitDraft(OpenFile& file)
{
    try {
        file.draft->commit();
    } catch (const std::system_error& failure) {
        files::failFromErrno(errorOf(failure), file.dosName, false);
    }
}

} // namespace

namespace files {

const std::string& inputContent(OpenFile& file)
{
    if (!file.readOnly)
        return file.content;
    BoundedRead read = readRestOfStream(file.readOnly.get(), textFileBoundBytes);
    file.readOnly.reset();
    if (read.refusal == ReadRefusal::tooLarge)
        throw Failure("Out of memory", file.dosName);
    if (read.refusal != ReadRefusal::none)
        throw Failure("Permission denied", file.dosName);
    file.content = std::move(read.content);
    return file.content;
}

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

void writeBytes(OpenFile& file, std::string_view bytes)
{
    if (!file.draft)
        startBinaryDraft(file);
    try {
        file.draft->write(bytes);
        file.changed = true;
    } catch (const std::system_error& failure) {
        file.failed = true;
        failFromErrno(errorOf(failure), file.dosName, false);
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
    if (mode == FileMode::input && arrivalWait)
        arrivalWait(dosName);
    file.path = hostPath(dosName, mode != FileMode::input);
    checkNotDirectory(file.path, dosName);
    // A save that was killed while it wrote in place is put right before anyone reads.
    recoverInterruptedSave(file.path);
    if (mode == FileMode::input) {
        files::noteReading(file.path);
        file.readOnly.reset(openForReading(file.path, dosName));
        files::noteFileSeen(file.path);
    } else {
        if (mode != FileMode::binary)
            files::checkUnchangedSinceSeen(file.path, dosName);
        openForWriting(file);
    }
    openFiles.table.emplace(number, std::move(file));
}

void closeFile(int number)
{
    spendNs(cost::serviceCallNs);
    const auto found = openFiles.table.find(number);
    if (found == openFiles.table.end())
        return;
    OpenFile file = std::move(found->second);
    openFiles.table.erase(found);
    if (!keepsNewContent(file))
        return;
    if (file.mode == FileMode::binary) {
        commitDraft(file);
        files::noteWritten(file.path);
        return;
    }
    // Another run's save of the same folder waits for this one to end, and this one finds
    // the file as it left it.
    const FolderTurn turn(file.dosName);
    files::checkUnchangedSinceSeen(file.path, file.dosName);
    commitDraft(file);
    files::noteFileSeen(file.path);
    files::noteWritten(file.path);
}

void closeAllFiles()
{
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
    for (const auto& [number, file] : openFiles.table) {
        if (file.path == path)
            throw Failure("File already open", dosName);
    }
    std::error_code error;
    if (!fs::exists(path, error) || fs::is_directory(path, error))
        throw Failure("File not found", dosName);
    if (std::remove(path.c_str()) != 0)
        files::failFromErrno(errno, dosName, false);
    files::noteWritten(path);
}

void dropAllFiles()
{
    openFiles.table.clear();
}

void setArrivalWait(ArrivalWait wait)
{
    arrivalWait = std::move(wait);
}

void resetFiles()
{
    dropAllFiles();
    files::forgetSeenFiles();
}

} // namespace pc
