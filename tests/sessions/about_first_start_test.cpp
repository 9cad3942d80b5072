// A first start in a directory without BASEFONT.DAT: the shell captures the big font, goes
// on with its report in the 256-colour mode, and VIEW then shows the whole presentation with
// the lettering drawn from the new file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/harness/session.h"
#include "tests/sessions/applets_shell.h"
#include "toolkit/big_font.h"

namespace {

using namespace applets_test;

constexpr int startupWithCaptureMs = 4000;
// From VIEW to a moment inside the second pause, when the picture is complete but the melt
// has not begun.
constexpr int viewToPictureMs = 4500;

TEST(AboutFirstStart, CapturesTheFontThenShowsThePresentationWithIt)
{
    harness::Session session;
    layOutShellDirectory(session);
    std::filesystem::remove(session.path("BASEFONT.DAT"));
    pc::Screen atKeyWait, picture, afterwards;
    session.wait(startupWithCaptureMs).capture(atKeyWait).key("Enter").wait(stepMs);
    session.key("c").wait(openingMs).type("VIEW").key("Enter");
    session.wait(viewToPictureMs).capture(picture).wait(8000).capture(afterwards);
    runShell(session, 1);

    const std::string font = harness::readFile(session.path("BASEFONT.DAT"));
    ASSERT_EQ(font.size(), 20655u);
    EXPECT_EQ(std::string(toolkit::bigFontBlock.begin(), toolkit::bigFontBlock.end()),
              font.substr(0, toolkit::bigFontBlockBytes));
    EXPECT_EQ(atKeyWait.mode, 13);
    EXPECT_EQ(harness::compareWithReference(picture, "shell/applets/reference/about_picture.pgm"),
              "");
    EXPECT_EQ(afterwards.mode, 12); // back at the desktop once the melt is over
}

} // namespace
