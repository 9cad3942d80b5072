// Whole screens of the applets, compared with reviewed dumps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/frames/render.h"
#include "tests/sessions/applets_shell.h"

namespace {

using namespace applets_test;

// Drives the applets by scripted keys and checks the screens they leave. Each test queues its
// keys, waits and captures on a Session; nothing is played until runShell, so a captured Screen
// holds its picture only after that call and has to outlive it. Two tests compare a capture with a
// stored image, where an empty string means a match, and the third renders one capture in both
// blink phases to measure the cursor's contrast.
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
    EXPECT_EQ(harness::compareWithReference(book, "shell/applets/reference/address_book_card.pgm"),
              "");
}

TEST(AppletScreens, ConfigurationManagerAskingForAValue)
{
    harness::Session session;
    layOutShellDirectory(session);
    pc::Screen dialog;
    reachDesktop(session).key("S").wait(openingMs).key("2").wait(stepMs).type("12");
    session.wait(stepMs).capture(dialog);
    runShell(session);
    EXPECT_EQ(harness::compareWithReference(dialog, "shell/applets/reference/config_value_box.pgm"),
              "");
}

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure red 299 *
// 255 / 1000 = 76.
std::uint32_t lumaOf(std::uint32_t rgb)
{
    return (299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
}

// The prompts on the shell's white windows type in colour 15: the cursor must still show, in
// the blink's on phase only, in a colour far from the window's under every pixel.
TEST(AppletScreens, TheInputCursorShowsAtEveryPrompt)
{
    const struct {
        const char* prompt;
        void (*reach)(harness::Session&);
    } cases[] = {
        {"command line", [](harness::Session& s) { s.key("C").wait(openingMs).type("LED"); }},
        {"Program Runner", [](harness::Session& s) { s.key("E").wait(openingMs).type("dir"); }},
        {"address book",
         [](harness::Session& s) {
             s.key("C").wait(openingMs).type("LEDRA").key("Enter").wait(stepMs);
             s.key("G").wait(stepMs).type("ana");
         }},
        {"value box",
         [](harness::Session& s) { s.key("S").wait(openingMs).key("2").wait(stepMs); }},
    };
    for (const auto& c : cases) {
        harness::Session session;
        layOutShellDirectory(session);
        pc::Screen prompt;
        c.reach(reachDesktop(session));
        session.wait(stepMs).capture(prompt);
        runShell(session);
        // Without a shown cursor the cell worked out below would mean nothing, so the test stops
        // here.
        ASSERT_TRUE(prompt.inputCursorShown) << c.prompt;
        const pc::MouseState noPointer;
        // Both frames come from the same capture and differ only in the blink phase, so a
        // difference between them is the cursor.
        const pc::Frame on = pc::renderFrame(prompt, noPointer, true);
        const pc::Frame off = pc::renderFrame(prompt, noPointer, false);
        // The cursor position counts from 1 in cells of 8x16 pixels: column 1, row 1 gives left 0
        // and bottom 15, and the loops visit pixel rows 14 and 15.
        const int left = (prompt.cursorCol - 1) * 8, bottom = prompt.cursorRow * 16 - 1;
        for (int y = bottom - 1; y <= bottom; ++y) {
            for (int x = left; x < left + 8; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * on.widthPx + x);
                // Signed values are needed, as an unsigned difference would wrap when the cursor
                // is the darker one.
                const int lumaOn = static_cast<int>(lumaOf(on.rgb[i]));
                const int lumaOff = static_cast<int>(lumaOf(off.rgb[i]));
                EXPECT_GE(std::abs(lumaOn - lumaOff), 128) << c.prompt << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
