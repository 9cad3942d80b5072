// DOS names on the host: case-blind finding, upper-case creation and the failures of
// opening, closing and deleting.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "tests/harness/session.h"

namespace {

namespace fs = std::filesystem;

// The tests open, close and delete by DOS names in a session's directory, then look at the host's
// entries or at the words of the failure. This function turns a pc::Failure into its text and a
// call that succeeds into "no failure", so a table can list both; other exceptions pass through.
// The checks tell tx30.cfg from TX30.CFG, so they need a host file system that distinguishes case.
std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(FileNames, ExistingEntriesAreFoundWhateverTheirCase)
{
    harness::Session session;
    // Upper and lower case are mixed along the path, so turning the whole name into either one
    // would not find the file.
    fs::create_directories("Images/old");
    harness::writeFile("Images/old/Pic.Dat", "5");
    harness::writeFile("tx30.cfg", "1");
    // Backslashes, slashes and a drive letter are all accepted: C:images\old\PIC.DAT leads to
    // Images/old/Pic.Dat.
    for (const char* name : {"IMAGES\\OLD\\PIC.DAT", "images/Old/pic.dat", "Images\\old\\Pic.Dat",
                             "C:images\\old\\PIC.DAT"}) {
        pc::openFile(name, pc::FileMode::input, 1);
        EXPECT_EQ(pc::inputNumber(1), 5) << name;
        pc::closeFile(1);
    }
    // Output replaces the file that is there, under its own name.
    pc::openFile("TX30.CFG", pc::FileMode::output, 1);
    pc::printToFile(1, "2");
    pc::closeFile(1);
    EXPECT_EQ(harness::readFile("tx30.cfg"), "2\r\n");
    // An upper-case file here would mean that the save had made a second file beside the old one.
    EXPECT_FALSE(fs::exists("TX30.CFG"));
}

TEST(FileNames, NewFilesGetTheirLastComponentInUpperCase)
{
    harness::Session session;
    fs::create_directories("Sub");
    // Output, append and binary each create a missing file. Directories keep the case they have:
    // sub\card.ldf finds Sub and creates CARD.LDF in it.
    const struct {
        const char* dosName;
        const char* created;
        pc::FileMode mode;
    } cases[] = {
        {"pic.dat", "PIC.DAT", pc::FileMode::output},
        {"sub\\card.ldf", "Sub/CARD.LDF", pc::FileMode::append},
        {"basefont.dat", "BASEFONT.DAT", pc::FileMode::binary},
        {"a\xa4o.txt", "A\xa4O.TXT", pc::FileMode::output}, // only a-z change
    };
    for (const auto& c : cases) {
        pc::openFile(c.dosName, c.mode, 4);
        pc::closeFile(4);
        EXPECT_TRUE(fs::exists(c.created)) << c.dosName;
        EXPECT_EQ(pc::hostPath(c.dosName, false), c.created);
    }
}

TEST(FileNames, FailuresUseThePcsWords)
{
    harness::Session session;
    harness::writeFile("HERE.TXT", "1");
    fs::create_directories("DIR");
    using pc::FileMode;
    // The rows run in order in one session, and some leave HERE.TXT open. "delete open" depends on
    // that, so it has to stay after them.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* failure;
    } cases[] = {
        {"missing file", [] { pc::openFile("none.txt", FileMode::input, 1); }, "File not found"},
        {"missing dir", [] { pc::openFile("no\\x.txt", FileMode::output, 1); }, "Path not found"},
        {"file as dir", [] { pc::openFile("HERE.TXT\\x", FileMode::input, 1); }, "Path not found"},
        {"empty name", [] { pc::openFile("", FileMode::output, 1); }, "Bad file name"},
        {"wildcard", [] { pc::openFile("a*.txt", FileMode::output, 1); }, "Bad file name"},
        {"directory", [] { pc::openFile("dir", FileMode::input, 1); }, "Bad file name"},
        {"trailing slash", [] { pc::openFile("DIR\\", FileMode::output, 1); }, "Bad file name"},
        {"no base name", [] { pc::openFile(".BAS", FileMode::output, 1); }, "Bad file name"},
        {"no base name in a directory", [] { pc::openFile("DIR\\.LDF", FileMode::output, 1); },
         "Bad file name"},
        {"no base name to read", [] { pc::openFile(".LDF", FileMode::input, 1); }, "Bad file name"},
        {"number 0", [] { pc::openFile("HERE.TXT", FileMode::input, 0); }, "Bad file number"},
        {"not open", [] { pc::inputNumber(9); }, "Bad file number"},
        {"print not open", [] { pc::printToFile(9, "x"); }, "Bad file number"},
        {"wrong mode",
         [] {
             pc::openFile("HERE.TXT", FileMode::input, 2);
             pc::printToFile(2, "x");
         },
         "Bad file mode"},
        {"twice",
         [] {
             // Number 3 is not used by an earlier row. On a number still open this first call
             // would already fail, with the same words, and prove nothing about the second.
             pc::openFile("HERE.TXT", FileMode::input, 3);
             pc::openFile("HERE.TXT", FileMode::input, 3);
         },
         "File already open"},
        {"delete open", [] { pc::deleteFile("here.txt"); }, "File already open"},
        {"delete missing", [] { pc::deleteFile("gone.txt"); }, "File not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.call), c.failure) << c.what;
    // A refused name must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(".BAS"));
    EXPECT_FALSE(fs::exists("DIR/.LDF"));
    // Closing a number that is not open is accepted, while reading from or printing to one is a
    // failure.
    EXPECT_EQ(failureOf([] { pc::closeFile(77); }), "no failure");
    // HERE.TXT is still open from the rows above, and the delete would be refused until it is
    // closed.
    pc::closeAllFiles();
    pc::deleteFile("here.txt");
    EXPECT_FALSE(fs::exists("HERE.TXT"));
}

TEST(FileNames, WriteProtectedFileIsPermissionDenied)
{
    // Refused by its mode bits, so for the superuser too.
    harness::Session session;
    harness::writeFile("RO.TXT", "1");
    // By default permissions replaces the whole mode, so this leaves 0400, with no write bit for
    // anyone.
    fs::permissions("RO.TXT", fs::perms::owner_read);
    EXPECT_EQ(failureOf([] { pc::openFile("ro.txt", pc::FileMode::output, 1); }),
              "Permission denied");
}

} // namespace
