// The program entry: options, scripts and the exit status of a headless run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "platform/clock/backend.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "tests/harness/session.h"

namespace {

// Runs pc::runProgram in this process with small entry functions and checks the exit status, the
// two output streams and the files a run leaves. runWith builds argv and captures the output;
// runWithStandardOutput does the same job in a forked child, where standard output can be broken
// without harming the test process. The entries take no arguments, so clockAtStart and
// signalToRaise carry values between them and the tests. Cases that touch files work inside a
// harness::Session made before the run.
std::int64_t clockAtStart = 0;

void waitForKeyThenDraw()
{
    clockAtStart = pc::timeOfDayEpochSeconds();
    pc::setMode(13);
    // Blocks until the script's key arrives, so the pixel below is drawn after that moment and not
    // at the start.
    pc::waitForKey();
    pc::setPixel(1, 1, 77);
    // Keeps the program running after the pixel is drawn, so that the script reaches its dump, 50
    // ms after the key, before the program ends.
    pc::pauseSteps(100'000);
    pc::endProgram(5);
}

void pollForever()
{
    // Never returns by itself: a run with this entry ends through its options, its limit or an
    // error in its setup.
    for (;;)
        pc::readKey();
}

void openMissingFile()
{
    // The file is not created by any case, so opening it for input throws a pc::Failure, which
    // this function lets through to its caller.
    pc::openFile("MISSING.DAT", pc::FileMode::input, 1);
}

// A program that shows the failure itself and then ends with it, as the shell does.
void showMissingFileThenEnd()
{
    // Passing the failure on with the status gives the same line on stderr as letting it escape,
    // which the table below checks with the same expected text for both entries.
    try {
        openMissingFile();
    } catch (const pc::Failure& failure) {
        pc::print(failure.what());
        pc::endProgramAfterFailure(1, failure);
    }
}

// Writes numbered lines to an open file until stopped; raises `signalNumber` (when not 0)
// after the third line.
int signalToRaise = 0;
void logUntilStopped()
{
    // The file is never closed here, so whatever stops the loop finds it open with lines already
    // printed to it.
    pc::openFile("LOG.TXT", pc::FileMode::output, 1);
    for (int line = 1;; ++line) {
        pc::printToFile(1, std::to_string(line));
        pc::pauseSteps(1000);
        if (line == 3 && signalToRaise != 0)
            std::raise(signalToRaise);
    }
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome runWith(std::vector<std::string> arguments, void (*entry)())
{
    // The parameter is a copy, so the program name can be put in front. This must come before argv
    // is built, because an insertion could move the strings that argv points to.
    arguments.insert(arguments.begin(), "TEST.EXE");
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both captures have to be running before this call and be read after it, since reading a
    // capture also ends it.
    const int status =
        pc::runProgram(static_cast<int>(argv.size()), argv.data(), {"TEST.EXE", "Test 1.0"}, entry);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

TEST(ProgramEntry, StatusAndMessagesOfEachWayARunEnds)
{
    // The expected texts are beginnings, not whole outputs, so an empty one accepts any output.
    // The help case, for instance, checks just its first line.
    const struct {
        std::vector<std::string> arguments;
        void (*entry)();
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, pollForever, 0, "Usage: TEST.EXE [options]", ""},
        {{"--version"}, pollForever, 0, "Test 1.0 (TEST.EXE)\n", ""},
        {{"--frobnicate"},
         pollForever,
         2,
         "",
         "TEST.EXE: unknown option '--frobnicate'\nTry 'TEST.EXE --help'"},
        {{"--headless", "--script", "bad.txt"},
         pollForever,
         2,
         "",
         "TEST.EXE: bad.txt: line 2: unknown command 'jump'"},
        {{"--headless", "--script=none.txt"},
         pollForever,
         2,
         "",
         "TEST.EXE: cannot read the script none.txt"},
        {{"--headless", "--mic", "none.raw"}, pollForever, 2, "", "TEST.EXE: --mic none.raw: "},
        {{"--headless", "--script", "."},
         pollForever,
         2,
         "",
         "TEST.EXE: cannot read the script .: not a regular file\n"},
        {{"--headless", "--script", "/dev/zero"},
         pollForever,
         2,
         "",
         "TEST.EXE: cannot read the script /dev/zero: not a regular file\n"},
        {{"--headless", "--mic", "."},
         pollForever,
         2,
         "",
         "TEST.EXE: --mic .: not a regular file\n"},
        {{"--headless", "--mic", "/dev/zero"},
         pollForever,
         2,
         "",
         "TEST.EXE: --mic /dev/zero: not a regular file\n"},
        {{"--headless", "--limit", "0.2"}, pollForever, 124, "", ""},
        {{"--headless"}, openMissingFile, 1, "", "TEST.EXE: File not found: MISSING.DAT\n"},
        {{"--headless"}, showMissingFileThenEnd, 1, "", "TEST.EXE: File not found: MISSING.DAT\n"},
        {{"--headless", "--dir", "bad.txt/inside"},
         pollForever,
         1,
         "",
         "TEST.EXE: --dir: Path not found: bad.txt/inside\n"},
    };
    for (const auto& c : cases) {
        // A new session for each case keeps the files of one run from the next. bad.txt is there
        // in all of them: its second line is the unknown command, and it also serves as a plain
        // file in the middle of the path bad.txt/inside.
        harness::Session session;
        harness::writeFile(session.path("bad.txt"), "wait 10\njump 3\n");
        const Outcome run = runWith(c.arguments, c.entry);
        const std::string what = c.arguments.back();
        EXPECT_EQ(run.status, c.status) << what;
        // rfind with position 0 can match at the very start alone, which makes this a test for a
        // prefix.
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << what << ": " << run.out;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << what << ": " << run.err;
        // The backend must be uninstalled however the run ended, or the next run in this process
        // would find it still in place.
        EXPECT_EQ(pc::installedBackend(), nullptr) << what;
    }
}

// The stop comes while a file is open: the shutdown must not ask the stopped backend again
// (it used to stop a second time, with nothing to catch it, and the process aborted), and the
// unfinished file leaves the old one as it was.
TEST(ProgramEntry, StopsInOrderWhileAFileIsOpen)
{
    // A run stopped by a signal ends with 128 plus its number: SIGINT is 2, giving 130, SIGTERM
    // 15, giving 143, and SIGHUP 1, giving 129. Their limit of 1000 is far off so that the signal
    // comes first; the limit itself gives 124.
    const struct {
        const char* what;
        int signalNumber;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"limit", 0, {"--headless", "--limit", "0.3"}, 124},
        {"SIGINT", SIGINT, {"--headless", "--limit", "1000"}, 130},
        {"SIGTERM", SIGTERM, {"--headless", "--limit", "1000"}, 143},
        {"SIGHUP", SIGHUP, {"--headless", "--limit", "1000"}, 129},
    };
    for (const auto& c : cases) {
        harness::Session session;
        harness::writeFile(session.path("LOG.TXT"), "old\r\n");
        // Has to be set before the run, as logUntilStopped reads it after its third line.
        signalToRaise = c.signalNumber;
        const Outcome run = runWith(c.arguments, logUntilStopped);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(harness::readFile(session.path("LOG.TXT")), "old\r\n") << c.what;
        EXPECT_EQ(pc::installedBackend(), nullptr) << c.what;
    }
    // Back to 0, so that a later run of logUntilStopped raises nothing.
    signalToRaise = 0;
}

// Runs the entry in a child whose standard output is /dev/full or closed; returns its status
// and what it said on stderr.
Outcome runWithStandardOutput(const char* output, const std::string& argument)
{
    int errPipe[2];
    if (pipe(errPipe) != 0)
        return {-1, "", "no pipe"};
    std::fflush(stdout); // nothing of this process's own waits in the child's buffer
    const pid_t child = fork();
    if (child == 0) {
        // Standard error goes to the pipe first, so the child can still report what goes wrong
        // with its standard output.
        dup2(errPipe[1], 2);
        if (std::string(output) == "closed")
            close(1);
        else
            dup2(open(output, O_WRONLY), 1);
        std::string name = "TEST.EXE", option = argument;
        char* argv[] = {name.data(), option.data(), nullptr};
        // _exit ends the child here without running the exit handlers it inherited or going on
        // with the parent's tests.
        _exit(pc::runProgram(2, argv, {"TEST.EXE", "Test 1.0"}, pollForever));
    }
    // The parent must drop its own writing end, or the read loop below would never see the end of
    // the pipe.
    close(errPipe[1]);
    std::string err;
    char buffer[256];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit, and waitpid would never return.
    for (ssize_t got; (got = read(errPipe[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(got));
    close(errPipe[0]);
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    // A child killed by a signal has no exit status and is reported as -1, which no case expects.
    return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, "", err};
}

TEST(ProgramEntry, HelpOrVersionThatCannotBeWrittenIsAFailure)
{
    // Writing to /dev/full fails with "No space left on device" and writing to a closed descriptor
    // with "Bad file descriptor", so the two outputs lead to different messages.
    const struct {
        const char* output;
        const char* argument;
        const char* err;
    } cases[] = {
        {"/dev/full", "--help", "TEST.EXE: write error: No space left on device\n"},
        {"/dev/full", "--version", "TEST.EXE: write error: No space left on device\n"},
        {"closed", "--help", "TEST.EXE: write error: Bad file descriptor\n"},
        {"closed", "--version", "TEST.EXE: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = runWithStandardOutput(c.output, c.argument);
        EXPECT_EQ(run.status, 1) << c.output << " " << c.argument;
        EXPECT_EQ(run.err, c.err) << c.output << " " << c.argument;
    }
}

TEST(ProgramEntry, HeadlessScriptDrivesTheProgramAndDumps)
{
    harness::Session session;
    // The key comes at 100 ms and the dump at 150 ms, between the drawing of the pixel and the end
    // of the program.
    harness::writeFile(session.path("good.txt"), "wait 100\nkey x\nwait 50\ndump out.pgm\n");
    const Outcome run =
        runWith({"--headless", "--script", "good.txt", "--clock", "2026-01-02 03:04:05"},
                waitForKeyThenDraw);
    EXPECT_EQ(run.status, 5) << run.err;
    // The entry reads the clock as its first act, before a whole second can pass, so the value is
    // exactly the moment given by --clock.
    EXPECT_EQ(clockAtStart, *pc::localMomentOf("2026-01-02 03:04:05"));
    const std::string dump = harness::readFile(session.path("out.pgm"));
    const std::string header = "P5\n320 200\n255\n";
    ASSERT_EQ(dump.size(), header.size() + 320 * 200);
    // One byte for each pixel, row after row: pixel (1, 1) is 1 * 320 + 1 = 321 bytes after the
    // 15-byte header.
    EXPECT_EQ(static_cast<unsigned char>(dump[header.size() + 320 + 1]), 77);
}

} // namespace
