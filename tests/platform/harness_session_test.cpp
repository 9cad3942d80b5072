// The test harness itself: its directory, its clean-up when a run fails, captures and the
// comparison with reference dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/backend/frames/image.h"
#include "platform/clock/backend.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

// A program for session.run that fails at its first call: a new session's directory holds no such
// file, so the open throws.
void openMissingFile()
{
    pc::openFile("MISSING.DAT", pc::FileMode::input, 1);
}

TEST(HarnessSession, LeavesItsDirectoryAndTheBackendEvenWhenAFailureEscapes)
{
    // Taken before the session exists, because its constructor changes the current directory.
    const auto before = std::filesystem::current_path();
    // Declared outside the block so that the path is still known once the session is gone.
    std::string dir;
    {
        harness::Session session;
        dir = session.dir();
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
        harness::writeFile(session.path("NOTE.TXT"), "x");
        // Leaves a scripted step in the session, so the clean-up is checked with a script that is
        // not empty.
        session.wait(10);
        EXPECT_THROW(session.run(openMissingFile), pc::Failure);
        // Checked while the session still lives: run itself has to take the backend out when a
        // failure passes through it, without waiting for the destructor.
        EXPECT_EQ(pc::installedBackend(), nullptr);
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(harness::fileExists(dir));
}

// Draws the same pixel twice with a pause after each, so the colour found in a capture tells in
// which pause it was taken. The argument of endProgram is what run returns.
void drawAndWait()
{
    pc::setMode(13);
    pc::setPixel(3, 4, 9);
    pc::pauseSteps(200'000);
    pc::setPixel(3, 4, 10);
    pc::pauseSteps(2'000'000);
    pc::endProgram(0);
}

TEST(HarnessSession, CaptureAndCallSeeTheScreenAtTheirMoment)
{
    harness::Session session;
    pc::Screen early;
    pc::Screen late;
    // No screen mode has this value, so a call that never happens is noticed.
    int calledAtMode = -1;
    // The waits add up: the first capture falls in the pause after colour 9, and the second, 500
    // later, in the pause after colour 10. The steps take effect during run, so the variables they
    // refer to must live until it returns.
    session.wait(100).capture(early).wait(500).capture(late).at(
        [&] { calledAtMode = pc::screen().mode; });
    ASSERT_EQ(session.run(drawAndWait), 0);
    EXPECT_EQ(harness::paletteIndexAt(early, 3, 4), 9);
    EXPECT_EQ(harness::paletteIndexAt(late, 3, 4), 10);
    // Column 320 and row -1 lie outside the picture and must give -1. Without a range check, (320,
    // 0) would be taken for the first pixel of row 1.
    EXPECT_EQ(harness::paletteIndexAt(late, 320, 0), -1);
    EXPECT_EQ(harness::paletteIndexAt(late, 0, -1), -1);
    EXPECT_EQ(calledAtMode, 13);
}

// The reference tests must not follow a TX30_UPDATE_REFERENCES of the caller.
struct UpdateVariable {
    // Empty when the variable was not set at all, which differs from being set to an empty text;
    // the destructor restores either state.
    std::optional<std::string> saved;
    // A copy would restore the variable a second time, perhaps in the middle of another test.
    UpdateVariable(const UpdateVariable&) = delete;
    UpdateVariable& operator=(const UpdateVariable&) = delete;
    UpdateVariable()
    {
        // The value is copied into a string because the pointer from getenv need not stay good
        // once the environment changes.
        if (const char* value = std::getenv("TX30_UPDATE_REFERENCES"))
            saved = value;
        unsetenv("TX30_UPDATE_REFERENCES");
    }
    ~UpdateVariable()
    {
        if (saved)
            setenv("TX30_UPDATE_REFERENCES", saved->c_str(), 1);
        else
            unsetenv("TX30_UPDATE_REFERENCES");
    }
    void set(bool on)
    {
        on ? setenv("TX30_UPDATE_REFERENCES", "1", 1) : unsetenv("TX30_UPDATE_REFERENCES");
    }
};

// Resets the machine first, so that two calls differ in the one pixel alone. The screen is
// returned by value, so later drawing leaves it as it is.
pc::Screen graphicsScreen(int changedIndex)
{
    pc::resetMachine();
    pc::setMode(13);
    pc::setPixel(3, 4, changedIndex);
    return pc::screen();
}

// Walks through the life of a reference. Without one, the comparison gives a message and leaves
// the actual dump; with updating on, it stores the dump and passes; with updating off, the same
// screen compares equal. An empty message means success.
TEST(HarnessReference, MissingThenUpdatedThenEqual)
{
    UpdateVariable update;
    harness::Session session;
    const std::string reference = session.path("picture.pgm");
    const pc::Screen screen = graphicsScreen(0);

    const std::string message = harness::compareWithReference(screen, reference);
    EXPECT_NE(message.find("no reference"), std::string::npos) << message;
    EXPECT_TRUE(harness::fileExists(session.path("picture.actual.pgm")));

    update.set(true);
    EXPECT_EQ(harness::compareWithReference(screen, reference), "");
    update.set(false);
    EXPECT_EQ(harness::readFile(reference), pc::dumpOf(screen));
    EXPECT_EQ(harness::compareWithReference(screen, reference), "");
}

TEST(HarnessReference, AMismatchCountsTheDifferencesAndLeavesBothPicturesUntilItPasses)
{
    UpdateVariable update;
    harness::Session session;
    const std::string reference = session.path("picture.pgm");
    const pc::Screen expected = graphicsScreen(0);
    harness::writeFile(reference, pc::dumpOf(expected));
    pc::Screen changed = graphicsScreen(9);
    // Index 63999 is row 199, column 319. With (3, 4) that makes two differences, and the box
    // around them runs from one to the other.
    changed.pixels[200 * 320 - 1] = 1; // the last pixel: the box reaches the far corner
    changed.palette[9] = 0x3F0000;     // the expected picture is drawn in this palette

    const std::string message = harness::compareWithReference(changed, reference);
    EXPECT_NE(message.find("2 pixels differ, within (3, 4)-(319, 199); the first at (3, 4): "
                           "reference 0, actual 9"),
              std::string::npos)
        << message;
    EXPECT_EQ(harness::readFile(session.path("picture.actual.pgm")), pc::dumpOf(changed));
    pc::Screen expectedInChangedPalette = expected;
    expectedInChangedPalette.palette = changed.palette;
    // Builds the picture that the comparison should have left, with the reference's pixels in the
    // changed palette, so that the two files can be compared byte for byte.
    pc::writeShot(session.path("wanted.png"), expectedInChangedPalette, pc::MouseState{});
    EXPECT_EQ(harness::readFile(session.path("picture.expected.png")),
              harness::readFile(session.path("wanted.png")));
    EXPECT_TRUE(harness::fileExists(session.path("picture.actual.png")));

    // A comparison that passes must also remove the three files left by the failed one.
    EXPECT_EQ(harness::compareWithReference(expected, reference), "");
    for (const char* left : {"picture.actual.pgm", "picture.actual.png", "picture.expected.png"})
        EXPECT_FALSE(harness::fileExists(session.path(left))) << left;
}

TEST(HarnessReference, AReferenceOfAnotherSizeIsNamedSo)
{
    UpdateVariable update;
    harness::Session session;
    const std::string reference = session.path("picture.pgm");
    // Header and data agree with each other, so the one thing wrong is the height of 199 rows.
    harness::writeFile(reference, pc::pgmHeader(320, 199) + std::string(320 * 199, '\0'));
    const std::string message = harness::compareWithReference(graphicsScreen(0), reference);
    EXPECT_NE(message.find("the reference is not a 320x200 dump"), std::string::npos) << message;
    EXPECT_FALSE(harness::fileExists(session.path("picture.expected.png")));
}

// Text screens are compared by rows. The X printed at row 3, column 2 turns "Hola" into "HXla",
// and the message must give both the row and its new text.
TEST(HarnessReference, TextScreensNameTheDifferingRow)
{
    UpdateVariable update;
    harness::Session session;
    const std::string reference = session.path("menu.txt");
    pc::resetMachine();
    pc::locate(3, 1);
    pc::print("Hola");
    update.set(true);
    harness::compareWithReference(pc::screen(), reference);
    // Must be off again before the next comparison, which would otherwise replace the reference
    // and pass.
    update.set(false);
    pc::locate(3, 2);
    pc::print("X");
    const std::string message = harness::compareWithReference(pc::screen(), reference);
    EXPECT_NE(message.find("row 3 differs"), std::string::npos) << message;
    EXPECT_NE(message.find("HXla"), std::string::npos) << message;
    EXPECT_TRUE(harness::fileExists(session.path("menu.actual.txt")));
}

} // namespace
