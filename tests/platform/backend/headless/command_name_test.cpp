// The name in the program's messages: the one the user ran it by, as argv[0] gives it or as an
// installed command passes it on in TX30_COMMAND_NAME; never the file name it has on the PC.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "platform/pc.h"
#include "platform/program.h"
#include "tests/harness/session.h"

namespace {

void pollForever()
{
    for (;;)
        pc::readKey();
}

struct Said {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with argv[0] `ranAs`, TX30_COMMAND_NAME set to `passed` (unset when null).
Said runAs(const char* ranAs, const char* passed, std::vector<std::string> arguments)
{
    if (passed != nullptr)
        setenv(pc::commandNameVariable, passed, 1);
    else
        unsetenv(pc::commandNameVariable);
    arguments.insert(arguments.begin(), ranAs);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = pc::runProgram(static_cast<int>(argv.size()), argv.data(),
                                      {"TX30.EXE", "Tolvex 3.0"}, pollForever);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

TEST(CommandName, EveryMessageUsesTheNameTheProgramWasRunBy)
{
    const struct {
        const char* ranAs;
        const char* passed;
        const char* name;
    } cases[] = {
        {"./TX30.EXE", nullptr, "./TX30.EXE"},
        {"TX30.EXE", nullptr, "TX30.EXE"},
        {"/home/ana/bin/shell-of-old", nullptr, "/home/ana/bin/shell-of-old"}, // a symlink
        {"/usr/lib/tx30/TX30.EXE", "tx30", "tx30"}, // the installed command's wrapper
        {"/usr/lib/tx30/TX30.EXE", "", "/usr/lib/tx30/TX30.EXE"},
        {"", nullptr, "TX30.EXE"}, // started with no argv[0] at all
    };
    for (const auto& c : cases) {
        harness::Session session;
        const std::string name = c.name;
        const std::string tryHelp = "Try '" + name + " --help' for the options.\n";
        const Said help = runAs(c.ranAs, c.passed, {"--help"});
        EXPECT_EQ(help.out.rfind("Usage: " + name + " [options]\n", 0), 0u) << c.ranAs;
        const Said version = runAs(c.ranAs, c.passed, {"-V"});
        EXPECT_EQ(version.out, "Tolvex 3.0 (" + name + ")\n") << c.ranAs;
        const Said unknown = runAs(c.ranAs, c.passed, {"--frobnicate"});
        EXPECT_EQ(unknown.err, name + ": unknown option '--frobnicate'\n" + tryHelp) << c.ranAs;
        const Said missing = runAs(c.ranAs, c.passed, {"--headless", "--limit"});
        EXPECT_EQ(missing.err, name + ": option '--limit' needs a value\n" + tryHelp) << c.ranAs;
        const Said failed = runAs(c.ranAs, c.passed, {"--headless", "--dir", "/dev/null/x"});
        EXPECT_EQ(failed.err, name + ": --dir: Path not found: /dev/null/x\n") << c.ranAs;
        EXPECT_EQ(missing.status, 2) << c.ranAs;
    }
}

// The name passed on belongs to the command that passed it: a program this one starts (a
// host command running TX30.EXE again) is named by its own argv[0].
TEST(CommandName, ThePassedNameIsNotInheritedByProgramsStartedLater)
{
    harness::Session session;
    runAs("/usr/lib/tx30/TX30.EXE", "tx30", {"--version"});
    EXPECT_EQ(getenv(pc::commandNameVariable), nullptr);
}

TEST(CommandName, ShortOptionsAndTheEndOfTheOptions)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"-h"}, 0, "Usage: ./TX30.EXE [options]\n", ""},
        {{"-V"}, 0, "Tolvex 3.0 (./TX30.EXE)\n", ""},
        {{"--version", "--"}, 0, "Tolvex 3.0 (./TX30.EXE)\n", ""},
        {{"--", "--help"}, 2, "", "./TX30.EXE: unexpected argument '--help'\n"},
        {{"-x"}, 2, "", "./TX30.EXE: unknown option '-x'\n"},
        {{"-hV"}, 2, "", "./TX30.EXE: unknown option '-hV'\n"},
    };
    for (const auto& c : cases) {
        harness::Session session;
        const Said run = runAs("./TX30.EXE", nullptr, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << c.arguments[0] << ": " << run.out;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.arguments[0] << ": " << run.err;
    }
}

} // namespace
