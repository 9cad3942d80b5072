// The headless backend: events at their virtual moments, the limit, the dumps and shots,
// and the same files on every run with a fixed clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

// Drives small programs through harness::Session, which scripts waits, keys, mouse moves, dumps
// and shots, and then checks when things happened and what was written. Time is virtual, so
// moments are compared in nanoseconds and long pauses are part of the script. A session is filled
// first, then run, and its files are read while it still exists. Entry functions report back
// through the file's globals, which the tests reset before the run.
void pollForever()
{
    for (;;)
        pc::readKey();
}

void endWithSeven()
{
    pc::pauseSteps(1000);
    pc::endProgram(7);
}

TEST(HeadlessLimit, StopsWith124OnceTheLimitHasPassedAfterTheLastEvent)
{
    // The limit counts from the last event, not from the start: a wait of 300 ms and a limit of 2
    // s stop at 2.3 s, and waits of 100 and 250 ms with a limit of 0 stop at 350 ms.
    const struct {
        std::vector<int> waitsMs;
        double limitS;
        std::uint64_t stoppedAtNs;
    } cases[] = {{{300}, 2, 2'300'000'000}, {{}, 0.5, 500'000'000}, {{100, 250}, 0, 350'000'000}};
    for (const auto& c : cases) {
        harness::Session session;
        for (int ms : c.waitsMs)
            session.wait(ms);
        EXPECT_EQ(session.run(pollForever, c.limitS), 124);
        EXPECT_EQ(session.endedAtNs(), c.stoppedAtNs) << c.limitS;
    }
    harness::Session session;
    EXPECT_EQ(session.wait(100).run(endWithSeven), 7); // a program that ends gives its status
}

struct Arrival {
    std::string key;
    std::uint64_t atNs;
    int mouseX;
};
std::vector<Arrival> arrivals;

void recordKeysUntilEsc()
{
    for (;;) {
        // readKey does not wait: it gives an empty string when no key is there, so the loop keeps
        // polling and notes the time of the first poll that finds one.
        const std::string key = pc::readKey();
        if (key.empty())
            continue;
        arrivals.push_back({key, pc::nowNs(), pc::mouseState().xPx});
        // Checked after the key is recorded, so Esc itself is the last arrival.
        if (key == "\x1b")
            pc::endProgram(0);
    }
}

TEST(HeadlessEvents, TakeEffectAtTheirMomentInScriptOrder)
{
    harness::Session session;
    session.wait(100).key("a").wait(50).type("bc").mouse(40, 30).wait(25).key("Esc");
    arrivals.clear();
    ASSERT_EQ(session.run(recordKeysUntilEsc), 0);
    // The mouse line follows "bc" in the script but shares their moment, so both keys are already
    // read with the mouse at 40. Only "a", 50 ms earlier, sees it elsewhere.
    const struct {
        const char* key;
        std::uint64_t atMs;
        bool mouseMoved;
    } expected[] = {{"a", 100, false}, {"b", 150, true}, {"c", 150, true}, {"\x1b", 175, true}};
    ASSERT_EQ(arrivals.size(), std::size(expected));
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].key, expected[i].key) << i;
        // Seen by the first poll after the event's moment; the mouse moved at that moment too.
        EXPECT_GE(arrivals[i].atNs, expected[i].atMs * 1'000'000) << i;
        // The upper bound allows 100 microseconds between the event and the poll that sees it.
        EXPECT_LT(arrivals[i].atNs, expected[i].atMs * 1'000'000 + 100'000) << i;
        EXPECT_EQ(arrivals[i].mouseX == 40, expected[i].mouseMoved) << i;
    }
}

