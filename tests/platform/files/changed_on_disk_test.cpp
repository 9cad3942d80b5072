// A save over a file that another program wrote since this run read or saved it is refused,
// and the other program's content stays; a file this run has not seen is saved as ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/files/turn.h"
#include "tests/harness/session.h"

namespace {

namespace fs = std::filesystem;

const std::string mine = "mine\r\n";

std::string failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

void readWhole(const std::string& name)
{
    pc::openFile(name, pc::FileMode::input, 1);
    pc::inputText(1);
    pc::closeFile(1);
}

void save(const std::string& name)
{
    pc::openFile(name, pc::FileMode::output, 2);
    pc::printToFile(2, "mine");
    pc::closeFile(2);
}

// Another program's ways with the file.
void replaceWhole(const std::string& path)
{
    harness::writeFile(path + ".new", "other, replaced\r\n");
    fs::rename(path + ".new", path);
}
void writeInPlace(const std::string& path)
{
    harness::writeFile(path, "other, in place, longer\r\n");
}
void touchOnly(const std::string& path)
{
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
}

TEST(ChangedOnDisk, ASaveOverAnotherProgramsWriteIsRefused)
{
    const struct {
        const char* what;
        bool readFirst;
        void (*otherProgram)(const std::string& path);
        const char* failure;
    } cases[] = {
        {"replaced by another save", true, replaceWhole, "File changed on disk"},
        {"written in place", true, writeInPlace, "File changed on disk"},
        {"its time changed", true, touchOnly, "File changed on disk"},
        {"as this run read it", true, nullptr, "no failure"},
        {"never read by this run", false, writeInPlace, "no failure"},
        {"removed since", true, [](const std::string& path) { fs::remove(path); }, "no failure"},
    };
    for (const auto& c : cases) {
        harness::Session session;
        const std::string path = session.path("CARD.LDF");
        harness::writeFile(path, "\"first\"\r\n");
        if (c.readFirst)
            readWhole("CARD.LDF");
        std::string before = "\"first\"\r\n";
        if (c.otherProgram) {
            c.otherProgram(path);
            before = fs::exists(path) ? harness::readFile(path) : "";
        }
        EXPECT_EQ(failureOf([] { save("card.ldf"); }), c.failure) << c.what;
        EXPECT_EQ(harness::readFile(path), std::string(c.failure) == "no failure" ? mine : before)
            << c.what;
        EXPECT_FALSE(pc::fileIsOpen(2)) << c.what;
    }
}

TEST(ChangedOnDisk, ThisRunsOwnSavesAreNoChange)
{
    harness::Session session;
    harness::writeFile(session.path("PIC.DAT"), "\"first\"\r\n");
    readWhole("PIC.DAT");
    save("PIC.DAT");
    save("PIC.DAT");
    readWhole("PIC.DAT");
    EXPECT_EQ(failureOf([] { save("PIC.DAT"); }), "no failure");
    // Appending is a save too.
    touchOnly(session.path("PIC.DAT"));
    EXPECT_EQ(failureOf([] { pc::openFile("PIC.DAT", pc::FileMode::append, 3); }),
              "File changed on disk");
}

// The other program writes while this run's save is open: the save's close is refused and
// the other content stays.
TEST(ChangedOnDisk, AWriteDuringTheSaveIsFoundAtItsClose)
{
    harness::Session session;
    const std::string path = session.path("TX30.CFG");
    harness::writeFile(path, "1\r\n");
    readWhole("TX30.CFG");
    pc::openFile("TX30.CFG", pc::FileMode::output, 2);
    pc::printToFile(2, "2");
    replaceWhole(path);
    EXPECT_EQ(failureOf([] { pc::closeFile(2); }), "File changed on disk");
    EXPECT_EQ(harness::readFile(path), "other, replaced\r\n");
    EXPECT_FALSE(pc::fileIsOpen(2));
}

// A save while the run holds its folder's turn (as a save that reads the file again first
// does) goes through: the turn it takes is the one the run holds.
TEST(ChangedOnDisk, ASaveInsideTheFoldersTurnTakesNoSecondTurn)
{
    harness::Session session;
    const pc::FolderTurn outer("TX30.CFG");
    const pc::FolderTurn inner("OTHER.DAT");
    save("TX30.CFG");
    EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), mine);
}

} // namespace
