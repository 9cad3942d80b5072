#pragma once
// A host file given new content in place, for when a rename over its name would lose what
// the file is: its owner (a file of another user) or its other names (hard links). The inode
// stays, and with it owner, group, mode and every link.
//
// It is done carefully, so that a kill at any point leaves the old content or a file that
// the next open or save of the name puts right: first a copy of the old content is made
// beside the file and flushed (under a temporary name, renamed to the copy's name once it is
// whole); then the new content is written over the old one and flushed; then the copy is
// removed. A failure on the way writes the old content back from the copy at once; after a
// kill the copy stays, and recoverInterruptedOverwrite() writes it back.
#include <string>

namespace pc::replacing {

// The new content is what `contentFd` holds, read from its start. Throws std::system_error;
// the file then has its old content.
void overwriteInPlace(int contentFd, const std::string& path);

// Puts back the old content that a killed run's write in place kept beside `path`, and
// removes the copy; nothing when there is none. Never throws: what cannot be put back now
// stays for a later try.
void recoverInterruptedOverwrite(const std::string& path) noexcept;

} // namespace pc::replacing