// Draws what depends on the PC's clock, so only a fixed clock gives the same files.
void drawTheClock()
{
    pc::setMode(13);
    for (int x = 0; x < 320; ++x) {
        // Each column takes a new reading: the second goes to row 10 and the fraction of the day
        // to row 20, both scaled to colours below 256.
        const auto seconds = pc::timeOfDayEpochSeconds();
        pc::setPixel(x, 10, static_cast<int>(seconds % 256));
        pc::setPixel(x, 20, static_cast<int>(pc::timeOfDayFraction() * 256));
        pc::pauseSteps(20'000);
    }
    pc::endProgram(0);
}

std::vector<std::string> runAndReadFiles(const std::string& clock)
{
    harness::Session session;
    // The first dump and the shot fall at 1.5 s and the second dump at 3.5 s, while the columns
    // are still being drawn.
    session.clock(clock).wait(1500).script("dump a.pgm\nshot a.png\nwait 2000\ndump b.pgm");
    EXPECT_EQ(session.run(drawTheClock), 0);
    return {harness::readFile(session.path("a.pgm")), harness::readFile(session.path("a.png")),
            harness::readFile(session.path("b.pgm"))};
}

TEST(HeadlessDeterminism, SameScriptAndClockGiveTheSameFilesByteForByte)
{
    const auto first = runAndReadFiles("2026-12-22 10:00:00");
    const auto second = runAndReadFiles("2026-12-22 10:00:00");
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i] == second[i]) << "file " << i << " differs between runs";
    EXPECT_NE(first[0], first[2]); // the picture changed in between
    // A start 7 seconds later shifts the values in row 10 by 7 modulo 256, so the first dump
    // cannot be the same.
    EXPECT_NE(runAndReadFiles("2026-12-22 10:00:07")[0], first[0]); // and follows the clock
}

void drawMarkers()
{
    pc::setMode(13);
    pc::setPixel(0, 0, 1);
    pc::setPixel(319, 199, 200);
    // Holds the graphics screen while the script takes g.pgm and g.png at 100 ms; the pause after
    // the text does the same for the captures at 1100 ms.
    pc::pauseSteps(1'000'000);
    pc::setMode(0);
    pc::locate(1, 1);
    pc::print("A\x82 \xa5");
    pc::pauseSteps(1'000'000);
    pc::endProgram(0);
}

// Reads four bytes, the highest first, as PNG stores its numbers: 00 00 01 40 gives 320. The
// caller makes sure that at + 4 is within the string.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

TEST(HeadlessCaptures, DumpsAndShotsOfTheRightSizeAndKind)
{
    harness::Session session;
    session.wait(100).script("dump g.pgm\nshot g.png\nwait 1000\ndump t.txt\nshot t.png");
    ASSERT_EQ(session.run(drawMarkers), 0);
    const std::string header = "P5\n320 200\n255\n";
    const std::string pgm = harness::readFile(session.path("g.pgm"));
    ASSERT_EQ(pgm.size(), header.size() + 320 * 200);
    EXPECT_EQ(pgm.substr(0, header.size()), header);
    // The two markers sit in opposite corners, so they must be the first and the last byte of the
    // picture: 199 * 320 + 319 = 63999 of 64000.
    EXPECT_EQ(pgm[header.size()], 1);
    EXPECT_EQ(static_cast<unsigned char>(pgm.back()), 200);

    const std::string text = harness::readFile(session.path("t.txt"));
    // A text dump keeps the blanks at the end of a row: four characters printed and 76 spaces make
    // up the 80 columns.
    const std::string firstRow = "A\xc3\xa9 \xc3\x91" + std::string(76, ' ') + "\n"; // Aé Ñ
    EXPECT_EQ(text.substr(0, firstRow.size()), firstRow);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), pc::screen().textRows);

    const struct {
        const char* name;
        std::uint32_t widthPx, heightPx;
    } shots[] = {{"g.png", 320, 200}, {"t.png", 640, 400}};
    for (const auto& shot : shots) {
        const std::string png = harness::readFile(session.path(shot.name));
        // The width is at byte 16, after the 8-byte signature and the length and type of the first
        // chunk, and the height at byte 20, so 24 bytes have to be there before they are read.
        ASSERT_GT(png.size(), 24u) << shot.name;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << shot.name;
        EXPECT_EQ(bigEndianAt(png, 16), shot.widthPx) << shot.name;
        EXPECT_EQ(bigEndianAt(png, 20), shot.heightPx) << shot.name;
    }
}

bool programSawFailure = false;

void catchFailuresWhilePolling()
{
    // Swallows each pc::Failure and polls on, so the run can end only if the stop takes some other
    // way out than an exception of this type.
    for (;;) {
        try {
            pc::readKey();
        } catch (const pc::Failure&) {
            programSawFailure = true;
        }
    }
}

TEST(HeadlessCaptures, UnwritableDumpStopsTheRunWithoutReachingTheProgram)
{
    harness::Session session;
    // Nothing creates the folder, so the dump cannot be written. The run has to end with status 1
    // while the program's own handler stays untouched.
    session.wait(10).script("dump no/such/folder/x.pgm");
    programSawFailure = false;
    EXPECT_EQ(session.run(catchFailuresWhilePolling), 1);
    EXPECT_FALSE(programSawFailure);
}

} // namespace
