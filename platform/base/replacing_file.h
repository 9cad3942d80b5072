#pragma once
// A host file written whole or not at all. The new content goes to a temporary file in the
// same folder; commit() flushes it to the disk and renames it over the final name in one
// step. Dropped without a commit (a failure, a stop, a killed process), the old file stays as
// it was; the temporary of a killed run is removed by the next save of the same name, and the
// PC's file names never find it. A device or a pipe is written in place;
// a pipe that no one reads is refused at once.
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

    std::string path_;
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
};

// A temporary of some final name, as ReplacingFile makes them.
bool isReplacingTemporaryName(std::string_view fileName);

// Tests stop a save at a known point: the observer hears "open", "write" (after each write),
// "synced" (the content is on the disk, before the rename) and "renamed", with the file's
// final path.
using ReplacingFileObserver = std::function<void(std::string_view point, const std::string& path)>;
void setReplacingFileObserver(ReplacingFileObserver observer);

} // namespace pc
