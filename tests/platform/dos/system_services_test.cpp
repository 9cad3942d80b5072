// Time and date texts, random numbers, counted pauses, the ROM font seen through peeks,
// data lists and the end of the program.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <set>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/machine.h"
#include "platform/screen/fonts.h"
#include "tests/harness/session.h"

namespace {

// The tests set a time of day, move the virtual clock by exact amounts and compare what the
// services return. The reset before each test matters because the clock and the peek segment are
// state that the tests share. Service calls take virtual time themselves, so exact comparisons
// have to count their cost. The test of the program's end runs in a session instead, as it opens a
// file.
struct SystemTest : ::testing::Test {
    void SetUp() override { pc::resetMachine(); }
};

// The fields are taken as local time, so the expected texts hold in whatever time zone the host
// uses. std::tm counts years from 1900 and months from 0: December 2026 is stored as 126 and 11.
std::int64_t localEpoch(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time is in force; a fixed 0 would put
    // dates in summer off by the hour.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

TEST_F(SystemTest, TimeAndDateTextsRoundTheSecondsFromHalf)
{
    // From 09:05:07, 499 ms still round down, and 500 to 1'499 ms show :08. Fifteen hours lead
    // past midnight to 00:05:07 of the next day.
    const struct {
        std::uint64_t afterMs;
        const char* time;
        const char* date;
    } cases[] = {
        {0, "09:05:07", "12-02-2026"},
        {499, "09:05:07", "12-02-2026"},
        {500, "09:05:08", "12-02-2026"},
        {1'499, "09:05:08", "12-02-2026"},
        {3'600'000 * 15, "00:05:07", "12-03-2026"},
    };
    for (const auto& c : cases) {
        // Each afterMs counts from the start of its own case, not from where the previous one left
        // the clock.
        pc::resetClock();
        pc::useFixedTimeOfDay(localEpoch(2026, 12, 2, 9, 5, 7));
        pc::spendNs(c.afterMs * 1'000'000);
        EXPECT_EQ(pc::timeText(), c.time) << c.afterMs;
        EXPECT_EQ(pc::dateText(), c.date) << c.afterMs;
    }
}

// From half a second before midnight the time shows 00:00:00; the date turns with it, also
// at the end of a month and of a year.
TEST_F(SystemTest, TheDateTurnsWithTheRoundedTime)
{
    // Each case starts at 23:59:59, so 499 ms stay in the old day and 500 ms reach the new one.
    // 2028 is a leap year, so February 28 is followed by the 29th.
    const struct {
        int year, month, day;
        std::uint64_t afterMs;
        const char* time;
        const char* date;
    } cases[] = {
        {2026, 12, 2, 499, "23:59:59", "12-02-2026"},
        {2026, 12, 2, 500, "00:00:00", "12-03-2026"},
        {2026, 11, 30, 500, "00:00:00", "12-01-2026"},
        {2026, 12, 31, 499, "23:59:59", "12-31-2026"},
        {2026, 12, 31, 500, "00:00:00", "01-01-2027"},
        {2028, 2, 28, 600, "00:00:00", "02-29-2028"},
    };
    for (const auto& c : cases) {
        pc::resetClock();
        pc::useFixedTimeOfDay(localEpoch(c.year, c.month, c.day, 23, 59, 59));
        pc::spendNs(c.afterMs * 1'000'000);
        EXPECT_EQ(pc::timeText(), c.time) << c.date;
        EXPECT_EQ(pc::dateText(), c.date) << c.time;
    }
}

// How long the texts the program last read stay true: until the next half second, when the
// rounded time turns; nothing once one of them has turned already.
TEST_F(SystemTest, ClockTextsHoldUntilTheRoundedTimeTurns)
{
    pc::useFixedTimeOfDay(localEpoch(2026, 12, 2, 23, 59, 58));
    pc::spendNs(200'000'000);
    // With no text read yet, the answer is the time to the next turn: from 58.2 s to 58.5 s are
    // 300'000'000 ns.
    const std::uint64_t nothingReadNs = pc::nsWhileClockTextsHold();
    EXPECT_EQ(nothingReadNs, 300'000'000u);
    EXPECT_EQ(pc::timeText(), "23:59:58");
    // Reading the time cost serviceCallNs, which is gone from the 300'000'000. Asking how long the
    // texts hold takes no time, or the exact sums here would not come out.
    EXPECT_EQ(pc::nsWhileClockTextsHold(), 300'000'000u - pc::cost::serviceCallNs);
    pc::spendNs(pc::nsWhileClockTextsHold() - 1);
    EXPECT_EQ(pc::nsWhileClockTextsHold(), 1u);
    pc::spendNs(1);
    EXPECT_EQ(pc::nsWhileClockTextsHold(), 0u); // 23:59:59 now, the text said :58
    EXPECT_EQ(pc::timeText(), "23:59:59");
    // The text was read at 58.5 s and holds until 59.5 s: one second less the cost of reading it.
    EXPECT_EQ(pc::nsWhileClockTextsHold(), 1'000'000'000u - pc::cost::serviceCallNs);
    EXPECT_EQ(pc::dateText(), "12-02-2026");
    // At the turn of the day the time read again holds, the date read before does not.
    pc::spendNs(pc::nsWhileClockTextsHold());
    EXPECT_EQ(pc::timeText(), "00:00:00");
    EXPECT_EQ(pc::nsWhileClockTextsHold(), 0u);
    EXPECT_EQ(pc::dateText(), "12-03-2026");
    EXPECT_GT(pc::nsWhileClockTextsHold(), 0u);
}

TEST_F(SystemTest, SecondsSinceMidnightFollowTheClock)
{
    pc::useFixedTimeOfDay(localEpoch(2026, 12, 22, 10, 0, 1));
    pc::spendNs(250'000'000);
    // 10 * 3600 + 1 + 0.25: the fraction of the second is kept, unlike in the time text.
    EXPECT_NEAR(pc::secondsSinceMidnight(), 36'001.25, 0.01);
}

TEST_F(SystemTest, RandomNumbersAreUniformAndRepeatPerSeed)
{
    const auto draw = [](double seed) {
        pc::seedRandom(seed);
        std::array<float, 2000> values{};
        for (float& v : values)
            v = pc::randomUnit();
        return values;
    };
    const auto first = draw(36'001.25);
    EXPECT_EQ(draw(36'001.25), first);
    // The seeds differ by only 0.05, so the fraction of a seed has to count.
    EXPECT_NE(draw(36'001.30), first);
    std::array<int, 10> buckets{};
    for (float v : first) {
        // These two end the test before a value outside 0 to 1 could index past the ten buckets.
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ++buckets[static_cast<std::size_t>(v * 10)];
    }
    // 2000 draws in 10 buckets average 200. The standard deviation is about 13, so 60 leaves ample
    // room for chance.
    for (int count : buckets)
        EXPECT_NEAR(count, 200, 60);
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 1990u);
}

TEST_F(SystemTest, PausesAndRandomNumbersCostVirtualTime)
{
    pc::pauseSteps(160'000);
    EXPECT_EQ(pc::nowNs(), 160'000 * pc::cost::pauseStepNs);
    // A negative count must cost nothing rather than wrap to a huge unsigned time; the sum below
    // grows by randomNs alone.
    pc::pauseSteps(-5);
    pc::randomUnit();
    EXPECT_EQ(pc::nowNs(), 160'000 * pc::cost::pauseStepNs + pc::cost::randomNs);
}

TEST_F(SystemTest, PeeksSeeTheRomFontAndZerosElsewhere)
{
    EXPECT_EQ(pc::peekSegment(), pc::defaultDataSegment);
    // An address is segment * 16 + offset: 0xFFA6 with offset 14 is 0xFFA6E, the same byte as
    // 0xF000 with offset 0xFA6E, which is used further down.
    pc::selectPeekSegment(0xFFA6);
    for (int code : {0, 65, 127, 128, 255}) {
        for (int row : {0, 7}) {
            // Eight bytes to a character, one to a row: code 65, row 7 is at 14 + 520 + 7 = 541.
            const auto offset = static_cast<std::uint16_t>(14 + 8 * code + row);
            EXPECT_EQ(pc::peekByte(offset), pc::font8x8[static_cast<std::size_t>(8 * code + row)])
                << code << " " << row;
        }
    }
    EXPECT_EQ(pc::peekByte(13), 0); // just before the font
    pc::selectPeekSegment(0xF000);
    EXPECT_EQ(pc::peekByte(0xFA6E + 8 * 'A' + 3), pc::font8x8[8 * 'A' + 3]);
    // The same offset in another segment is another address, outside the font, so it reads as
    // zero.
    pc::selectPeekSegment(0);
    EXPECT_EQ(pc::peekByte(0xFA6E + 8 * 'A' + 3), 0);
    pc::resetSystem();
    EXPECT_EQ(pc::peekSegment(), pc::defaultDataSegment);
}

TEST_F(SystemTest, DataListReadsInOrderAndFailsPastTheEnd)
{
    const int values[] = {18, -1, 205};
    pc::DataList list{values};
    EXPECT_EQ(pc::readData(list), 18);
    EXPECT_EQ(pc::readData(list), -1);
    EXPECT_EQ(pc::readData(list), 205);
    // The inner catch checks the words and throws again; without that, EXPECT_THROW would see no
    // exception.
    EXPECT_THROW(
        {
            try {
                pc::readData(list);
            } catch (const pc::Failure& failure) {
                EXPECT_STREQ(failure.what(), "Out of DATA");
                throw;
            }
        },
        pc::Failure);
    pc::restoreData(list);
    EXPECT_EQ(pc::readData(list), 18);
}

TEST(EndProgram, ClosesFilesAndCarriesTheStatus)
{
    harness::Session session;
    pc::openFile("OUT.TXT", pc::FileMode::output, 3);
    try {
        pc::endProgram(7);
        FAIL() << "endProgram returned";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.status, 7);
    }
    // The test never closes number 3 itself, so endProgram has to have done it before throwing.
    EXPECT_FALSE(pc::fileIsOpen(3));
}

} // namespace
