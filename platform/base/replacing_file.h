#pragma once
// A host file written whole or not at all. The new content goes to a temporary file in the
// same folder; commit() flushes it to the disk and renames it over the final name in one
// step. Dropped without a commit (a failure, a stop, a killed process), the old file stays as
// it was; the temporary of a killed run is removed by the next save of the same name, and the
// PC's file names never find it. A device or a pipe is written in place;
// a pipe that no one reads is refused at once.
//
// The save keeps the file the user had: a link is written through to the file it names (made
// when it is not there yet), and the link stays; a file with other names (hard links), or one
// whose owner or group this run cannot give a new file, gets its new content in place, with
// a copy of the old content beside it until the new one is on the disk (overwrite.h), so its
// owner, group, mode and names stay. A file whose owner may not write it (mode bits, even for
// the superuser) or that this run may not write is refused with EACCES.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace pc {

class ReplacingFile {
  public:
    // The new content starts empty, or (keepContent) as a copy of the old file's. Throws
    // std::system_error with the host's error.
    ReplacingFile(std::string path, bool keepContent);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    std::FILE* stream() { return stream_; }
    void write(std::string_view bytes); // at the stream's position; std::system_error
    void commit();                      // std::system_error; the old file then stays
    const std::string& path() const { return path_; }

  private:
    void openInPlace();
    void discard();
    int overwriteWithTemporary(); // the errno, or 0
    int renameTemporary();        // the errno, or 0

    std::string path_;
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
    bool overwrite_ = false; // in place, not by a rename
};

// Puts back the old content a killed run's write in place left beside the file at `path`
// (a link: the file it names). Every open of a name calls it first, so that no one reads a
// file half written. Never throws.
void recoverInterruptedSave(const std::string& path) noexcept;

// A temporary or a copy of the old content of some final name, as ReplacingFile makes them.
bool isReplacingTemporaryName(std::string_view fileName);

// Tests stop a save at a known point: the observer hears "open", "write" (after each write),
// "synced" (the content is on the disk, before the rename) and "renamed", with the file's
// final path; a write in place then hears "copied" (the old content's copy is on the disk),
// "overwriting" (after each part of the new content written over the old) and "overwritten"
// (all of it on the disk, before the copy is removed) instead of "renamed".
using ReplacingFileObserver = std::function<void(std::string_view point, const std::string& path)>;
void setReplacingFileObserver(ReplacingFileObserver observer);

} // namespace pc
