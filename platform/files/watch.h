#pragma once
// Who watches the program's files: told the host path of a file as the program opens it for
// reading (before any byte is read, also when it is missing) and after a save of it, or a
// deletion, has reached the disk. A backend that keeps the run as a script notes what the run
// started from; a replay compares. None by default; resetFiles keeps it, as it belongs to the
// host, not to the PC.
#include <functional>
#include <string>

namespace pc {

struct FileWatch {
    std::function<void(const std::string& path)> reading;
    std::function<void(const std::string& path)> written;
};
void setFileWatch(FileWatch watch);

namespace files {
void noteReading(const std::string& path);
void noteWritten(const std::string& path);
} // namespace files

} // namespace pc
