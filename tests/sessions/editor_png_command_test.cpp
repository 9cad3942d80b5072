// drawlet3 --to-png and --from-png as a user runs them, in a folder of their own: the exit
// status, what stderr says, and the files there afterwards, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/harness/png_images.h"
#include "tests/harness/session.h"

namespace {

// Runs the real programs through the system shell in a session's own folder and judges them from
// outside, by exit status, output text and files left behind. runIn builds the command line, sends
// both output streams to files in that folder and reads them back into a CommandRun; runDrawlet3
// fixes the program for most tests. A run is finished when runIn returns, so tests chain runs,
// feeding one conversion's output file to the next.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The program runs as the DOS user knows it (DRAWLET3.EXE), the name its messages then use.
std::string dosNameOf(const std::string& program)
{
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole string is kept. A
    // path such as bin/drawlet3 becomes DRAWLET3.EXE.
    std::string name = program.substr(program.rfind('/') + 1);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + ".EXE";
}

// The arguments go in unquoted so that the shell splits them into words, which lets one string
// carry a whole command line. File names in them are relative to the session's folder.
CommandRun runIn(const harness::Session& session, const std::string& program,
                 const std::string& arguments)
{
    // The name variable is set for this one command only, and the redirections come after the cd,
    // so both output files land in the session's folder.
    const std::string command = "cd '" + session.dir() +
                                "' && TX30_COMMAND_NAME=" + dosNameOf(program) + " '" + program +
                                "' " + arguments + " >RUN.OUT 2>RUN.ERR";
    const int result = std::system(command.c_str());
    // A shell that did not exit normally, or could not be started, gives -1, which matches no
    // status the tests expect.
    CommandRun run{WIFEXITED(result) ? WEXITSTATUS(result) : -1,
                   harness::readFile(session.path("RUN.OUT")),
                   harness::readFile(session.path("RUN.ERR"))};
    harness::writeFile(session.path("RUN.OUT"), "");
    return run;
}

CommandRun runDrawlet3(const harness::Session& session, const std::string& arguments)
{
    return runIn(session, DRAWLET3_PROGRAM, arguments);
}

// Three columns by two rows. The spacing and line ends count, because the round trip compares the
// file byte for byte.
const std::string picture = " 3 , 2 \r\n 15  15  0 \r\n 4  248  255 \r\n";

TEST(PngCommands, ARoundTripGivesBackTheSameFile)
{
    harness::Session session;
    harness::writeFile(session.path("house.dat"), picture);
    const CommandRun there = runDrawlet3(session, "--to-png house.dat");
    EXPECT_EQ(there.status, 0) << there.err;
    const CommandRun back = runDrawlet3(session, "--from-png house.png");
    EXPECT_EQ(back.status, 0) << back.err;
    // Joining the four streams checks in one go that both conversions were silent.
    EXPECT_EQ(back.err + there.err + back.out + there.out, "");
    // The default output name ends in .DAT in capitals. Where file names are case-sensitive that
    // is a different file from house.dat, so the source cannot pass for the result.
    EXPECT_EQ(harness::readFile(session.path("house.DAT")), picture);
}

TEST(PngCommands, NamesCellSizeAndCellsOfMinusOne)
{
    harness::Session session;
    harness::writeFile(session.path("pic.dat"), " 2 , 1 \r\n-1  9 \r\n");
    // The four runs cover --cell before and after the conversion, values given with a space and
    // with an equals sign, and output names both given and derived. Each is an ASSERT because the
    // later steps read the files made here.
    ASSERT_EQ(runDrawlet3(session, "--to-png pic.dat out.png --cell=3").status, 0);
    ASSERT_EQ(runDrawlet3(session, "--cell 2 --to-png pic.dat").status, 0);
    ASSERT_EQ(runDrawlet3(session, "--from-png out.png back.dat").status, 0);
    ASSERT_EQ(runDrawlet3(session, "--from-png=pic.png").status, 0);
    // Cells of 3 and of 2 pixels come back as pictures of one cell a pixel; -1 as colour 2.
    EXPECT_EQ(harness::readFile(session.path("back.dat")),
              " 6 , 3 \r\n 2  2  2  9  9  9 \r\n 2  2  2  9  9  9 \r\n 2  2  2  9  9  9 \r\n");
    // The 2x1 picture at 2 pixels a cell became a 4x2 image, and its derived name is pic.DAT.
    EXPECT_EQ(harness::readFile(session.path("pic.DAT")),
              " 4 , 2 \r\n 2  2  9  9 \r\n 2  2  9  9 \r\n");
}

TEST(PngCommands, FailuresSayWhyAndWriteNothing)
{
    harness::Session session;
    // Twelve bytes are 2x2 pixels of three samples each.
    const std::string png =
        harness::pngOf({2, 2, 2, 8, false, std::vector<std::uint8_t>(12, 9), {}});
    harness::writeFile(session.path("note.png"), "not an image\n");
    // A PNG ends with a 12-byte IEND chunk, so dropping 20 bytes also cuts into the chunk before
    // it.
    harness::writeFile(session.path("cut.png"), png.substr(0, png.size() - 20));
    // One sample a pixel makes 40000 bytes. As a picture it would need 201 * 201 = 40401 cells,
    // over the limit of 32768.
    harness::writeFile(
        session.path("huge.png"),
        harness::pngOf({200, 200, 0, 8, false, std::vector<std::uint8_t>(40000), {}}));
    harness::writeFile(session.path("flat.dat"), " 4 , 0 \r\n");
    // An output file that already exists shows that a failed run leaves the old content alone.
    harness::writeFile(session.path("kept.DAT"), "old");
    const struct {
        const char* arguments;
        const char* err;
        const char* untouched; // a file the run must not make or change
        const char* before;    // its content, or nullptr when it must not be there
    } cases[] = {
        {"--from-png note.png", "DRAWLET3.EXE: Not a PNG image: note.png\n", "note.DAT", nullptr},
        {"--from-png cut.png kept.DAT",
         "DRAWLET3.EXE: Damaged PNG image: cut.png (the file ends early)\n", "kept.DAT", "old"},
        {"--from-png huge.png",
         "DRAWLET3.EXE: Picture too large: huge.png (200x200 pixels; a picture of W x H cells "
         "needs (W+1)*(H+1) at most 32768)\n",
         "huge.DAT", nullptr},
        {"--from-png gone.png", "DRAWLET3.EXE: No such file or directory: gone.png\n", "gone.DAT",
         nullptr},
        {"--to-png gone.dat", "DRAWLET3.EXE: File not found: gone.dat\n", "gone.png", nullptr},
        {"--to-png flat.dat", "DRAWLET3.EXE: Picture has no cells: flat.dat (4x0)\n", "flat.png",
         nullptr},
    };
    // The cases share one folder, so each names a different output file; otherwise one case's
    // leftovers could decide another's check.
    for (const auto& c : cases) {
        const CommandRun run = runDrawlet3(session, c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
        const std::string path = session.path(c.untouched);
        if (c.before == nullptr)
            EXPECT_FALSE(harness::fileExists(path)) << c.arguments;
        else
            EXPECT_EQ(harness::readFile(path), c.before) << c.arguments;
    }
}

TEST(PngCommands, WritingIntoAMissingFolderFails)
{
    harness::Session session;
    harness::writeFile(session.path("pic.dat"), picture);
    const CommandRun run = runDrawlet3(session, "--to-png pic.dat no/such/folder/pic.png");
    EXPECT_EQ(run.status, 1);
    // The message names the output path, since the input exists and is valid.
    EXPECT_EQ(run.err, "DRAWLET3.EXE: No such file or directory: no/such/folder/pic.png\n");
}

// Usage errors exit with 2, unlike the 1 of a conversion that failed. The table holds only the
// middle of each message; the check adds the program name and the closing hint.
TEST(PngCommands, ABadCommandLineIsAUsageError)
{
    harness::Session session;
    harness::writeFile(session.path("pic.dat"), picture);
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"--to-png", "option '--to-png' needs the name of the file to convert"},
        {"--to-png pic.dat a.png b.png", "unexpected argument 'b.png'"},
        {"--to-png pic.dat --cell 33",
         "option '--cell' needs a whole number from 1 to 32, not '33'"},
        {"--to-png pic.dat --cell", "option '--cell' needs a value"},
        {"--from-png pic.png --cell 2", "option '--cell' does not go with --from-png"},
        {"--to-png pic.dat --headless", "option '--headless' does not go with --to-png"},
        {"--from-png x.png --to-png pic.dat", "option '--to-png' does not go with --from-png"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runDrawlet3(session, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, "DRAWLET3.EXE: " + std::string(c.err) +
                               "\nTry 'DRAWLET3.EXE --help' for the options.\n")
            << c.arguments;
    }
    // The picture is there and valid, so a run that converted it under the default name before
    // rejecting its options would have left this file.
    EXPECT_FALSE(harness::fileExists(session.path("pic.png")));
}

TEST(PngCommands, OnlyDrawlet3sHelpNamesThem)
{
    harness::Session session;
    const CommandRun drawlet3 = runDrawlet3(session, "--help");
    EXPECT_EQ(drawlet3.status, 0);
    EXPECT_NE(drawlet3.out.find("  --to-png PICTURE [OUT.png]\n"), std::string::npos);
    EXPECT_NE(drawlet3.out.find("  --from-png IMAGE.png [OUT]\n"), std::string::npos);
    const CommandRun tx30 = runIn(session, TX30_PROGRAM, "--help");
    EXPECT_EQ(tx30.status, 0);
    EXPECT_EQ(tx30.out.find("--to-png"), std::string::npos);
    // There is no x.dat in the folder, yet the status is 2 and not 1: the option itself is refused
    // before a file matters.
    EXPECT_EQ(runIn(session, TX30_PROGRAM, "--to-png x.dat").status, 2);
}

} // namespace
