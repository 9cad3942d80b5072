// Every kind of save, killed (SIGKILL) at each step: the old file is there as it was, or the
// new one whole, never a part; the temporary a killed save leaves is removed by the next save
// and never seen by the programs. The child process stops at a known step of the save and
// tells the test, which kills it there, so no timing is involved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/base/replacing_file.h"
#include "tests/sessions/applets_shell.h"
#include "tests/sessions/editor_helpers.h"

namespace {

using namespace applets_test;

struct Save {
    const char* what;
    const char* file;               // as it lies in the directory
    std::optional<std::string> old; // nullopt: no old file
    std::function<void(harness::Session&)> script;
    bool editor = false;
    const char* midPoint = "write"; // a step between the first and the last
    int midCount = 2;
    int renames = 1; // the font's first start also makes the empty file its opening creates
};

constexpr const char* anaCard =
    "\"Ana\"\r\n\"Ruiz\"\r\n\"Mayor 3\"\r\n\"555 12 34\"\r\n\"ana@x.es\"\r\n";

void saveConfiguration(harness::Session& s)
{
    reachDesktop(s).key("S").wait(openingMs).key("1").wait(stepMs).type("4");
    s.key("Enter").wait(openingMs).key("Esc").wait(stepMs);
}

void saveCard(harness::Session& s)
{
    reachDesktop(s).key("C").wait(openingMs).type("LEDRA").key("Enter").wait(stepMs);
    s.key("n").wait(stepMs);
    for (const char* line : {"Eva", "Gil", "Sol 1", "555", "eva@x.es"})
        s.type(line).key("Enter").wait(stepMs);
    s.key("G").wait(stepMs).type("ana").key("Enter").wait(stepMs);
}

void savePicture(harness::Session& s, const char* key, const char* name)
{
    editor_test::startCanvas(s, "3,2");
    editor_test::click(s, 5, 5);
    s.key(key).wait(100).type(name).key("Enter").wait(300);
}

void firstStart(harness::Session& s)
{
    s.wait(6000);
}

void screenshot(harness::Session& s)
{
    s.wait(500).script("shot SHOT.PNG\ndump SHOT.PGM");
}

// The first four are the saves of the programs' own files: configuration, card, picture
// data, listing.
const Save saves[] = {
    {"configuration", "TX30.CFG", shell_test::redConfigBytes, saveConfiguration},
    {"address card", "ANA.LDF", anaCard, saveCard},
    {"picture data", "PIC.DAT", " 1 , 1 \r\n 7 \r\n",
     [](harness::Session& s) { savePicture(s, "d", "pic.dat"); }, true},
    {"listing", "PIC.BAS", "CLS\r\n", [](harness::Session& s) { savePicture(s, "b", "pic"); },
     true},
    {"big font", "BASEFONT.DAT", std::nullopt, firstStart, false, "write", 10000, 2},
    {"screenshot", "SHOT.PNG", "old picture", screenshot, true, "synced", 1},
    {"dump", "SHOT.PGM", "old dump", screenshot, true, "write", 1},
};

void layOut(const harness::Session& s, const Save& save)
{
    layOutShellDirectory(s);
    harness::writeFile(s.path("DRAWLET3.EXE"), std::string(1000, 'D'));
    std::filesystem::remove(s.path("BASEFONT.DAT"));
    if (save.old)
        harness::writeFile(s.path(save.file), *save.old);
    if (std::string(save.file) != "BASEFONT.DAT")
        harness::writeFile(s.path("BASEFONT.DAT"), std::string(255 * 81, '\0'));
}

int runProgram(harness::Session& s, const Save& save)
{
    if (save.editor)
        return editor_test::runEditor(s, 1);
    return runShell(s, 1);
}

// Runs the save in a child process. With a step, the child stops at the `count`-th time a
// save of `file` reaches it and is killed there; returns whether that happened. Without
// one, the save runs to its end.
bool runInChild(harness::Session& s, const Save& save, const char* step, int count)
{
    int toldFd[2];
    if (pipe(toldFd) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(toldFd[0]);
        int seen = 0;
        pc::setReplacingFileObserver([&](std::string_view point, const std::string& path) {
            if (step == nullptr || point != step ||
                std::filesystem::path(path).filename() != save.file || ++seen != count)
                return;
            if (write(toldFd[1], "!", 1) == 1)
                for (;;)
                    pause();
        });
        runProgram(s, save);
        _exit(0);
    }
    close(toldFd[1]);
    char told = 0;
    const bool stopped = read(toldFd[0], &told, 1) == 1;
    close(toldFd[0]);
    if (stopped)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return step == nullptr ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                           : stopped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::optional<std::string> contentOf(const harness::Session& s, const Save& save)
{
    if (!harness::fileExists(s.path(save.file)))
        return std::nullopt;
    return harness::readFile(s.path(save.file));
}

std::span<const Save> ownFileSaves()
{
    return std::span(saves).first(4);
}

int temporariesIn(const harness::Session& s)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir()))
        count += pc::isReplacingTemporaryName(entry.path().filename().string());
    return count;
}

