#pragma once
// Reading a whole host file with a bound: only a regular file is read (a folder, a device or a
// named pipe is refused without waiting on it), and never more than a given number of bytes.
#include <cstddef>
#include <cstdio>
#include <string>

namespace pc {

enum class ReadRefusal {
    none,
    hostError,  // the host refused to open or read it (errno in `error`)
    notRegular, // a folder, a device, a pipe or a socket
    tooLarge,   // more bytes than the bound
};

struct BoundedRead {
    std::string content;
    ReadRefusal refusal = ReadRefusal::none;
    int error = 0;
};

// The whole of a regular file of at most `maxBytes`.
BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes);
// The rest of an open stream, up to `maxBytes`; tooLarge when there is more.
BoundedRead readRestOfStream(std::FILE* stream, std::size_t maxBytes);
// A regular file opened for reading in binary ("rb"); null with the refusal otherwise.
std::FILE* openRegularFile(const std::string& path, BoundedRead& refusal);

// A refusal in plain words for the host's user ("is a folder", "is larger than 1048576 bytes").
std::string describeRefusal(const BoundedRead& read, std::size_t maxBytes);

} // namespace pc
