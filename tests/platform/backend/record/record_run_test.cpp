// --record in a headless run: the GIF against the script's own captures, its delays against
// the virtual time, the same bytes on every run, and the ways a recording can fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gif_decode.h"
#include "platform/backend/frames/png.h"
#include "platform/clock/clock.h"
#include "platform/program.h"
#include "platform/screen/screen.h"
#include "tests/harness/tmpfs.h"

namespace {

namespace fs = std::filesystem;

// Mode 13 with a bar that moves every 7 ms (faster than a GIF plays, so frames merge) and a
// colour that fades as it goes (a palette that differs from frame to frame).
void moveAFadingBar()
{
    pc::setMode(13);
    for (int step = 0;; ++step) {
        pc::setPaletteEntry(1, (step & 0x3F) | 0x20 << 8);
        pc::fillBox(0, 10, 319, 20, 0);
        pc::fillBox(step % 300, 10, step % 300 + 19, 20, 1 + step % 2);
        pc::spendNs(7'000'000);
    }
}

struct Outcome {
    int status;
    std::string err;
};

Outcome runRecording(const std::string& dir, const std::string& gifPath)
{
    const std::string script = dir + "/record.txt";
    std::ofstream(script) << "wait 100\ndump " << dir << "/at100.pgm\nshot " << dir
                          << "/at100.png\nwait 200\nshot " << dir << "/at300.png\n";
    std::vector<std::string> arguments = {"TEST.EXE", "--headless", "--script", script,
                                          "--limit",  "0.3",        "--record", gifPath};
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    testing::internal::CaptureStderr();
    const int status = pc::runProgram(static_cast<int>(argv.size()), argv.data(),
                                      {"TEST.EXE", "Test 1.0"}, moveAFadingBar);
    return {status, testing::internal::GetCapturedStderr()};
}

std::string freshDir(const char* name)
{
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// The shot at the mode's size, doubled and centred in 640x480 as the recording places mode 13.
std::vector<std::uint32_t> placedShot(const std::string& pngPath)
{
    const pc::DecodedPng shot = pc::decodePng(gif_test::readWholeFile(pngPath), 1 << 20);
    std::vector<std::uint32_t> placed(640 * 480, 0);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            placed[static_cast<std::size_t>(40 + y) * 640 + x] =
                shot.rgb[static_cast<std::size_t>(y / 2) * 320 + x / 2];
    return placed;
}

TEST(RecordRun, FramesAtTheScriptsMomentsAndTheVirtualTime)
{
    const std::string dir = freshDir("tx30-record-");
    const Outcome first = runRecording(dir, dir + "/first.gif");
    ASSERT_EQ(first.status, 124) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string bytes = gif_test::readWholeFile(dir + "/first.gif");
    const gif_test::DecodedGif gif = gif_test::decodeGif(bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.widthPx, 640);
    EXPECT_EQ(gif.heightPx, 480);
    // 100 + 200 ms of script, then the limit's 300 ms.
    EXPECT_EQ(gif.totalDelayCs(), 60);
    bool localColours = false;
    for (const gif_test::DecodedFrame& frame : gif.frames) {
        EXPECT_GE(frame.delayCs, 2);
        localColours = localColours || frame.localColours;
    }
    EXPECT_TRUE(localColours);
    EXPECT_GT(gif.frames.size(), 10u);
    // The frame on show at each capture is what the capture saw.
    ASSERT_NE(gif.frameAt(10), nullptr);
    EXPECT_EQ(gif.frameAt(10)->rgb, placedShot(dir + "/at100.png"));
    EXPECT_EQ(gif.frameAt(30)->rgb, placedShot(dir + "/at300.png"));
    // The dump's indices are the shot's pixels: one colour for each index.
    const std::string dump = gif_test::readWholeFile(dir + "/at100.pgm");
    const std::string header = "P5\n320 200\n255\n";
    ASSERT_EQ(dump.substr(0, header.size()), header);
    const std::vector<std::uint32_t> shot = placedShot(dir + "/at100.png");
    std::map<int, std::uint32_t> colourOfIndex;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int index = static_cast<unsigned char>(dump[header.size() + y * 320 + x]);
            const std::uint32_t rgb = gif.frameAt(10)->rgb[(40 + 2 * y) * 640 + 2 * x];
            EXPECT_EQ(colourOfIndex.emplace(index, rgb).first->second, rgb);
        }
    EXPECT_GE(colourOfIndex.size(), 2u);

    const Outcome second = runRecording(dir, dir + "/second.gif");
    ASSERT_EQ(second.status, 124) << second.err;
    EXPECT_TRUE(gif_test::readWholeFile(dir + "/second.gif") == bytes);
    fs::remove_all(dir);
}

TEST(RecordRun, AFailedWriteEndsTheRecordingNotTheRun)
{
    const std::string dir = freshDir("tx30-record-full-");
    {
        const Outcome full = runRecording(dir, "/dev/full");
        EXPECT_EQ(full.status, 124);
        EXPECT_EQ(full.err, "TEST.EXE: recording stopped: /dev/full: No space left on device\n");
    }
    // A disk that fills up in the middle: what fitted stays a GIF that plays.
    harness::TmpfsMount small(dir + "/small", "size=16k");
    if (!small.mounted())
        GTEST_SKIP() << small.reason();
    const Outcome filled = runRecording(dir, small.path() + "/run.gif");
    EXPECT_EQ(filled.status, 124);
    EXPECT_NE(
        filled.err.find("recording stopped: " + small.path() + "/run.gif: No space left on device"),
        std::string::npos)
        << filled.err;
    const gif_test::DecodedGif gif =
        gif_test::decodeGif(gif_test::readWholeFile(small.path() + "/run.gif"));
    EXPECT_TRUE(gif.ok) << gif.error;
    EXPECT_GT(gif.frames.size(), 1u);
    EXPECT_TRUE(fs::exists(dir + "/at300.png")); // the script went on to its end
}

TEST(RecordRun, AFileThatCannotBeMadeIsABadOption)
{
    const Outcome run = runRecording(freshDir("tx30-record-bad-"), "/nonexistent/run.gif");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "TEST.EXE: --record: cannot write /nonexistent/run.gif: No such file or "
                       "directory\nTry 'TEST.EXE --help' for the options.\n");
}

} // namespace
