// Reading numbers and strings from text files: separators, quotes, line ends and failures.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "tests/harness/session.h"

namespace {

using Read = std::variant<int, std::string>; // a number item, or a string item
using namespace std::string_literals;

// Reads each item as the kind its expected value has; returns what came out.
std::vector<Read> readAll(std::string_view data, const std::vector<Read>& expected)
{
    // Starts empty and grows by one entry per expected item, so the two lists compare in both
    // value and kind.
    std::vector<Read> got;
    // Carried from read to read, whichever kind comes next; a mixed list such as
    // "1\r\n0\r\n\"default\"" works because both readers leave it ready for the other.
    std::size_t pos = 0;
    for (const Read& want : expected) {
        if (std::holds_alternative<int>(want))
            got.emplace_back(pc::files::readNumberItem(data, pos));
        else
            got.emplace_back(pc::files::readTextItem(data, pos));
    }
    return got;
}

// Skips over itemsBefore numbers and reports how the read after them fails. The try covers the
// leading reads too, so a bad number there would be taken for the result.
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
    // Reached when all the reads succeed; it matches no expected text in the table, so an
    // unexpected success fails its case.
    return "no failure";
}

// Blanks end a number but not an unquoted string: " 15  15  0 " is three numbers, while "  Ana
// Ruiz  " is one string that loses its outer blanks and keeps the inner one. An unclosed quote
// takes everything up to the end of the text, comma included.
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

// The Overflow rows sit one step beyond each end of the range -32768 to 32767, and one has far too
// many digits for any int. A sign alone is no number, nor is a number in quotes.
TEST(FileReading, FailuresNameTheirCause)
{
    const struct {
        std::string data;
        std::size_t numbersBefore;
        // False in one row, where a string is asked for after the two numbers and the end is
        // reached.
        bool asNumber;
        const char* failure;
    } cases[] = {
        {"abc", 0, true, "Type mismatch"},
        {"12x", 0, true, "Type mismatch"},
        {"\"7\"", 0, true, "Type mismatch"},
        {"1.5", 0, true, "Type mismatch"},
        {"-", 0, true, "Type mismatch"},
        {"32768", 0, true, "Overflow"},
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

// endOfFile must be true as soon as the 0 is read, despite the blank and line end behind it, or
// the loop would ask for a sixth number and fail.
TEST(FileReading, NumberedFileReadsItemsAndEnds)
{
    harness::Session session;
    harness::writeFile("PIC.DAT", " 3 , 2 \r\n 15  15  0 \r\n");
    pc::openFile("PIC.DAT", pc::FileMode::input, 2);
    std::vector<int> got;
    while (!pc::endOfFile(2))
        got.push_back(pc::inputNumber(2));
    EXPECT_EQ(got, (std::vector<int>{3, 2, 15, 15, 0}));
    // Reading on after the end must fail and must name the file.
    try {
        pc::inputNumber(2);
        FAIL() << "read past the end";
    } catch (const pc::Failure& failure) {
        EXPECT_STREQ(failure.what(), "Input past end of file");
        EXPECT_EQ(failure.detail, "PIC.DAT");
    }
    pc::closeFile(2);
}

} // namespace
