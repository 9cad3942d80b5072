// The address book through the shell: C, LEDRA, then the keys N, A, G, S and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// Plays key scripts into the address book and compares the card files it leaves, and in some tests
// pixels of the screen. The helpers add keys and waits to a session and return it, so they can be
// chained or nested. A test lays out the directory, builds its script and then calls runShell;
// files, captures and pixels are examined only after that. Variables that a capture or an at step
// fills must therefore live until runShell returns.
constexpr const char* emptyCard = "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
// A card file is five quoted items, each closed by CR LF, in the order typeCard enters them. An
// empty card still has all five lines.
constexpr const char* anaCard =
    "\"Ana\"\r\n\"Ruiz\"\r\n\"Mayor 3\"\r\n\"555 12 34\"\r\n\"ana@x.es\"\r\n";

// Leaves the book open and waiting for a command key, which typeCard, saveAs and openAs count on.
harness::Session& openAddressBook(harness::Session& session)
{
    reachDesktop(session).key("C").wait(openingMs).type("LEDRA");
    return session.key("Enter").wait(stepMs);
}

harness::Session& enter(harness::Session& session, const std::string& line)
{
    // An empty line sends Enter alone, which is how the tests give an empty name.
    if (!line.empty())
        session.type(line);
    return session.key("Enter").wait(stepMs);
}

harness::Session& typeCard(harness::Session& session, const std::vector<std::string>& lines)
{
    // Each line answers one prompt of the new card, so the list needs five. With fewer, the next
    // command key would go into a prompt as text.
    session.key("n").wait(stepMs);
    for (const std::string& line : lines)
        enter(session, line);
    return session;
}

// The name goes in without an extension; the book adds .LDF and writes it in capitals, so "ana"
// becomes ANA.LDF.
harness::Session& saveAs(harness::Session& session, const std::string& name)
{
    return enter(session.key("G").wait(stepMs), name);
}

harness::Session& openAs(harness::Session& session, const std::string& name)
{
    return enter(session.key("a").wait(stepMs), name);
}

TEST(AddressBook, SavesTheCurrentCard)
{
    harness::Session session;
    layOutShellDirectory(session);
    // Saved before anything is typed, so the file shows the card the book starts with.
    saveAs(openAddressBook(session), "VACIO");
    typeCard(session, {"Ana", "Ruiz", "Mayor 3", "555 12 34", "ana@x.es"});
    saveAs(session, "ana");
    runShell(session);
    EXPECT_EQ(harness::readFile(session.path("VACIO.LDF")), emptyCard);
    EXPECT_EQ(harness::readFile(session.path("ANA.LDF")), anaCard);
}

TEST(AddressBook, OpenedCardIsSavedUnderASecondName)
{
    harness::Session session;
    layOutShellDirectory(session);
    harness::writeFile(session.path("ORIG.LDF"), anaCard);
    saveAs(openAs(openAddressBook(session), "orig"), "COPIA");
    runShell(session);
    EXPECT_EQ(harness::readFile(session.path("COPIA.LDF")), anaCard);
    EXPECT_EQ(harness::readFile(session.path("ORIG.LDF")), anaCard);
}

TEST(AddressBook, CommaIsTypedInQuotesAndReadBack)
{
    harness::Session session;
    layOutShellDirectory(session);
    openAddressBook(session).key("N").wait(stepMs);
    // Nested calls add their keys from the inside out: the inner line is typed first.
    enter(enter(session, "Ana"), "Ruiz");
    // Unquoted, the comma ends the item: "Redo from start" and the same prompt again.
    enter(enter(session, "Mayor, 3"), "\"Mayor, 3\"");
    enter(enter(session, "555"), "a@b.c");
    saveAs(session, "COMA");
    // Opening COMA and saving it as COMA2 shows that the comma also survives reading: a split at
    // the comma would change the second file.
    saveAs(openAs(session, "COMA"), "COMA2");
    runShell(session);
    const std::string expected = "\"Ana\"\r\n\"Ruiz\"\r\n\"Mayor, 3\"\r\n\"555\"\r\n\"a@b.c\"\r\n";
    EXPECT_EQ(harness::readFile(session.path("COMA.LDF")), expected);
    EXPECT_EQ(harness::readFile(session.path("COMA2.LDF")), expected);
}

TEST(AddressBook, MissingCardFileGivesAMessageAndChangesNothing)
{
    harness::Session session;
    layOutShellDirectory(session, untouchedConfigBytes);
    pc::Screen before, notice, after;
    typeCard(openAddressBook(session), {"Ana", "Ruiz", "Mayor 3", "555 12 34", "ana@x.es"});
    session.capture(before);
    // The first capture is taken with the message box still up. Enter closes it, and the second
    // shows what the book put back.
    openAs(session, "NADA").capture(notice).key("Enter").wait(stepMs).capture(after);
    saveAs(session, "TRAS");
    runShell(session);
    // The message box below the card rows: its title bar, then the screen put back.
    EXPECT_EQ(harness::paletteIndexAt(notice, 300, 260), 1);
    EXPECT_EQ(harness::paletteIndexAt(before, 300, 260), 15);
    int changedOutsidePrompt = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool promptRow = y >= 64 && y < 80; // text row 5
            if (!promptRow &&
                harness::paletteIndexAt(before, x, y) != harness::paletteIndexAt(after, x, y))
                ++changedOutsidePrompt;
        }
    }
    EXPECT_EQ(changedOutsidePrompt, 0);
    // Saving after the failed open shows that the card in memory was kept.
    EXPECT_EQ(harness::readFile(session.path("TRAS.LDF")), anaCard);
    EXPECT_FALSE(harness::fileExists(session.path("NADA.LDF")));
    EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), untouchedConfigBytes);
}

// An empty name is no file name: the notice, and no file ".LDF" written or read.
TEST(AddressBook, EmptyNameIsRefused)
{
    harness::Session session;
    layOutShellDirectory(session, untouchedConfigBytes);
    pc::Screen saveNotice, openNotice;
    typeCard(openAddressBook(session), {"Ana", "Ruiz", "Mayor 3", "555 12 34", "ana@x.es"});
    // The Enter after the capture closes the notice; without it the next command key would meet
    // the message box and not the book.
    saveAs(session, "").capture(saveNotice).key("Enter").wait(stepMs);
    openAs(session, "").capture(openNotice).key("Enter").wait(stepMs);
    saveAs(session, "TRAS");
    runShell(session);
    EXPECT_EQ(harness::paletteIndexAt(saveNotice, 300, 260), 1);
    EXPECT_EQ(harness::paletteIndexAt(openNotice, 300, 260), 1);
    EXPECT_FALSE(harness::fileExists(session.path(".LDF")));
    EXPECT_EQ(harness::readFile(session.path("TRAS.LDF")), anaCard);
}

TEST(AddressBook, SAndEscLeaveToTheCommandLine)
{
    // Leaving ends the book, so each key needs a session of its own.
    for (const char* key : {"S", "s", "Esc"}) {
        harness::Session session;
        layOutShellDirectory(session);
        // No pixel has the value -1, so a step that never ran fails the checks below.
        int bookPixel = -1, windowPixel = -1;
        openAddressBook(session).key("x").wait(stepMs).at(
            [&] { bookPixel = pc::readPixel(350, 350); });
        session.key(key).wait(stepMs).at([&] { windowPixel = pc::readPixel(350, 350); });
        runShell(session);
        EXPECT_EQ(bookPixel, 15) << key;  // x did nothing: the book's client area
        EXPECT_EQ(windowPixel, 7) << key; // the desktop below the command window
    }
}

} // namespace
