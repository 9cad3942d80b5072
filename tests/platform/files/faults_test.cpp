// Saves where the disk says no: a small file system filled up, and one mounted read-only.
// The failure is reported in the PC's words, the old file stays as it was, and nothing is left
// beside it. A file system of its own needs the right to mount; without it the tests skip.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/frames/image.h"
#include "platform/base/failure.h"
#include "platform/files/files.h"

#include "platform/base/replacing_file.h"
#include "platform/devices/mouse.h"
#include "platform/screen/screen.h"
#include "tests/harness/session.h"
#include "tests/harness/tmpfs.h"

namespace {

// A tmpfs of a few KB at DISK in the session's directory, unmounted at the end.
class SmallDisk {
  public:
    explicit SmallDisk(const harness::Session& session)
        : disk_(session.path("DISK"), "size=16k,mode=0777")
    {
    }

    bool mounted() const { return disk_.mounted(); }
    const std::string& reason() const { return disk_.reason(); }
    bool makeReadOnly() const { return disk_.makeReadOnly(); }
    std::string file(const std::string& name) const { return disk_.path() + "/" + name; }

    void fillUp() const
    {
        std::ofstream filler(file("FILLER"), std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    int temporaries() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(disk_.path()))
            count += pc::isReplacingTemporaryName(entry.path().filename().string());
        return count;
    }

  private:
    harness::TmpfsMount disk_;
};

#define SKIP_WITHOUT_A_DISK(disk)                                                                  \
    if (!(disk).mounted())                                                                         \
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << (disk).reason()                         \
                 << "); run as root to try a full and a read-only disk"

std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

const std::string oldConfig = "1\r\n0\r\n\"red\"\r\n0\r\n15\r\n";
const std::string oldFont(3, '\x0f');

void layOutOldFiles(const SmallDisk& disk)
{
    harness::writeFile(disk.file("TX30.CFG"), oldConfig);
    harness::writeFile(disk.file("BASEFONT.DAT"), oldFont);
    harness::writeFile(disk.file("SHOT.PGM"), "old dump");
}

void expectOldFilesKept(const SmallDisk& disk, const char* when)
{
    EXPECT_EQ(harness::readFile(disk.file("TX30.CFG")), oldConfig) << when;
    EXPECT_EQ(harness::readFile(disk.file("BASEFONT.DAT")), oldFont) << when;
    EXPECT_EQ(harness::readFile(disk.file("SHOT.PGM")), "old dump") << when;
    EXPECT_EQ(disk.temporaries(), 0) << when;
}

// Each save as a program makes it: open, write, close.
void saveText()
{
    pc::openFile("DISK\\TX30.CFG", pc::FileMode::output, 1);
    try {
        pc::printToFile(1, std::string(3000, '7'));
    } catch (const pc::Failure&) {
        pc::closeFile(1);
        throw;
    }
    pc::closeFile(1);
}

void saveBinary()
{
    pc::openFile("DISK\\BASEFONT.DAT", pc::FileMode::binary, 2);
    try {
        for (int i = 0; i < 8000; ++i)
            pc::putByte(2, 15);
    } catch (const pc::Failure&) {
        pc::closeFile(2);
        throw;
    }
    pc::closeFile(2);
}

void saveDump()
{
    pc::setMode(13);
    pc::writeDump("DISK/SHOT.PGM", pc::screen());
}

TEST(FileFaults, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    harness::Session session;
    SmallDisk disk(session);
    SKIP_WITHOUT_A_DISK(disk);
    layOutOldFiles(disk);
    disk.fillUp();
    EXPECT_EQ(failureOf(saveText), "Disk full");
    EXPECT_EQ(failureOf(saveBinary), "Disk full");
    EXPECT_EQ(failureOf(saveDump), "Cannot write file");
    expectOldFilesKept(disk, "full disk");
    EXPECT_FALSE(pc::fileIsOpen(1) || pc::fileIsOpen(2));

    // What fits is still read, and saved once there is room again.
    pc::openFile("DISK\\BASEFONT.DAT", pc::FileMode::binary, 2);
    EXPECT_EQ(pc::getBytes(2, 3).size(), 3u);
    pc::closeFile(2);
    std::filesystem::remove(disk.file("FILLER"));
    EXPECT_EQ(failureOf(saveText), "no failure");
    EXPECT_EQ(harness::readFile(disk.file("TX30.CFG")), std::string(3000, '7') + "\r\n");
}

TEST(FileFaults, AReadOnlyDiskIsReadAndNeverWritten)
{
    harness::Session session;
    SmallDisk disk(session);
    SKIP_WITHOUT_A_DISK(disk);
    layOutOldFiles(disk);
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    EXPECT_EQ(failureOf(saveText), "Permission denied");
    EXPECT_EQ(failureOf(saveBinary), "Permission denied");
    EXPECT_EQ(failureOf(saveDump), "Cannot write file");
    expectOldFilesKept(disk, "read-only disk");

    // The big font is opened for binary access on every start: it must still read.
    pc::openFile("DISK\\BASEFONT.DAT", pc::FileMode::binary, 2);
    EXPECT_EQ(pc::fileLength(2), 3);
    EXPECT_EQ(pc::getBytes(2, 5).size(), 3u);
    pc::closeFile(2);
}

} // namespace
