// BASEFONT.DAT: rebuilt when missing or shorter than 2 bytes, otherwise its first 10,368
// bytes loaded as they stand.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen/fonts.h"
#include "platform/screen/screen.h"
#include "tests/harness/session.h"
#include "toolkit/big_font.h"

namespace {

// A captured file holds codes 1 to 255 at 9 x 9 cells of one byte each, 20,655 bytes. The block in
// memory takes the first 10,368 of them, which is 128 records.
constexpr std::size_t capturedBytes = 255 * 81;

// Copies the block into a string so that it can be compared directly with file contents.
std::string blockBytes()
{
    return std::string(toolkit::bigFontBlock.begin(), toolkit::bigFontBlock.end());
}

TEST(BigFontLoad, RebuildsOnlyAMissingOrShorterThanTwoBytesFile)
{
    struct Case {
        const char* name;
        bool present;
        std::string content;
        bool rebuilt;
    };
    // One byte and two bytes stand on either side of the limit. Two bytes are accepted as a font,
    // however little they hold.
    const Case cases[] = {
        {"missing", false, "", true},
        {"empty", true, "", true},
        {"one byte", true, "\x07", true},
        {"two bytes", true, "\x05\x06", false},
    };
    for (const Case& c : cases) {
        harness::Session session;
        if (c.present)
            harness::writeFile(session.path("BASEFONT.DAT"), c.content);
        // A filler that is neither 0 nor 15 makes any byte the load fails to write show up in the
        // comparisons.
        toolkit::bigFontBlock.fill(0xAA);
        toolkit::loadBigFont();
        const std::string file = harness::readFile(session.path("BASEFONT.DAT"));
        if (c.rebuilt) {
            EXPECT_EQ(file.size(), capturedBytes) << c.name;
            EXPECT_EQ(blockBytes(), file.substr(0, toolkit::bigFontBlockBytes)) << c.name;
            // The screen mode tells which path ran: a rebuild leaves mode 13 behind, a plain load
            // leaves the session's mode 0.
            EXPECT_EQ(pc::screen().mode, 13) << c.name;
        } else {
            EXPECT_EQ(file, c.content) << c.name;
            // The rest of the block is dark, not what it held before.
            EXPECT_EQ(blockBytes(), c.content + std::string(toolkit::bigFontBlockBytes - 2, '\0'))
                << c.name;
            EXPECT_EQ(pc::screen().mode, 0) << c.name;
        }
    }
}

// Records are column by column: cell (x, y) at 9x + y is the ROM glyph's row y, bit 7 - x.
TEST(BigFontCapture, StoresEachCharacterCellColumnByColumn)
{
    harness::Session session;
    toolkit::captureBigFont();
    const std::string file = harness::readFile(session.path("BASEFONT.DAT"));
    ASSERT_EQ(file.size(), capturedBytes);
    // Code 0 has no record, so code k starts at 81 * (k - 1); A, code 65, starts at 5184.
    for (std::size_t k = 1; k <= 255; ++k) {
        const std::string record = file.substr(81 * (k - 1), 81);
        // The ROM glyph is 8 x 8, so the ninth row and the ninth column of each record must stay
        // dark.
        for (int i = 0; i < 9; ++i) {
            ASSERT_EQ(record[9 * i + 8], 0) << "row 8 of code " << k;
            ASSERT_EQ(record[72 + i], 0) << "column 8 of code " << k;
        }
        for (char cell : record)
            ASSERT_TRUE(cell == 0 || cell == 15) << "code " << k;
    }
    // A, g, # and a line-drawing character
    for (int code : {65, 103, 35, 200}) {
        const std::string record = file.substr(81 * (code - 1), 81);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                // The ROM table does start at code 0, hence 8 * code here without the minus one.
                // For A, cell (2, 3) is bit 0x20 of font byte 523 and sits at record byte 21.
                const bool lit = pc::font8x8[8 * code + y] & (0x80 >> x);
                EXPECT_EQ(record[9 * x + y], lit ? 15 : 0) << code << " at " << x << "," << y;
            }
        }
    }
}

TEST(BigFontLoad, IgnoresBytesPastTheBlock)
{
    harness::Session session;
    toolkit::captureBigFont();
    std::string file = harness::readFile(session.path("BASEFONT.DAT"));
    // Taken right after the capture, which fills the block as well as the file, this is what the
    // later load must reproduce.
    const std::string block = blockBytes();
    for (std::size_t i = toolkit::bigFontBlockBytes; i < file.size(); ++i)
        file[i] = static_cast<char>(0x5A);
    harness::writeFile(session.path("BASEFONT.DAT"), file);
    // Emptied so that the match below has to come from the load and not from the capture.
    toolkit::bigFontBlock.fill(0);
    toolkit::loadBigFont();
    EXPECT_EQ(blockBytes(), block);
    // An overlong file is read but not rewritten, so the changed tail is still there.
    EXPECT_EQ(harness::readFile(session.path("BASEFONT.DAT")), file);
}

} // namespace
