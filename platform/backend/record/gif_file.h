#pragma once
// A GIF file written as a recording goes: each block appended as it comes and handed to the
// system at once. A write that fails (a full disk, a file removed with its folder) cuts the
// file back to its last whole block and ends it with the trailer, where the disk still takes
// a byte, so that what was recorded until then stays a GIF that plays.
#include <string>

namespace pc {

class GifFile {
  public:
    // Creates or empties the file; throws Failure("Cannot write file", "PATH: reason").
    explicit GifFile(const std::string& path);
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;
    ~GifFile();

    // False once a write has failed; error() says why.
    bool append(const std::string& bytes);
    // The trailer, and the file closed; false when it could not be written.
    bool close();
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int fd_ = -1;
    long long wholeBytes_ = 0; // the file up to its last block written whole
    std::string error_;

    bool writeAll(const std::string& bytes);
    void endAfterFailure();
};

} // namespace pc
