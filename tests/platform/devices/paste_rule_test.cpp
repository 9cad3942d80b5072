// Where a paste types: only where typed text is read (prompted input, a running host command),
// never into a reader of single keys, and never beyond the reader it reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/harness/session.h"

namespace {

std::string got; // what the program under test read, in its own words

// Each reads in one state and then reads on with single keys, which the paste must not reach.
void readSingleKeys()
{
    got = pc::waitForKey();
    got += "|" + pc::waitForKey();
}

void readPromptedLine()
{
    got = pc::inputString("?");
    got += "|" + pc::waitForKey();
}

void runHostCommandReadingALine()
{
    pc::runCommand("head -n 1 > pasted.txt"); // then its "Press any key"
    got = harness::readFile("pasted.txt");
    got += "|" + pc::waitForKey();
}

void waitAfterHostCommand()
{
    pc::runCommand("true"); // the paste comes during its "Press any key"
    got = pc::waitForKey();
}

TEST(PasteRule, TypesOnlyIntoTheReaderOfTypedTextThatIsReadingNow)
{
    const struct {
        const char* state;
        void (*entry)();
        bool textBeingRead;
        std::string got; // after the paste "hola", Enter, "X", Enter, then the keys z and y
    } cases[] = {
        {"single keys, as a desktop or a menu reads them", readSingleKeys, false, "z|y"},
        {"a prompt: its line, and not what follows the line end", readPromptedLine, true, "hola|z"},
        {"a host command: its line, and nothing left for its end", runHostCommandReadingALine, true,
         "hola\n|y"},
        {"the key wait after a host command", waitAfterHostCommand, false, "y"},
    };
    for (const auto& c : cases) {
        harness::Session session;
        bool readingAtPaste = !c.textBeingRead;
        got.clear();
        session.wait(300)
            .at([&] {
                readingAtPaste = pc::textBeingRead();
                pc::pasteKeys({"h", "o", "l", "a", "\r", "X", "\r"});
            })
            .wait(300)
            .key("z")
            .wait(300)
            .key("y");
        session.run(c.entry, 2);
        EXPECT_EQ(readingAtPaste, c.textBeingRead) << c.state;
        EXPECT_EQ(got, c.got) << c.state;
    }
}

TEST(PasteRule, KeysTypedOnTheKeyboardGoBeforeAPaste)
{
    pc::resetMachine();
    pc::pushKey("a");
    pc::TextReading reading;
    pc::pasteKeys({"b", "c"});
    pc::pushKey("d");
    EXPECT_EQ(pc::readKey(), "a");
    EXPECT_EQ(pc::readKey(), "d");
    EXPECT_EQ(pc::readKey(), "b");
    EXPECT_EQ(pc::readKey(), "c");
    EXPECT_EQ(pc::readKey(), "");
}

} // namespace
