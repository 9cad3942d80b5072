// The card file: five quoted lines with CR LF, read back field by field.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pc.h"
#include "shell/applets/address_card.h"
#include "tests/harness/session.h"

namespace {

applets::AddressCard cardOf(const char* name, const char* surname, const char* address,
                            const char* telephone, const char* mail)
{
    return applets::AddressCard{{name, surname, address, telephone, mail}};
}

struct CardBytesCase {
    const char* what;
    applets::AddressCard card;
    const char* bytes;
};

TEST(AddressCardFile, WritesFiveQuotedLinesWithCrLf)
{
    const CardBytesCase cases[] = {
        {"empty card", applets::AddressCard{}, "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"},
        {"plain fields", cardOf("Ana", "Ruiz", "Mayor 3", "555 12 34", "ana@x.es"),
         "\"Ana\"\r\n\"Ruiz\"\r\n\"Mayor 3\"\r\n\"555 12 34\"\r\n\"ana@x.es\"\r\n"},
        // Stored as typed, without escaping.
        {"comma kept", cardOf("Ana", "", "Mayor, 3", "", ""),
         "\"Ana\"\r\n\"\"\r\n\"Mayor, 3\"\r\n\"\"\r\n\"\"\r\n"},
    };
    for (const CardBytesCase& c : cases) {
        harness::Session session;
        applets::writeCardFile("CARD.LDF", c.card);
        EXPECT_EQ(harness::readFile(session.path("CARD.LDF")), c.bytes) << c.what;
        EXPECT_FALSE(pc::fileIsOpen(1)) << c.what;
    }
}

TEST(AddressCardFile, ReadsBackWhatWasWrittenCommasIncluded)
{
    harness::Session session;
    const applets::AddressCard card = cardOf("Ana", "Ruiz, de", "Mayor, 3, 2a", " 555 ", "a@b.c");
    applets::writeCardFile("ANA.LDF", card);
    EXPECT_EQ(applets::readCardFile("ana.ldf").fields, card.fields);
    EXPECT_FALSE(pc::fileIsOpen(1));
}

// Each line holds one field: whatever a line holds, the next field comes from the next line.
TEST(AddressCardFile, EachLineIsOneFieldWhateverItHolds)
{
    const CardBytesCase cases[] = {
        // A quote typed into a field is stored as typed; it ends that field early only.
        {"quote inside a field", cardOf("la", "Ruiz", "Mayor 3", "555", "ana@x.es"),
         "\"la\" B\"\r\n\"Ruiz\"\r\n\"Mayor 3\"\r\n\"555\"\r\n\"ana@x.es\"\r\n"},
        {"no closing quote", cardOf("Ana", "Ruiz", "", "", "e"),
         "\"Ana\r\n\"Ruiz\"\r\n\"\"\r\n\"\"\r\n\"e\"\r\n"},
        {"lines without quotes", cardOf("Ana", "Mayor, 3", "", "5", "e"),
         "  Ana \r\nMayor, 3\r\n\r\n5\r\ne\r\n"},
        {"lone line ends, no last one", cardOf("a", "b", "c", "d", "e"),
         "\"a\"\n\"b\"\r\"c\"\r\n\"d\"\n\"e\""},
        {"blanks kept inside the quotes", cardOf(" a ", "b", "c", "d", "e"),
         " \" a \" \r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n"},
    };
    for (const CardBytesCase& c : cases) {
        harness::Session session;
        harness::writeFile(session.path("CARD.LDF"), c.bytes);
        EXPECT_EQ(applets::readCardFile("CARD.LDF").fields, c.card.fields) << c.what;
        EXPECT_FALSE(pc::fileIsOpen(1)) << c.what;
    }
}

TEST(AddressCardFile, FailuresLeaveFileNumberOneFree)
{
    struct Case {
        const char* what;
        const char* content; // nullptr: no file
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"three lines only", "\"a\"\r\n\"b\"\r\n\"c\"\r\n"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        harness::Session session;
        if (c.content)
            harness::writeFile(session.path("SHORT.LDF"), c.content);
        EXPECT_THROW(applets::readCardFile("SHORT.LDF"), pc::Failure) << c.what;
        EXPECT_FALSE(pc::fileIsOpen(1)) << c.what;
        pc::openFile("OTHER.TXT", pc::FileMode::output, 1); // the number is free again
        pc::closeFile(1);
    }
}

TEST(AddressCardFile, UncreatableFileFailsAndLeavesNothingOpen)
{
    harness::Session session;
    // A directory of that name stands where the file would be created.
    std::filesystem::create_directory(session.path("BUSY.LDF"));
    EXPECT_THROW(applets::writeCardFile("BUSY.LDF", applets::AddressCard{}), pc::Failure);
    EXPECT_FALSE(pc::fileIsOpen(1));
}

} // namespace
