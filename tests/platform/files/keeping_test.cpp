// Saves keep the file the user had: its protection, its owner, group and mode, its other
// names, and the links to it. Each case lays out a file, saves new content through the
// numbered files as every program's save does, and checks what the host then holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/failure.h"
#include "platform/base/replacing_file.h"
#include "platform/files/files.h"
#include "tests/harness/session.h"

namespace {

namespace fs = std::filesystem;

// Each case lays out files, makes one save, compares the failure's words and then looks at
// content, owner, mode and links. The cases stand in two tables, and every case gets a session of
// its own. Paths are relative, so the session must exist before a case is laid out. The saves ask
// for a.txt while the file is laid out as A.TXT, so they also rely on names being found whatever
// their case.
const std::string oldContent = "old\r\n";
const std::string newLine = "new content";
const std::string newContent = newLine + "\r\n";
// Bare numbers, used for user and group alike; chown, setgid and setuid need no account behind
// them.
constexpr uid_t otherUser = 65534;
constexpr uid_t thirdUser = 65533;

// Turns the outcome into text, so a case can expect "no failure" just as it expects a failure's
// words. Exceptions other than pc::Failure pass through.
std::string failureOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// A text save (configuration, card, picture data, listing): output, one line, close.
void saveText()
{
    pc::openFile("a.txt", pc::FileMode::output, 1);
    pc::printToFile(1, newLine);
    pc::closeFile(1);
}

// A binary save: read in place, then bytes written over the start.
void saveBinary()
{
    pc::openFile("a.txt", pc::FileMode::binary, 1);
    // The 13 new bytes cover the 5 old ones entirely, so nothing of the old content can remain
    // behind them.
    for (char c : newContent)
        pc::putByte(1, static_cast<std::uint8_t>(c));
    pc::closeFile(1);
}

// The save in a child process that runs as otherUser, a user who may write the file but
// cannot give a new file to its owner. Returns the failure's words.
std::string failureAsOtherUser(const std::function<void()>& save)
{
    // After the fork the child's memory is its own, so its words can only come back through a
    // pipe.
    int told[2];
    if (pipe(told) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(told[0]);
        std::string words = "cannot become another user";
        // The group has to change first: once the user is changed, the process no longer has the
        // right to change its group.
        if (setgid(otherUser) == 0 && setuid(otherUser) == 0)
            words = failureOf(save);
        if (write(told[1], words.data(), words.size()) < 0)
            _exit(2);
        // The child must end here and not return, or it would go on with the tests as a second
        // copy. _exit also skips the exit handlers inherited from the parent.
        _exit(0);
    }
    // While the parent holds a writing end open, read never reports the end of the data, and the
    // loop below would not finish.
    close(told[1]);
    std::string words;
    char buffer[256];
    for (ssize_t count; (count = read(told[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, static_cast<std::size_t>(count));
    close(told[0]);
    waitpid(child, nullptr, 0);
    return words;
}

struct stat statOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

void layOutOld(const std::string& path, mode_t mode)
{
    harness::writeFile(path, oldContent);
    // Set by chmod because a mode given at creation is cut down by the umask.
    chmod(path.c_str(), mode);
}

void giveTo(const std::string& path, uid_t user)
{
    ASSERT_EQ(chown(path.c_str(), user, user), 0) << path;
}

void expectOwnerAndMode(const std::string& path, uid_t user, mode_t mode)
{
    const struct stat info = statOf(path);
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_gid, user);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, mode);
}

int leftoversIn(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += pc::isReplacingTemporaryName(entry.path().filename().string());
    return count;
}

// Found out by trying: what counts is whether chown succeeds here, not which user runs the tests.
bool canGiveFilesAway()
{
    harness::writeFile("PROBE", "");
    const bool given = chown("PROBE", otherUser, otherUser) == 0;
    fs::remove("PROBE");
    return given;
}

void layOutLinked()
{
    layOutOld("A.TXT", 0640);
    // Both names now stand for one inode. A save that renamed a new file over A.TXT would leave
    // the old content under B.TXT.
    fs::create_hard_link("A.TXT", "B.TXT");
}

// layOut, save and check run in this order in the session's directory. A case that must be refused
// names the expected words in failure, and its check then looks for the old content.
struct Case {
    const char* what;
    std::function<void()> layOut;
    std::function<void()> save;
    bool asOtherUser; // else as this run's own user
    const char* failure;
    std::function<void()> check;
};

// These need the right to give files away, so they are kept out of the table that runs for any
// user.
const Case ownerCases[] = {
    {"another user's file, saved by the superuser",
     [] {
         layOutOld("A.TXT", 0640);
         giveTo("A.TXT", otherUser);
     },
     saveText, false, "no failure",
     [] {
         EXPECT_EQ(harness::readFile("A.TXT"), newContent);
         expectOwnerAndMode("A.TXT", otherUser, 0640);
     }},
    {"another user's file, saved by a user who may write it",
     [] {
         layOutOld("A.TXT", 0666);
         giveTo("A.TXT", thirdUser);
         // The other user needs the directory open too, since making or renaming a file there
         // takes write permission on the directory.
         chmod(".", 0777);
     },
     saveText, true, "no failure",
     [] {
         EXPECT_EQ(harness::readFile("A.TXT"), newContent);
         // The owner is neither the user who ran the tests nor the one who saved, so a file
         // replaced by the writer's own would show.
         expectOwnerAndMode("A.TXT", thirdUser, 0666);
     }},
};

const Case cases[] = {
    {"read-only file, text save", [] { layOutOld("A.TXT", 0444); }, saveText, false,
     "Permission denied",
     [] {
         EXPECT_EQ(harness::readFile("A.TXT"), oldContent);
         EXPECT_EQ(statOf("A.TXT").st_mode & 07777, 0444u);
     }},
    {"read-only file, binary save", [] { layOutOld("A.TXT", 0444); }, saveBinary, false,
     "Permission denied", [] { EXPECT_EQ(harness::readFile("A.TXT"), oldContent); }},
    {"a second hard link", layOutLinked, saveText, false, "no failure",
     [] {
         EXPECT_EQ(harness::readFile("A.TXT"), newContent);
         EXPECT_EQ(harness::readFile("B.TXT"), newContent);
         // Equal content could also come from two separate files; the same inode number shows that
         // it is still one.
         EXPECT_EQ(statOf("A.TXT").st_ino, statOf("B.TXT").st_ino);
         EXPECT_EQ(statOf("A.TXT").st_mode & 07777, 0640u);
     }},
    {"a second hard link, binary save", layOutLinked, saveBinary, false, "no failure",
     [] { EXPECT_EQ(harness::readFile("B.TXT"), newContent); }},
    {"a link to a file elsewhere",
     [] {
         fs::create_directory("ELSEWHERE");
         layOutOld("ELSEWHERE/REAL.TXT", 0640);
         fs::create_symlink("ELSEWHERE/REAL.TXT", "A.TXT");
     },
     saveText, false, "no failure",
     [] {
         EXPECT_TRUE(fs::is_symlink("A.TXT"));
         EXPECT_EQ(harness::readFile("ELSEWHERE/REAL.TXT"), newContent);
         EXPECT_EQ(statOf("ELSEWHERE/REAL.TXT").st_mode & 07777, 0640u);
     }},
    {"a link to a file not there yet",
     [] {
         fs::create_directory("ELSEWHERE");
         fs::create_symlink("ELSEWHERE/REAL.TXT", "A.TXT");
     },
     saveText, false, "no failure",
     [] {
         EXPECT_TRUE(fs::is_symlink("A.TXT"));
         // symlink_status does not follow links, so this holds only if the save made a real file
         // at the link's target.
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("ELSEWHERE/REAL.TXT")));
         EXPECT_EQ(harness::readFile("ELSEWHERE/REAL.TXT"), newContent);
     }},
};

void runCase(const Case& c)
{
    SCOPED_TRACE(c.what);
    c.layOut();
    EXPECT_EQ(c.asOtherUser ? failureAsOtherUser(c.save) : failureOf(c.save), c.failure);
    c.check();
    EXPECT_EQ(leftoversIn("."), 0);
    // A save through the link may put its temporary beside the target, so that folder is searched
    // as well.
    if (fs::exists("ELSEWHERE")) {
        EXPECT_EQ(leftoversIn("ELSEWHERE"), 0);
    }
}

TEST(FileKeeping, ASaveKeepsTheProtectionTheLinksAndTheOtherNames)
{
    for (const Case& c : cases) {
        harness::Session session;
        runCase(c);
    }
}

TEST(FileKeeping, ASaveKeepsTheOwnerGroupAndModeOfAnotherUsersFile)
{
    for (const Case& c : ownerCases) {
        harness::Session session;
        // Asked inside the session because the probe file goes into the current directory. The
        // skip leaves the whole test, not just this case.
        if (!canGiveFilesAway())
            GTEST_SKIP() << "only a run that may give files away (the superuser) can lay out "
                            "another user's file";
        runCase(c);
    }
}

} // namespace
