#pragma once
// A file system of a test's own: a tmpfs mounted over a folder for the test's life, so that it
// can be filled up or made read-only. Mounting needs the right to; without it mounted() is
// false and reason() says why, for the test to skip.
#include <string>

namespace harness {

class TmpfsMount {
  public:
    // `options` as mount(8) takes them, e.g. "size=16k,mode=0777".
    TmpfsMount(std::string path, const std::string& options);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return path_; }
    // Mounted again read-only; false (errno set) when that failed.
    bool makeReadOnly() const;

  private:
    std::string path_;
    bool mounted_ = false;
    std::string reason_;
};

} // namespace harness