TEST(SavesKilled, AKillAtAnyStepLeavesTheOldFileOrTheNewOneWhole)
{
    for (const Save& save : saves) {
        harness::Session s;
        layOut(s, save);
        save.script(s);
        struct Step {
            const char* point;
            int count;
        } const beforeTheRename[] = {{"open", 1}, {save.midPoint, save.midCount}, {"synced", 1}};
        for (const Step& step : beforeTheRename) {
            ASSERT_TRUE(runInChild(s, save, step.point, step.count))
                << save.what << ": never reached " << step.point;
            EXPECT_TRUE(contentOf(s, save) == save.old)
                << save.what << ", killed at " << step.point;
        }
        EXPECT_GT(temporariesIn(s), 0) << save.what << ": the kills left their temporaries";

        ASSERT_TRUE(runInChild(s, save, nullptr, 0)) << save.what;
        const std::optional<std::string> saved = contentOf(s, save);
        ASSERT_TRUE(saved.has_value()) << save.what;
        EXPECT_TRUE(saved != save.old) << save.what;
        EXPECT_EQ(temporariesIn(s), 0) << save.what << ": the next save cleans up";

        layOut(s, save);
        ASSERT_TRUE(runInChild(s, save, "renamed", save.renames)) << save.what;
        EXPECT_TRUE(contentOf(s, save) == saved) << save.what << ", killed after the rename";
    }
}

// A file with a second name is written in place; killed there, it keeps its old content or
// has a copy of it beside it, which the next open writes back on both names.
TEST(SavesKilled, AKillInTheWriteInPlaceLeavesTheOldFileOnBothNames)
{
    for (const Save& save : ownFileSaves()) {
        harness::Session s;
        layOut(s, save);
        std::filesystem::create_hard_link(s.path(save.file), s.path("OTHER.NAM"));
        save.script(s);
        for (const char* step : {"copied", "overwriting", "overwritten"}) {
            ASSERT_TRUE(runInChild(s, save, step, 1)) << save.what << ": never reached " << step;
            EXPECT_TRUE(contentOf(s, save) == save.old || temporariesIn(s) > 0)
                << save.what << ", killed at " << step;
            pc::openFile(save.file, pc::FileMode::input, 1);
            pc::closeFile(1);
            EXPECT_TRUE(contentOf(s, save) == save.old) << save.what << ", killed at " << step;
            EXPECT_EQ(harness::readFile(s.path("OTHER.NAM")), *save.old) << save.what;
        }
        ASSERT_TRUE(runInChild(s, save, nullptr, 0)) << save.what;
        EXPECT_TRUE(contentOf(s, save) != save.old) << save.what;
        EXPECT_EQ(harness::readFile(s.path("OTHER.NAM")), contentOf(s, save)) << save.what;
        EXPECT_EQ(temporariesIn(s), 0) << save.what;
    }
}

// Every save of a program's own file refuses a read-only one and writes both names of a
// linked one.
TEST(SavesKilled, EverySaveKeepsAReadOnlyFileAndBothNamesOfALinkedOne)
{
    for (const Save& save : ownFileSaves()) {
        harness::Session s;
        layOut(s, save);
        std::filesystem::permissions(s.path(save.file), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
        save.script(s);
        ASSERT_TRUE(runInChild(s, save, nullptr, 0)) << save.what;
        EXPECT_TRUE(contentOf(s, save) == save.old) << save.what << ": read-only";
        EXPECT_EQ(temporariesIn(s), 0) << save.what;

        layOut(s, save);
        std::filesystem::permissions(s.path(save.file), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        std::filesystem::create_hard_link(s.path(save.file), s.path("OTHER.NAM"));
        ASSERT_TRUE(runInChild(s, save, nullptr, 0)) << save.what;
        EXPECT_TRUE(contentOf(s, save) != save.old) << save.what << ": linked";
        EXPECT_EQ(harness::readFile(s.path("OTHER.NAM")), contentOf(s, save)) << save.what;
    }
}

} // namespace
