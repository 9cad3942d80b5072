// The start-up report, the configuration restore path and the failures that end the shell.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/harness/tmpfs.h"
#include "tests/sessions/shell_session.h"

namespace {

using namespace shell_test;

TEST(ShellStartup, ReportShowsTheMeasuredSizesAndWaitsForAKey)
{
    harness::Session session;
    layOutShellDirectory(session, {true, true, redConfigBytes});
    pc::Screen report, stillWaiting, desktop;
    session.wait(startupMs).capture(report).wait(2000).capture(stillWaiting);
    session.key("Enter").wait(stepMs).capture(desktop);
    EXPECT_EQ(runShell(session), 124);
    EXPECT_EQ(report.mode, 0);
    EXPECT_EQ(report.textRows, 50);
    // The first line, printed before the restart point, is cleared at once by the switch to
    // 80x50 text; the report proper starts with the font search.
    const char* lines[] = {
        "Buscando datos de fuentes (BASEFONT.DAT)...",
        "Manipuladr de errores...",
        "Carga valores desde el archivo de configuracion...",
        "Tamanyo de TX30.BAS:  40 Kb.",
        "Tamanyo de TX30.CFG:  20 Bytes.",
        "Tamanyo de TX30.EXE:  146 Kb.",
        "Total espacio      :  186 Kb.",
        "Prepara placa de sonido y microfono...",
        "Presione una tecla para comenzar",
    };
    for (const char* line : lines)
        EXPECT_TRUE(hasLine(report, line)) << line << "\n" << harness::screenText(report);
    EXPECT_EQ(stillWaiting.mode, 0);
    EXPECT_EQ(desktop.mode, 12);
}

// A missing, short or unreadable TX30.CFG: the message on the mode-12 screen, the defaults
// written, the report again and the desktop in the default colours.
TEST(ShellStartup, RestorePathWritesTheDefaultsAndStartsAgain)
{
    const std::pair<const char*, const char*> cases[] = {
        {"missing", nullptr},
        {"four lines", "1\r\n0\r\n\"default\"\r\n0\r\n"},
        {"not a number", "1\r\nblue\r\n\"red\"\r\n0\r\n15\r\n"},
    };
    for (const auto& [what, config] : cases) {
        harness::Session session;
        layOutShellDirectory(session, {true, true, config});
        pc::Screen message, report, desktop;
        session.wait(startupMs).capture(message).key("Enter").wait(startupMs).capture(report);
        session.key("Enter").wait(stepMs).capture(desktop);
        EXPECT_EQ(runShell(session), 124) << what;
        EXPECT_EQ(message.mode, 12) << what;
        // The message lines are drawn in colour 15 from y 10 and y 20 on a cleared screen.
        EXPECT_EQ(harness::paletteIndexAt(message, 0, 5), 0) << what;
        int white = 0;
        for (int y = 10; y < 28; ++y)
            for (int x = 1; x < 300; ++x)
                white += harness::paletteIndexAt(message, x, y) == 15;
        EXPECT_GT(white, 200) << what;
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), defaultConfigBytes) << what;
        EXPECT_TRUE(hasLine(report, "Tamanyo de TX30.CFG:  24 Bytes.")) << what;
        EXPECT_EQ(harness::paletteIndexAt(desktop, 300, 10), 1) << what << ": title bar";
        EXPECT_EQ(harness::paletteIndexAt(desktop, 100, 2), 15) << what << ": scheme light";
        EXPECT_EQ(harness::paletteIndexAt(desktop, 500, 300), 7) << what << ": scheme dark";
    }
}

