// Programs of the suite run on the caller's screen and hand it back.
#include <gtest/gtest.h>

#include <new>

#include "platform/dos/command.h"
#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

// A caller program in mode 12 starts a second program by its command line, and the tests check
// what the caller finds afterwards. The programs are functions without arguments, so these
// variables carry the command line in and the key, mode and status out. Each test writes or leaves
// out the program's file, registers a function under its name, and lines up waits, captures and
// keys before it runs the session.
std::string commandLineOfTest;
char childSawKey = 0;
int modeAfterCommand = -1;
int statusOfCommand = -1;

void suiteChild()
{
    // This differs from the caller's mode 12, so the mode read after the command shows whether it
    // was put back.
    pc::setMode(13);
    pc::fillBox(0, 0, 10, 10, 4);
    childSawKey = pc::waitForKey()[0];
    // Neither the caller's own 0 nor the 1 that a failed command gives, so the status can only be
    // this program's.
    pc::endProgram(3);
}

void failingChild()
{
    // The failure is not caught here and leaves the function, so it is up to runCommand to stop
    // it.
    pc::openFile("MISSING.DAT", pc::FileMode::input, 1);
}

void callerInMode12()
{
    pc::setMode(12);
    statusOfCommand = pc::runCommand(commandLineOfTest);
    modeAfterCommand = pc::screen().mode;
    pc::endProgram(0);
}

TEST(CommandSuite, ProgramRunsOnTheSameScreenAndHandsBackTheCallersMode)
{
    const char* names[] = {"testprog", "TESTPROG.EXE", "TestProg.exe", ".\\testprog.exe",
                           " \tTestProg\t "}; // blanks around the name are no part of it
    for (const char* name : names) {
        harness::Session session;
        harness::writeFile(session.path("TESTPROG.EXE"), "x");
        pc::registerSuiteProgram("TESTPROG.EXE", suiteChild);
        commandLineOfTest = name;
        pc::Screen during;
        // The capture is taken while the child waits for its key, so it shows the child's mode and
        // box; the q then lets it end.
        session.wait(100).capture(during).key("q").wait(100);
        // Cleared so that the q of the previous name cannot pass for this one's.
        childSawKey = 0;
        EXPECT_EQ(session.run(callerInMode12), 0) << name;
        EXPECT_EQ(during.mode, 13) << name;
        EXPECT_EQ(harness::paletteIndexAt(during, 5, 5), 4) << name;
        EXPECT_EQ(childSawKey, 'q') << name;
        EXPECT_EQ(statusOfCommand, 3) << name;
        EXPECT_EQ(modeAfterCommand, 12) << name;
        EXPECT_FALSE(pc::mousePointerShown());
    }
}

TEST(CommandSuite, MissingProgramFileIsReported)
{
    harness::Session session;
    // The function is registered but no TESTPROG.EXE is written: registering alone must not make
    // the program runnable.
    pc::registerSuiteProgram("TESTPROG.EXE", suiteChild);
    commandLineOfTest = "testprog";
    pc::Screen shown;
    session.wait(100).capture(shown).key("Enter").wait(100);
    EXPECT_EQ(session.run(callerInMode12), 0);
    EXPECT_EQ(statusOfCommand, 1);
    EXPECT_EQ(modeAfterCommand, 12);
    EXPECT_NE(harness::screenText(shown).find("Bad command or file name"), std::string::npos);
}

// A failure of the PC's, or any other exception of the program's (memory that ran out), ends
// the program, not its caller.
TEST(CommandSuite, FailureOfTheProgramIsReportedAndTheCallerGoesOn)
{
    // A report is the program's file name, a colon and the exception's what(); typed as failprog,
    // the name still shows as FAILPROG.EXE.
    const struct {
        void (*child)();
        const char* report;
    } cases[] = {
        {failingChild, "FAILPROG.EXE: File not found"},
        {[] { throw std::bad_alloc(); }, "FAILPROG.EXE: std::bad_alloc"},
    };
    for (const auto& c : cases) {
        harness::Session session;
        harness::writeFile(session.path("FAILPROG.EXE"), "x");
        pc::registerSuiteProgram("FAILPROG.EXE", c.child);
        commandLineOfTest = "failprog";
        pc::Screen shown;
        session.wait(100).capture(shown).key("Enter").wait(100);
        EXPECT_EQ(session.run(callerInMode12), 0) << c.report;
        EXPECT_EQ(statusOfCommand, 1) << c.report;
        EXPECT_EQ(modeAfterCommand, 12) << c.report;
        EXPECT_NE(harness::screenText(shown).find(c.report), std::string::npos)
            << harness::screenText(shown);
    }
}

} // namespace
