// The program directory laid out from the installed files: each program file becomes a link
// to the installed one, whatever stood under its name, and the user's own files stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/base/failure.h"
#include "platform/files/program_dir.h"
#include "tests/harness/session.h"

namespace fs = std::filesystem;

namespace {

// Each case gets its own session with a lib and a user directory. Its before step sets what stands
// at the placed name, and one layOutProgramDirectory call must bring all six starting states to
// the same end: a link at that name whose target is the installed path.
TEST(ProgramDirectory, EachProgramFileBecomesALinkToTheInstalledOne)
{
    const struct {
        const char* what;
        // Runs once the directories and the installed file exist, so a case may link to that file
        // or add others beside it.
        std::function<void(const fs::path& placed, const fs::path& installed)> before;
    } cases[] = {
        {"missing", [](const fs::path&, const fs::path&) {}},
        {"changed copy", [](const fs::path& placed,
                            const fs::path&) { harness::writeFile(placed, "REM old\r\n"); }},
        {"same copy", [](const fs::path& placed,
                         const fs::path&) { harness::writeFile(placed, "REM shell\r\n"); }},
        {"link elsewhere",
         [](const fs::path& placed, const fs::path& installed) {
             harness::writeFile(installed.parent_path() / "OTHER.BAS", "REM other\r\n");
             fs::create_symlink(installed.parent_path() / "OTHER.BAS", placed);
         }},
        {"dangling link",
         [](const fs::path& placed, const fs::path& installed) {
             // GONE.BAS is never created. exists() follows links and reports false here although
             // the name is taken, so an existence test alone would not clear the way for the new
             // link.
             fs::create_symlink(installed.parent_path() / "GONE.BAS", placed);
         }},
        {"link already", [](const fs::path& placed,
                            const fs::path& installed) { fs::create_symlink(installed, placed); }},
    };
    for (const auto& c : cases) {
        harness::Session session;
        const fs::path lib = fs::path(session.dir()) / "lib",
                       user = fs::path(session.dir()) / "user";
        fs::create_directories(lib);
        fs::create_directories(user);
        harness::writeFile(lib / "TX30.BAS", "REM shell\r\n");
        // Not in the list passed to the call below, so it must come through unchanged.
        harness::writeFile(user / "TX30.CFG", "mine\r\n");
        c.before(user / "TX30.BAS", lib / "TX30.BAS");
        pc::layOutProgramDirectory(user, lib, {"TX30.BAS"});
        EXPECT_TRUE(fs::is_symlink(user / "TX30.BAS")) << c.what;
        // Compares the target stored in the link, so a link reaching the same file by another path
        // would fail.
        EXPECT_EQ(fs::read_symlink(user / "TX30.BAS"), lib / "TX30.BAS") << c.what;
        EXPECT_EQ(harness::readFile(user / "TX30.CFG"), "mine\r\n") << c.what;
        EXPECT_FALSE(fs::exists(user / "TX30.BAS.partial")) << c.what;
    }
}

TEST(ProgramDirectory, AMissingInstalledFileIsAFailureNamingIt)
{
    harness::Session session;
    const fs::path lib = fs::path(session.dir()) / "lib";
    fs::create_directories(lib);
    try {
        pc::layOutProgramDirectory(fs::path(session.dir()) / "user", lib, {"TX30.EXE"});
        ADD_FAILURE() << "no failure";
    } catch (const pc::Failure& failure) {
        EXPECT_STREQ(failure.what(), "File not found");
        // The detail is the full installed path, not the name in the user directory.
        EXPECT_EQ(failure.detail, (lib / "TX30.EXE").string());
    }
}

} // namespace
