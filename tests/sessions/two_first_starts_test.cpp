// Two first starts of the shell in one folder at the same moment: both capture or load the
// big font, neither fails, and BASEFONT.DAT is whole afterwards and what both runs loaded. Two
// child processes run the shell; the test holds the first one just after the empty font file of its
// first measure has appeared and lets the second go on until it waits for its turn or has deleted
// that file for its own capture; only then does the first go on. No timing is involved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/replacing_file.h"
#include "platform/files/turn.h"
#include "tests/sessions/applets_shell.h"
#include "toolkit/big_font.h"

namespace {

using namespace applets_test;

// The run ended at the key wait of its start-up with the big-font block that BASEFONT.DAT
// holds, not at the report of a failure.
bool hasTheFontOfTheFile()
{
    if (!harness::fileExists("BASEFONT.DAT"))
        return false;
    const std::string font = harness::readFile("BASEFONT.DAT");
    return font.size() == 20655u && font.compare(0, toolkit::bigFontBlockBytes,
                                                 std::string(toolkit::bigFontBlock.begin(),
                                                             toolkit::bigFontBlock.end())) == 0;
}

bool showsAFailure()
{
    return pc::screen().mode == 0 &&
           harness::screenText(pc::screen()).find("no puede continuar") != std::string::npos;
}

// A shell in a child process, and two pipes to it: the child says when it stops, the test
// says when it goes on. Killed if it is still there at the end.
class ChildShell {
  public:
    // The child stops the `count`-th time a save of BASEFONT.DAT reaches `point`, and when
    // its turn at the folder has to wait.
    ChildShell(harness::Session& s, const char* point, int count)
    {
        if (pipe(stopped_) != 0 || pipe(resume_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0)
            runChild(s, point, count);
        // The test keeps its end of `resume_` to read, so that telling a child that has
        // ended already is no broken pipe.
        close(stopped_[1]);
    }
    ~ChildShell()
    {
        for (int fd : {stopped_[0], resume_[0], resume_[1]})
            close(fd);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool stops()
    {
        char byte = 0;
        return read(stopped_[0], &byte, 1) == 1;
    }
    void resume() { EXPECT_EQ(write(resume_[1], "!", 1), 1); }
    int exitStatus()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    [[noreturn]] void runChild(harness::Session& s, const char* point, int count)
    {
        close(stopped_[0]);
        close(resume_[1]);
        int seen = 0;
        pc::setReplacingFileObserver([&](std::string_view reached, const std::string& path) {
            if (reached == point && std::filesystem::path(path).filename() == "BASEFONT.DAT" &&
                ++seen == count)
                stopHere();
        });
        pc::setFolderTurnObserver([&](std::string_view) { tellStopped(); });
        try {
            const int status = runShell(s, 1);
            _exit(status == 124 && hasTheFontOfTheFile() && !showsAFailure() ? 0 : 1);
        } catch (...) {
            _exit(4);
        }
    }
    void tellStopped()
    {
        if (write(stopped_[1], "!", 1) != 1)
            _exit(2);
    }
    void stopHere()
    {
        tellStopped();
        char byte = 0;
        if (read(resume_[0], &byte, 1) != 1)
            _exit(3);
    }

    int stopped_[2] = {-1, -1};
    int resume_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool reaped_ = false;
};

TEST(TwoFirstStarts, BothRunsGetTheFontAndNeitherFails)
{
    harness::Session s;
    layOutShellDirectory(s);
    std::filesystem::remove(s.path("BASEFONT.DAT"));
    s.wait(6000);

    // The first start's measure leaves the empty file that opening made.
    ChildShell first(s, "renamed", 1);
    ASSERT_TRUE(first.stops());
    // The second waits for its turn, or (without turns) deletes that file and opens its own.
    ChildShell second(s, "open", 1);
    ASSERT_TRUE(second.stops());
    first.resume();
    EXPECT_EQ(first.exitStatus(), 0) << "the first run failed or lacks the font";
    second.resume();
    EXPECT_EQ(second.exitStatus(), 0) << "the second run failed or lacks the font";

    ASSERT_TRUE(harness::fileExists(s.path("BASEFONT.DAT")));
    const std::string font = harness::readFile(s.path("BASEFONT.DAT"));
    ASSERT_EQ(font.size(), 20655u);
    EXPECT_EQ(font.find_first_not_of(std::string("\x00\x0f", 2)), std::string::npos);
    EXPECT_NE(font.find('\x0f'), std::string::npos);
}

} // namespace
