// Whole screens of the applets, compared with reviewed dumps.
#include <gtest/gtest.h>

#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

TEST(AppletScreens, AddressBookShowingAnOpenedCard)
{
    harness::Session session;
    layOutShellDirectory(session);
    harness::writeFile(session.path("ANA.LDF"),
                       "\"Ana\"\r\n\"Ruiz\"\r\n\"Mayor, 3\"\r\n\"555 12 34\"\r\n\"ana@x.es\"\r\n");
    pc::Screen book;
    reachDesktop(session).key("C").wait(openingMs).type("LEDRA");
    session.key("Enter").wait(stepMs).key("A").wait(stepMs).type("ana");
    session.key("Enter").wait(stepMs).capture(book);
    runShell(session);
    EXPECT_EQ(harness::compareWithReference(book, "applets/reference/address_book_card.pgm"), "");
}

TEST(AppletScreens, ConfigurationManagerAskingForAValue)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen dialog;
    reachDesktop(session).key("S").wait(openingMs).key("2").wait(stepMs).type("12");
    session.wait(stepMs).capture(dialog);
    runShell(session);
    EXPECT_EQ(harness::compareWithReference(dialog, "applets/reference/config_value_box.pgm"), "");
}

} // namespace
