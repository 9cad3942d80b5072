// Reading numbers and strings from text files: separators, quotes, line ends and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"
#include "tests/harness/session.h"

namespace {

using Read = std::variant<int, std::string>; // a number item, or a string item
using namespace std::string_literals;

// Reads each item as the kind its expected value has; returns what came out.
std::vector<Read> readAll(std::string_view data, const std::vector<Read>& expected)
{
    // The expected list supplies just the kind and number of the reads; its values are never
    // looked at. That is why some tests pass {"x"s} merely to ask for one string item.
    std::vector<Read> got;
    // One position is shared by all the reads. Each reader moves it on, so the next item starts
    // where the last one ended.
    std::size_t pos = 0;
    for (const Read& want : expected) {
        if (std::holds_alternative<int>(want))
            got.emplace_back(pc::files::readNumberItem(data, pos));
        else
            got.emplace_back(pc::files::readTextItem(data, pos));
    }
    return got;
}

// Reads itemsBefore numbers, then one more item of the chosen kind, and returns the text of the
// first failure met. A failure among the leading numbers is returned just the same, so those must
// be good for a case to prove anything about the last read. The failure's detail is dropped.
std::string failureOf(std::string_view data, std::size_t itemsBefore, bool asNumber)
{
    std::size_t pos = 0;
    try {
        for (std::size_t i = 0; i < itemsBefore; ++i)
            pc::files::readNumberItem(data, pos);
        if (asNumber)
            pc::files::readNumberItem(data, pos);
        else
            pc::files::readTextItem(data, pos);
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// Separators are what most of these rows turn on. In "4,,6" the first comma ends the 4 and the
// second ends an empty item, which reads as 0. In "9\n\n10" the empty line is passed over instead,
// so 10 follows 9. A comma inside quotes belongs to the string, as in "Ruiz, M.".
TEST(FileReading, ItemsComeOutAsWritten)
{
    const struct {
        const char* name;
        std::string data;
        std::vector<Read> items;
    } cases[] = {
        {"picture data", " 3 , 2 \r\n 15  15  0 \r\n 4  0  255 \r\n", {3, 2, 15, 15, 0, 4, 0, 255}},
        {"one line", "3,2,1,2,3,4,5,6", {3, 2, 1, 2, 3, 4, 5, 6}},
        {"negatives", "-1 -32768  32767\r\n+5", {-1, -32768, 32767, 5}},
        {"config", "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n", {1, 0, "default"s, 0, 15}},
        {"lone line ends", "7\r8\n9\n\n10", {7, 8, 9, 10}},
        {"blank then comma", "5 ,6  ,7", {5, 6, 7}},
        {"empty number item", "4,,6", {4, 0, 6}},
        {"address card", "\"Ana\"\r\n\"Ruiz, M.\"\r\n\"\"\r\n", {"Ana"s, "Ruiz, M."s, ""s}},
        {"unquoted strings", "  Ana Ruiz  ,x y \r\nlast", {"Ana Ruiz"s, "x y"s, "last"s}},
        {"quote then blanks and comma", "\"a\"  , 3", {"a"s, 3}},
        {"unclosed quote", "\"ab, c", {"ab, c"s}},
        {"text after a quote starts the next item", "\"ab\"cd,e", {"ab"s, "cd"s, "e"s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.data, c.items), c.items) << c.name;
}

// What BASIC's sequential input stores in an integer variable for each form of a number:
// any numeric constant, rounded to the nearest whole number, halves to even.
TEST(FileReading, NumbersAreReadAsBasicReadsThem)
{
    // The exponent counts before the rounding: "1.5E1" is 15, while rounding 1.5 first would give
    // 20. The range is that of 16 bits and is judged after rounding, so "-32768.5" goes to the
    // even -32768 and fits. A value too small to represent, "1E-400", is 0 and no failure, and
    // leading zeros do not count towards a limit.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"9.0", 9},
        {"9.", 9},
        {"1E1", 10},
        {"0.9E1", 9},
        {"90E-1", 9},
        {"+9", 9},
        {"  009", 9},
        {"\t9", 9},
        {"1e1", 10},
        {"1D1", 10},
        {"90d-1", 9},
        {".5E1", 5},
        {"+.9E+1", 9},
        {"-9.0", -9},
        {"1.4999", 1},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-0.4", 0},
        {"1.5E1", 15},
        {"32767.4", 32767},
        {"-32768.4", -32768},
        {"-32768.5", -32768},
        {"1E-400", 0},
        {"0000000000000000000000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        try {
            EXPECT_EQ(pc::files::readNumberItem(c.text, pos), c.value) << c.text;
        } catch (const pc::Failure& failure) {
            // Caught inside the loop so that one refused number is reported with its text and the
            // remaining cases still run.
            ADD_FAILURE() << c.text << ": " << failure.what();
        }
    }
}

// DOS editors end a text file with 0x1A; nothing from there on is read.
TEST(FileReading, TheEndOfFileByteEndsTheText)
{
    // The end byte follows the last digit directly, so it also has to end the number 255 without
    // any separator.
    const std::string data = "3,2,15,15,0,4,0,255\x1A";
    EXPECT_EQ(readAll(data, {3, 2, 15, 15, 0, 4, 0, 255}),
              (std::vector<Read>{3, 2, 15, 15, 0, 4, 0, 255}));
    EXPECT_EQ(failureOf(data, 8, true), "Input past end of file");
    // The literal is in two pieces because a hex escape takes in all the hex digits that follow:
    // written in one piece, the 2 would become part of the escape.
    EXPECT_EQ(failureOf("1\r\n\x1A"
                        "2\r\n",
                        1, true),
              "Input past end of file");
    // Inside an open quote the byte ends the string as the end of the text would, so the closing
    // quote after it is not seen.
    EXPECT_EQ(readAll("\"ab\x1A\"", {"x"s}), (std::vector<Read>{"ab"s}));
    EXPECT_EQ(readAll("Ana Ruiz\x1A", {"x"s}), (std::vector<Read>{"Ana Ruiz"s}));
}

// Overflow is judged on the rounded value: "32767.5" goes to the even 32768 and "-32768.6" to
// -32769, both just outside. "0x10" and "inf" are forms that C's own conversion accepts, yet here
// they must be mismatches. Text of blanks and line ends alone holds no item and is the end of the
// file, not an empty item worth 0.
TEST(FileReading, FailuresNameTheirCause)
{
    const struct {
        std::string data;
        // Number items read first: " 3 , 2 \r\n" with 2 gives up its 3 and 2, and the third read
        // has to fail.
        std::size_t numbersBefore;
        bool asNumber;
        const char* failure;
    } cases[] = {
        {"abc", 0, true, "Type mismatch"},
        {"12x", 0, true, "Type mismatch"},
        {"\"7\"", 0, true, "Type mismatch"},
        {"-", 0, true, "Type mismatch"},
        {"+", 0, true, "Type mismatch"},
        {".", 0, true, "Type mismatch"},
        {"1E", 0, true, "Type mismatch"},
        {"E1", 0, true, "Type mismatch"},
        {"1.2.3", 0, true, "Type mismatch"},
        {"1E1.5", 0, true, "Type mismatch"},
        {"--1", 0, true, "Type mismatch"},
        {"0x10", 0, true, "Type mismatch"},
        {"inf", 0, true, "Type mismatch"},
        {"32768", 0, true, "Overflow"},
        {"32767.5", 0, true, "Overflow"},
        {"-32768.6", 0, true, "Overflow"},
        {"1E5", 0, true, "Overflow"},
        {"1E400", 0, true, "Overflow"},
        {"-32769", 0, true, "Overflow"},
        {"99999999999999999999999", 0, true, "Overflow"},
        {"", 0, true, "Input past end of file"},
        {" \r\n \r\n", 0, true, "Input past end of file"},
        {" 3 , 2 \r\n", 2, true, "Input past end of file"},
        {"1\r\n0\r\n", 2, false, "Input past end of file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.data, c.numbersBefore, c.asNumber), c.failure) << c.data;
}

// Whole lines as they stand, each line end (CR LF, CR, LF) ending one line.
TEST(FileReading, LinesComeOutAsTheyStand)
{
    // Unlike items, lines keep their quotes, commas and outer blanks. CR LF counts as one end, so
    // "three\r\n\r\nlast" has a single empty line in between, and the end byte in "cut\x1A" hides
    // "after".
    const struct {
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        {"\"la\" B\"\r\n a, b \r\n", {"\"la\" B\"", " a, b "}},
        {"one\ntwo\rthree\r\n\r\nlast", {"one", "two", "three", "", "last"}},
        {"cut\x1A\r\nafter", {"cut"}},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            got.push_back(pc::files::readLineItem(c.data, pos));
        EXPECT_EQ(got, c.lines) << c.data;
        // One read beyond the expected lines must fail, which shows that the list above was
        // complete.
        try {
            pc::files::readLineItem(c.data, pos);
            ADD_FAILURE() << "a line past the end of " << c.data;
        } catch (const pc::Failure& failure) {
            EXPECT_STREQ(failure.what(), "Input past end of file") << c.data;
        }
    }
    // The same reading through a numbered file. The session's directory is the current one, so
    // bare names land there, and the last line is whole although no line end follows it.
    harness::Session session;
    harness::writeFile("CARD.LDF", "\"Ana\"\r\nRuiz");
    pc::openFile("CARD.LDF", pc::FileMode::input, 1);
    EXPECT_EQ(pc::inputLine(1), "\"Ana\"");
    EXPECT_EQ(pc::inputLine(1), "Ruiz");
    EXPECT_TRUE(pc::endOfFile(1));
    pc::closeFile(1);
}

// The loop depends on endOfFile turning true once the 0 is read, although a blank, a line end, two
// end bytes and a 7 still follow in the file. If it looked just for bytes left over, the next
// inputNumber would throw out of the loop.
TEST(FileReading, NumberedFileReadsItemsAndEnds)
{
    harness::Session session;
    harness::writeFile("PIC.DAT", " 3 , 2 \r\n 15  15  0 \r\n\x1A\x1A 7 \r\n");
    pc::openFile("PIC.DAT", pc::FileMode::input, 2);
    std::vector<int> got;
    while (!pc::endOfFile(2))
        got.push_back(pc::inputNumber(2));
    EXPECT_EQ(got, (std::vector<int>{3, 2, 15, 15, 0}));
    try {
        pc::inputNumber(2);
        FAIL() << "read past the end";
    } catch (const pc::Failure& failure) {
        EXPECT_STREQ(failure.what(), "Input past end of file");
        // The numbered file adds the name it was opened under.
        EXPECT_EQ(failure.detail, "PIC.DAT");
    }
    pc::closeFile(2);
}

// What is no file of the PC's (a folder, a device, a pipe with no writer) is refused at once,
// and a file far longer than any of the suite's is refused at its first item, unread.
TEST(FileReading, OnlyRegularFilesOfBoundedLengthAreRead)
{
    harness::Session session;
    std::filesystem::create_directory("FOLDER");
    // Reading this to its end would never finish, so it has to be refused by its kind and not by
    // its length.
    std::filesystem::create_symlink("/dev/zero", "ZERO.DAT");
    // A plain blocking open of a pipe for reading waits until a writer appears, which would hang
    // the test.
    ASSERT_EQ(mkfifo("PIPE.DAT", 0644), 0);
    {
        std::FILE* huge = std::fopen("HUGE.DAT", "wb");
        ASSERT_NE(huge, nullptr);
        ASSERT_EQ(ftruncate(fileno(huge), 1L << 30), 0); // sparse: no disk space taken
        std::fclose(huge);
    }
    // The open and the first read share one try, so the failure may come from either step. Number
    // 1 is closed on both ways out, even after a failed open, so that the next case can use it.
    const auto failureOfFirstItem = [](const char* name, pc::FileMode mode) -> std::string {
        try {
            pc::openFile(name, mode, 1);
            if (mode == pc::FileMode::input)
                pc::inputNumber(1);
            else
                pc::getBytes(1, 16);
        } catch (const pc::Failure& failure) {
            pc::closeFile(1);
            return std::string(failure.what()) + " (" + failure.detail + ")";
        }
        pc::closeFile(1);
        return "no failure";
    };
    // HUGE.DAT is refused for input but not for binary, where just the 16 bytes asked for are
    // needed.
    const struct {
        const char* name;
        pc::FileMode mode;
        const char* failure;
    } cases[] = {
        {"FOLDER", pc::FileMode::input, "Bad file name (FOLDER)"},
        {"ZERO.DAT", pc::FileMode::input, "Bad file name (ZERO.DAT)"},
        {"PIPE.DAT", pc::FileMode::input, "Bad file name (PIPE.DAT)"},
        {"HUGE.DAT", pc::FileMode::input, "Out of memory (HUGE.DAT)"},
        {"FOLDER", pc::FileMode::binary, "Bad file name (FOLDER)"},
        {"ZERO.DAT", pc::FileMode::binary, "Bad file name (ZERO.DAT)"},
        {"PIPE.DAT", pc::FileMode::binary, "Bad file name (PIPE.DAT)"},
        {"HUGE.DAT", pc::FileMode::binary, "no failure"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOfFirstItem(c.name, c.mode), c.failure) << static_cast<int>(c.mode);
    // For input the open itself succeeds and the length is known; the refusal comes with the first
    // item.
    pc::openFile("HUGE.DAT", pc::FileMode::input, 1);
    EXPECT_EQ(pc::fileLength(1), 1L << 30);
    pc::closeFile(1);
}

} // namespace
