// The run's journal in the process: a journal opened mid-run holds the run from its start and
// goes on until it is closed; a mouse put where the driver already is makes no line; a journal
// that cannot be created says why and the run goes on.
#include <gtest/gtest.h>

#include "platform/backend/journal/run_journal.h"
#include "platform/clock/clock.h"
#include "tests/harness/session.h"

namespace {

void programThatWaits()
{
    for (int i = 0; i < 100; ++i)
        pc::spendNs(10'000'000);
}

struct KeptRun : ::testing::Test {
    harness::Session session;
    void SetUp() override
    {
        pc::startRunJournal({"TEST.EXE", "2026-12-22 10:00:00", {}, "test", true, {}});
    }
    void TearDown() override { pc::stopRunJournal(); }
};

TEST_F(KeptRun, AJournalOpenedMidRunHoldsTheRunFromItsStart)
{
    const std::string path = session.path("mid.txt");
    std::string error;
    session.wait(100).key("a").mouse(3, 4, 1).wait(100);
    session.at([&] { EXPECT_TRUE(pc::openJournal(pc::JournalSlot::key, path, error)) << error; });
    session.mouse(3, 4, 1).wait(50).key("Ctrl+Q").wait(50);
    session.at([&] { EXPECT_TRUE(pc::closeJournal(pc::JournalSlot::key, error)) << error; });
    session.wait(100).key("z");
    session.run(programThatWaits, 0.1);
    EXPECT_EQ(harness::readFile(path),
              "# The input of a run of TEST.EXE, as a script that replays it (--script)\n"
              "#! journal TEST.EXE\n"
              "#! clock 2026-12-22 10:00:00\n"
              "wait 100\n"
              "type a\n"
              "mouse 3 4 left\n"
              "wait 150\n"
              "key Ctrl+Q\n"
              "wait 50\n"
              "# the journal ends here\n");
}

TEST_F(KeptRun, AJournalThatCannotBeCreatedSaysWhy)
{
    std::string error;
    session.at([&] {
        EXPECT_FALSE(pc::openJournal(pc::JournalSlot::option, session.path("gone/j.txt"), error));
        EXPECT_FALSE(pc::journalOpen(pc::JournalSlot::option));
    });
    session.wait(10).key("a");
    EXPECT_EQ(session.run(programThatWaits, 0.1), 124);
    EXPECT_EQ(error, "No such file or directory");
}

} // namespace
