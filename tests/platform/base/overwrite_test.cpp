// A save written in place (here: into a file with a second name) killed (SIGKILL) at each of
// its steps: the file then holds its old content, or a copy of the old content lies beside it
// and the next open of the name writes it back. Never a part of each is read. The child
// stops at a known step and tells the test, which kills it there, so no timing is involved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/replacing_file.h"
#include "platform/files/files.h"
#include "tests/harness/session.h"
#include "tests/harness/tmpfs.h"

namespace {

namespace fs = std::filesystem;

// Longer than one part of the write in place and than the new content, so that the file is
// neither old nor new after the first part.
const std::string oldContent(20000, 'o');
const std::string newContent(10000, 'n');

void saveNewContent(const std::string& path)
{
    pc::ReplacingFile file(path, false);
    file.write(newContent);
    file.commit();
}

// Runs the save in a child that is killed the first time it reaches `step`; true when it was.
bool saveKilledAt(const std::string& path, std::string_view step)
{
    int told[2];
    if (pipe(told) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(told[0]);
        pc::setReplacingFileObserver([&](std::string_view point, const std::string&) {
            if (point == step && write(told[1], "!", 1) == 1)
                for (;;)
                    pause();
        });
        saveNewContent(path);
        _exit(0);
    }
    close(told[1]);
    char byte = 0;
    const bool stopped = read(told[0], &byte, 1) == 1;
    close(told[0]);
    if (stopped)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return stopped && WIFSIGNALED(status);
}

int leftovers()
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator("."))
        count += pc::isReplacingTemporaryName(entry.path().filename().string());
    return count;
}

void layOutLinkedFile()
{
    harness::writeFile("PIC.DAT", oldContent);
    fs::remove("OTHER.DAT");
    fs::create_hard_link("PIC.DAT", "OTHER.DAT");
}

std::string readThroughThePc(const std::string& dosName)
{
    pc::openFile(dosName, pc::FileMode::binary, 1);
    const std::vector<std::uint8_t> bytes = pc::getBytes(1, 1 << 16);
    pc::closeFile(1);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Overwrite, AKilledWriteInPlaceIsPutRightByTheNextOpen)
{
    harness::Session session;
    const struct {
        const char* step;
        bool fileIsMixed; // the file alone holds neither content
    } steps[] = {{"open", false},
                 {"synced", false},
                 {"copied", false},
                 {"overwriting", true},
                 {"overwritten", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        layOutLinkedFile();
        ASSERT_TRUE(saveKilledAt("PIC.DAT", step.step));
        const std::string left = harness::readFile("PIC.DAT");
        EXPECT_EQ(left != oldContent && left != newContent, step.fileIsMixed);
        // The copy is no file of the PC's: the names do not find it.
        EXPECT_EQ(pc::hostPath("pic.dat", false), "PIC.DAT");
        EXPECT_EQ(readThroughThePc("pic.dat"), oldContent);
        EXPECT_EQ(harness::readFile("OTHER.DAT"), oldContent);
    }
    saveNewContent("PIC.DAT");
    EXPECT_EQ(harness::readFile("OTHER.DAT"), newContent);
    EXPECT_EQ(leftovers(), 0) << "the next save removes what the killed ones left";
}

// A copy is only ever written back to the file it was made of: one put in its place since
// (as an editor saves, by a rename) keeps what it holds.
TEST(Overwrite, ACopyLeftByAKilledRunIsNotWrittenOverAFileReplacedSince)
{
    harness::Session session;
    layOutLinkedFile();
    ASSERT_TRUE(saveKilledAt("PIC.DAT", "overwriting"));
    harness::writeFile("EDITED", "edited");
    fs::rename("EDITED", "PIC.DAT");
    EXPECT_EQ(readThroughThePc("pic.dat"), "edited");
    saveNewContent("PIC.DAT");
    EXPECT_EQ(leftovers(), 0);
}

TEST(Overwrite, AFullDiskDuringTheWriteInPlaceLeavesTheOldContent)
{
    harness::Session session;
    // Four pages: the old file, the new content's two and the copy fit; the file's growth not.
    harness::TmpfsMount disk(session.path("DISK"), "size=16k,mode=0777");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    const std::string path = disk.path() + "/PIC.DAT";
    harness::writeFile(path, std::string(4000, 'o'));
    fs::create_hard_link(path, disk.path() + "/OTHER.DAT");
    bool reachedTheWriteInPlace = false;
    pc::setReplacingFileObserver([&](std::string_view point, const std::string&) {
        reachedTheWriteInPlace |= point == "copied";
    });
    pc::ReplacingFile file(path, false);
    file.write(std::string(8000, 'n'));
    EXPECT_THROW(file.commit(), std::system_error);
    pc::setReplacingFileObserver(nullptr);
    EXPECT_TRUE(reachedTheWriteInPlace);
    EXPECT_EQ(harness::readFile(disk.path() + "/OTHER.DAT"), std::string(4000, 'o'));
    int count = 0;
    for (const auto& entry : fs::directory_iterator(disk.path()))
        count += pc::isReplacingTemporaryName(entry.path().filename().string());
    EXPECT_EQ(count, 0);
}

} // namespace
