// Writing text files (print forms, the item form, appending) and binary access.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/text/output.h"
#include "tests/harness/session.h"

namespace {

using pc::Item;
using pc::ItemKind;

// The bytes on disk are compared after the close, so an end byte or a line end added by closing
// would show. Zones are 14 columns wide: "ab" is followed by 12 blanks and "c" stands in column
// 15. A text that fills its zone exactly still moves on by a whole one, so "x" lands in column 29.
// A new line starts the count again.
TEST(FileWriting, PrintFormsEndLinesWithCrLfAndAddNothingAtClose)
{
    const struct {
        const char* name;
        // The second part says what follows the text: a line end, nothing, or blanks up to the
        // next zone.
        std::vector<std::pair<std::string, pc::PrintEnd>> prints;
        std::string bytes;
    } cases[] = {
        {"lines",
         {{"CLS", pc::PrintEnd::newline}, {"screen 13", pc::PrintEnd::newline}},
         "CLS\r\nscreen 13\r\n"},
        {"nothing between",
         {{" 15 ", pc::PrintEnd::none}, {" 0 ", pc::PrintEnd::none}, {"", pc::PrintEnd::newline}},
         " 15  0 \r\n"},
        {"zones",
         {{"ab", pc::PrintEnd::zone}, {"c", pc::PrintEnd::newline}},
         "ab            c\r\n"},
        {"zone after a full zone",
         {{"12345678901234", pc::PrintEnd::zone}, {"x", pc::PrintEnd::none}},
         "12345678901234              x"},
        {"zones count from the line start",
         {{"abc", pc::PrintEnd::newline}, {"d", pc::PrintEnd::zone}, {"e", pc::PrintEnd::none}},
         "abc\r\nd             e"},
        {"empty file", {}, ""},
    };
    for (const auto& c : cases) {
        harness::Session session;
        pc::openFile("out.bas", pc::FileMode::output, 1);
        for (const auto& [text, end] : c.prints)
            pc::printToFile(1, text, end);
        pc::closeFile(1);
        // Opened as out.bas and found as OUT.BAS: the name is put in capitals on disk.
        EXPECT_EQ(harness::readFile("OUT.BAS"), c.bytes) << c.name;
    }
}

// A writeItems call makes one line: commas between the items, strings in quotes, numbers without
// blanks around them.
TEST(FileWriting, ItemFormWritesTheConfigurationAndCards)
{
    harness::Session session;
    pc::openFile("TX30.CFG", pc::FileMode::output, 1);
    // Five calls with one item each, hence five lines.
    for (const Item& item : {Item{ItemKind::integer, 1, {}}, Item{ItemKind::integer, 0, {}},
                             Item{ItemKind::string, 0, "default"}, Item{ItemKind::integer, 0, {}},
                             Item{ItemKind::integer, 15, {}}})
        pc::writeItems(1, {item});
    pc::closeFile(1);
    const std::string config = harness::readFile("TX30.CFG");
    EXPECT_EQ(config, "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n");
    // The lines take 3, 3, 11, 3 and 4 bytes with their CR LF.
    EXPECT_EQ(config.size(), 24u);

    pc::openFile("CARD.LDF", pc::FileMode::output, 1);
    // The quotes keep the comma of "Ruiz, M." from splitting it, and they let an empty string be
    // told from no item.
    pc::writeItems(1, {{ItemKind::integer, -3, {}},
                       {ItemKind::string, 0, "Ruiz, M."},
                       {ItemKind::string, 0, ""}});
    pc::closeFile(1);
    EXPECT_EQ(harness::readFile("CARD.LDF"), "-3,\"Ruiz, M.\",\"\"\r\n");
}

// A string read from a hand-edited file can hold a double quote (it was read unquoted);
// written back it must read back the same, or the next start loses every setting.
TEST(FileWriting, ItemsReadFromAFileAreWrittenSoThatTheyReadBack)
{
    harness::Session session;
    // No single written form suits all three strings. my"scheme in plain quotes would read back as
    // my, since the inner quote would close it, while the last one holds a line end and would be
    // cut there without quotes. The blanks around the second are lost at the first read, so they
    // are not expected back.
    harness::writeFile("TX30.CFG", "my\"scheme\r\n  O\"Brien \"x\"  \r\n\"two\r\nlines\"\r\n");
    std::vector<std::string> read;
    pc::openFile("TX30.CFG", pc::FileMode::input, 1);
    for (int i = 0; i < 3; ++i)
        read.push_back(pc::inputText(1));
    pc::closeFile(1);
    // Stops the test here, since a round trip of wrongly read strings would prove nothing.
    ASSERT_EQ(read, (std::vector<std::string>{"my\"scheme", "O\"Brien \"x\"", "two\r\nlines"}));
    // Opening for output empties the file, so the strings must all have been read and the file
    // closed before.
    pc::openFile("TX30.CFG", pc::FileMode::output, 1);
    for (const std::string& text : read)
        pc::writeItems(1, {Item{ItemKind::string, 0, text}});
    pc::closeFile(1);
    std::vector<std::string> readBack;
    pc::openFile("TX30.CFG", pc::FileMode::input, 1);
    for (int i = 0; i < 3; ++i)
        readBack.push_back(pc::inputText(1));
    pc::closeFile(1);
    EXPECT_EQ(readBack, read) << harness::readFile("TX30.CFG");
}

// A device is written in place; a named pipe that no one reads is refused, not waited on.
TEST(FileWriting, ADeviceIsWrittenAndAPipeWithNoReaderRefused)
{
    harness::Session session;
    ASSERT_EQ(mkfifo("PIPE.DAT", 0644), 0);
    std::filesystem::create_symlink("/dev/null", "NULL.DAT");
    pc::openFile("NULL.DAT", pc::FileMode::output, 1);
    pc::printToFile(1, "gone");
    pc::closeFile(1);
    // Both writing modes must refuse at the open. A plain blocking open would wait for a reader
    // here.
    for (const pc::FileMode mode : {pc::FileMode::output, pc::FileMode::append}) {
        try {
            pc::openFile("PIPE.DAT", mode, 1);
            ADD_FAILURE() << "a pipe with no reader was opened";
            pc::closeFile(1);
        } catch (const pc::Failure& failure) {
            EXPECT_STREQ(failure.what(), "Bad file name");
        }
    }
}

// log.txt in small letters has to reach the existing LOG.TXT. Opening for output empties the file
// even when nothing is printed before the close.
TEST(FileWriting, OutputEmptiesAndAppendAdds)
{
    harness::Session session;
    harness::writeFile("LOG.TXT", "old\r\n");
    pc::openFile("log.txt", pc::FileMode::append, 1);
    pc::printToFile(1, "new");
    pc::closeFile(1);
    EXPECT_EQ(harness::readFile("LOG.TXT"), "old\r\nnew\r\n");
    pc::openFile("log.txt", pc::FileMode::output, 1);
    pc::closeFile(1);
    EXPECT_EQ(harness::readFile("LOG.TXT"), "");
}

// Binary access has one position, moved by reads and writes alike and back at the start after
// reopening. Reading two bytes and then putting one therefore replaces the third, and the length
// stays 3.
TEST(FileWriting, BinaryCreatesEmptyThenReadsAndWritesAtThePosition)
{
    harness::Session session;
    pc::openFile("basefont.dat", pc::FileMode::binary, 1);
    EXPECT_EQ(pc::fileLength(1), 0);
    EXPECT_TRUE(pc::endOfFile(1));
    // A zero, the byte that ends text files, and the highest value: all three must pass unchanged.
    for (std::uint8_t byte : {0x00, 0x1A, 0xFF})
        pc::putByte(1, byte);
    EXPECT_EQ(pc::fileLength(1), 3);
    pc::closeFile(1);
    // The explicit length is needed because a string built from the bare literal would stop at its
    // leading zero.
    EXPECT_EQ(harness::readFile("BASEFONT.DAT"), std::string("\x00\x1a\xff", 3));

    pc::openFile("BASEFONT.DAT", pc::FileMode::binary, 1);
    EXPECT_EQ(pc::getBytes(1, 2), (std::vector<std::uint8_t>{0x00, 0x1A}));
    pc::putByte(1, 0x41); // overwrites the third byte
    // At the end a read returns nothing and raises no failure.
    EXPECT_EQ(pc::getBytes(1, 5), std::vector<std::uint8_t>{});
    EXPECT_EQ(pc::fileLength(1), 3);
    pc::closeFile(1);
    EXPECT_EQ(harness::readFile("BASEFONT.DAT"), std::string("\x00\x1a\x41", 3));

    pc::openFile("BASEFONT.DAT", pc::FileMode::binary, 1);
    pc::getBytes(1, 1);
    EXPECT_EQ(pc::getBytes(1, 5), (std::vector<std::uint8_t>{0x1A, 0x41})); // short at the end
    EXPECT_TRUE(pc::endOfFile(1));
}

} // namespace

namespace {

// Writes to /dev/full fail for lack of space. The failure must come out of printToFile itself, so
// the data cannot be held back until the close, and the close afterwards must not raise another.
TEST(FileWriting, AFullDiskIsReportedNotSwallowed)
{
    // The device does not exist on every system.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    harness::Session session;
    pc::openFile("/dev/full", pc::FileMode::output, 1);
    try {
        pc::printToFile(1, "1");
        FAIL() << "the write was taken as done";
    } catch (const pc::Failure& failure) {
        EXPECT_STREQ(failure.what(), "Disk full");
    }
    pc::closeFile(1);
}

} // namespace
