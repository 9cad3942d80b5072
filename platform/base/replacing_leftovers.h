#pragma once
// What a save leaves beside a file while it runs, and what the parts of a save share. Two
// kinds, both hidden host files and no file of the PC's: the temporary that takes the new
// content (".NAME.~PID-SERIAL.tmp") and the copy of the old content that a write in place
// keeps until the new content is on the disk (".NAME.~PID-INODE.old"). PID is the run that
// made it, so that a later run can tell what a killed one left.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::replacing {

enum class Leftover { temporary, oldCopy };

// A name of either kind, of any final name and any run.
bool isLeftoverName(std::string_view fileName);

// Creates a new, empty leftover of `finalPath` with these permissions; returns its open
// descriptor (read and write) and sets `leftoverPath`. Throws std::system_error.
int createLeftover(const std::string& finalPath, Leftover kind, mode_t permissions,
                   std::string& leftoverPath);

// Gives the whole file at `from` the name of the copy of the old content of `finalPath`,
// whose inode it names in place of a serial: a copy is only ever written back to the file it
// was made of. In one step, never over another file; returns the name. std::system_error.
std::string nameAsOldCopy(const std::string& from, const std::string& finalPath, ino_t inode);
ino_t inodeOfOldCopy(const std::string& copyPath);

// The leftovers of this kind of `finalPath` whose run is no longer alive.
std::vector<std::string> abandonedLeftovers(const std::string& finalPath, Leftover kind);

std::string folderOf(const std::string& path);
void syncFolder(const std::string& folder);
[[noreturn]] void failWith(int error);

// The test observer of setReplacingFileObserver, told that a save reached `point`.
using PointObserver = std::function<void(std::string_view point, const std::string& path)>;
void setPointObserver(PointObserver observer);
void notify(std::string_view point, const std::string& path);

} // namespace pc::replacing