// Numbers that BASIC reads as whole numbers are no reason to restore: the file is kept and
// its values are shown.
TEST(ShellStartup, NumbersInEveryFormBasicReadsAreKept)
{
    const char* firstLines[] = {"9.0", "9.", "0.9E1", "90E-1", "+9", " 009"};
    for (const char* first : firstLines) {
        const std::string config = std::string(first) + "\r\n0\r\n\"red\"\r\n1E1\r\n15\r\n";
        harness::Session session;
        layOutShellDirectory(session, {true, true, config.c_str()});
        pc::Screen report, desktop;
        session.wait(startupMs).capture(report).key("Enter").wait(stepMs).capture(desktop);
        EXPECT_EQ(runShell(session), 124) << first;
        EXPECT_TRUE(hasLine(report, "Presione una tecla para comenzar")) << first;
        EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), config) << first;
        EXPECT_EQ(harness::paletteIndexAt(desktop, 300, 10), 9) << first << ": title bar";
        EXPECT_EQ(harness::paletteIndexAt(desktop, 500, 300), 4) << first << ": scheme dark";
    }
}

// After the trap has served once, a bad TX30.CFG ends the shell; nothing is rewritten.
TEST(ShellStartup, TheTrapServesOncePerRun)
{
    const char* shortFile = "1\r\n0\r\n";
    harness::Session session;
    layOutShellDirectory(session, {true, true, nullptr});
    pc::Screen failure;
    session.wait(startupMs).key("Enter").wait(startupMs);
    reachDesktop(session);
    session.at([&] { harness::writeFile(session.path("TX30.CFG"), shortFile); });
    session.key("R").wait(startupMs).capture(failure).key("Enter").wait(stepMs);
    EXPECT_EQ(runShell(session), 1);
    EXPECT_EQ(failure.mode, 0);
    EXPECT_TRUE(showsText(failure, "Error: ")) << harness::screenText(failure);
    EXPECT_FALSE(showsText(failure, "Presione una tecla para comenzar"));
    EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), shortFile);
}

TEST(ShellStartup, MissingProgramFilesEndTheShellWithAMessage)
{
    struct Case {
        const char* name;
        Directory files;
    };
    const Case cases[] = {
        {"TX30.BAS", {false, true, nullptr}},
        {"TX30.EXE", {true, false, "1\r\n0\r\n\"default\"\r\n0\r\n15\r\nkept\r\n"}},
    };
    for (const Case& c : cases) {
        harness::Session session;
        layOutShellDirectory(session, c.files);
        pc::Screen message, stillThere;
        session.wait(startupMs).capture(message).wait(2000).capture(stillThere).key("Enter");
        session.wait(stepMs);
        EXPECT_EQ(runShell(session), 1) << c.name;
        EXPECT_TRUE(showsText(message, c.name)) << harness::screenText(message);
        EXPECT_TRUE(showsText(message, "File not found")) << c.name;
        EXPECT_FALSE(showsText(message, "Presione una tecla para comenzar")) << c.name;
        EXPECT_EQ(harness::screenText(stillThere), harness::screenText(message)) << c.name;
        if (c.files.config == nullptr)
            EXPECT_FALSE(harness::fileExists(session.path("TX30.CFG"))) << c.name;
        else
            EXPECT_EQ(harness::readFile(session.path("TX30.CFG")), c.files.config) << c.name;
    }
}

// Every file there, on a disk that cannot be written: the shell reads what it needs and
// reaches the desktop.
TEST(ShellStartup, StartsFromAReadOnlyDisk)
{
    harness::Session session;
    // The session's directory made a file system of its own, laid out and then made read-only.
    harness::TmpfsMount disk(session.dir(), "size=1m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.reason() << "); run as root";
    std::filesystem::current_path(disk.path()); // into the new file system
    layOutShellDirectory(session);
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    pc::Screen report, desktop;
    session.wait(startupMs).capture(report).key("Enter").wait(stepMs).capture(desktop);
    EXPECT_EQ(runShell(session), 124);
    EXPECT_TRUE(hasLine(report, "Presione una tecla para comenzar")) << harness::screenText(report);
    EXPECT_EQ(desktop.mode, 12);
}

} // namespace
