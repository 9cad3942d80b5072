// TX30.CFG: reading the five values, the scheme table and the file's exact bytes.
#include <gtest/gtest.h>

#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "shell/desktop/config.h"
#include "tests/harness/session.h"
#include "toolkit/scheme.h"

namespace {

// One file and what loading it must give. Lines one, two, four and five of the bytes become
// titleBar, buttonArt, clock and titleText; light and dark are not in the file but follow from the
// scheme name on line three. The cases fill the members by position, so their order matters.
struct LoadCase {
    const char* what;
    const char* bytes;
    int titleBar, buttonArt;
    const char* scheme;
    int clock, titleText;
    int light, dark;
};

TEST(LoadConfig, ReadsFiveValuesAndAppliesTheScheme)
{
    // The fifth case spells numbers loosely: 9.0 gives 9, 1E1 gives 10, +0.9E1 gives 9, and 015
    // followed by the byte 0x1A gives 15.
    const LoadCase cases[] = {
        {"defaults", "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n", 1, 0, "default", 0, 15, 15, 7},
        {"capital B matches no row", "1\r\n0\r\n\"Blue\"\r\n0\r\n15\r\n", 1, 0, "Blue", 0, 15, 0,
         0},
        {"black, last row", "2\r\n3\r\n\"black\"\r\n4\r\n5\r\n", 2, 3, "black", 4, 5, 7, 0},
        {"unquoted name, blanks before numbers", "  -1\r\n 0\r\ncyan\r\n0\r\n15\r\n", -1, 0, "cyan",
         0, 15, 11, 3},
        {"numbers as BASIC reads them, an end-of-file byte after the last",
         "9.0\r\n1E1\r\n\"cyan\"\r\n+0.9E1\r\n 015\x1A", 9, 10, "cyan", 9, 15, 11, 3},
        {"lines after the fifth are never read", "1\r\n0\r\n\"red\"\r\n0\r\n15\r\nzz\r\n7\r\n", 1,
         0, "red", 0, 15, 12, 4},
    };
    for (const LoadCase& c : cases) {
        harness::Session session;
        // The configuration outlives a session, and an unmatched name leaves the old colours in
        // place. Without this reset "Blue" would show 15 and 7 from the case before it instead of
        // 0 and 0.
        shell::shellConfig = {};
        harness::writeFile(session.path("TX30.CFG"), c.bytes);
        shell::loadConfig();
        EXPECT_EQ(shell::shellConfig.titleBarColour, c.titleBar) << c.what;
        EXPECT_EQ(shell::shellConfig.buttonArtColour, c.buttonArt) << c.what;
        EXPECT_EQ(shell::shellConfig.schemeName, c.scheme) << c.what;
        EXPECT_EQ(shell::shellConfig.clockColour, c.clock) << c.what;
        EXPECT_EQ(shell::shellConfig.titleTextColour, c.titleText) << c.what;
        EXPECT_EQ(shell::shellConfig.schemeLight, c.light) << c.what;
        EXPECT_EQ(shell::shellConfig.schemeDark, c.dark) << c.what;
        // The toolkit draws with what was read.
        EXPECT_EQ(toolkit::toolkitScheme.light, c.light) << c.what;
        EXPECT_EQ(toolkit::toolkitScheme.dark, c.dark) << c.what;
        EXPECT_EQ(toolkit::toolkitScheme.titleBarColour, c.titleBar) << c.what;
        EXPECT_EQ(toolkit::toolkitScheme.buttonArtColour, c.buttonArt) << c.what;
        // File number 1 must be free again after a load, or a later open under that number would
        // collide.
        EXPECT_FALSE(pc::fileIsOpen(1)) << c.what;
    }
}

// The second load runs without a reset in between: the name is replaced by "purple", while 10 and
// 2 remain from "green".
TEST(LoadConfig, UnknownSchemeKeepsTheColoursOfTheLastKnownOne)
{
    harness::Session session;
    shell::shellConfig = {};
    harness::writeFile(session.path("TX30.CFG"), "1\r\n0\r\n\"green\"\r\n0\r\n15\r\n");
    shell::loadConfig();
    harness::writeFile(session.path("TX30.CFG"), "1\r\n0\r\n\"purple\"\r\n0\r\n15\r\n");
    shell::loadConfig();
    EXPECT_EQ(shell::shellConfig.schemeName, "purple");
    EXPECT_EQ(shell::shellConfig.schemeLight, 10);
    EXPECT_EQ(shell::shellConfig.schemeDark, 2);
}

TEST(LoadConfig, FailsOnAMissingShortOrBadFile)
{
    // The limits are those of a signed 16-bit integer: 40000 is too large as it stands, and
    // 32767.5 rounds up to 32768, one past the highest value. In the last case the byte 0x1A ends
    // the input after the fourth value, so the 15 behind it does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"missing", nullptr},
        {"four lines", "1\r\n0\r\n\"default\"\r\n0\r\n"},
        {"empty", ""},
        {"not a number", "1\r\nx\r\n\"default\"\r\n0\r\n15\r\n"},
        {"beyond 16 bits", "40000\r\n0\r\n\"default\"\r\n0\r\n15\r\n"},
        {"rounds beyond 16 bits", "32767.5\r\n0\r\n\"default\"\r\n0\r\n15\r\n"},
        {"ends at an end-of-file byte", "1\r\n0\r\n\"default\"\r\n0\x1A\r\n15\r\n"},
    };
    for (const auto& [what, bytes] : cases) {
        harness::Session session;
        // A null pointer means no file is written, which leaves the session's fresh directory
        // without one; the empty string still creates a file of no bytes.
        if (bytes != nullptr)
            harness::writeFile(session.path("TX30.CFG"), bytes);
        EXPECT_THROW(shell::loadConfig(), pc::Failure) << what;
    }
}

// The argument is how many rows of the scheme table are searched. Black stands in row eight, so a
// search of seven misses it and light stays at the 0 set by the reset, while a search of eight
// finds 7. Yellow lies within the first seven.
TEST(ApplyScheme, TheFirstSevenRowsLeaveBlackOut)
{
    shell::shellConfig = {};
    shell::shellConfig.schemeName = "black";
    shell::applyScheme(7);
    EXPECT_EQ(shell::shellConfig.schemeLight, 0);
    shell::applyScheme(8);
    EXPECT_EQ(shell::shellConfig.schemeLight, 7);
    shell::shellConfig.schemeName = "yellow";
    shell::applyScheme(7);
    EXPECT_EQ(shell::shellConfig.schemeLight, 14);
    EXPECT_EQ(shell::shellConfig.schemeDark, 6);
}

TEST(WriteConfigFile, FiveLinesWithCrLfAndNothingAfter)
{
    harness::Session session;
    shell::shellConfig = {};
    shell::shellConfig.titleBarColour = 1;
    shell::shellConfig.schemeName = "default";
    shell::shellConfig.titleTextColour = 15;
    // The old content is longer than the new: the five lines take 3 + 3 + 11 + 3 + 4 = 24 bytes,
    // so a write that failed to truncate would leave 76 x characters behind them.
    harness::writeFile(session.path("TX30.CFG"), std::string(100, 'x'));
    // The argument is the file number to write under, tried here with 10 and below with 1.
    shell::writeConfigFile(10);
    EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n");
    EXPECT_FALSE(pc::fileIsOpen(10));
    shell::shellConfig.titleBarColour = -3;
    shell::shellConfig.schemeName = "magenta";
    shell::writeConfigFile(1);
    EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), "-3\r\n0\r\n\"magenta\"\r\n0\r\n15\r\n");
}

} // namespace
