// The picture data file and the program listing byte for byte, and reading picture data
// files back, including the files that must be refused without harm.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/export.h"
#include "editor/load.h"
#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/text/output.h"
#include "tests/harness/session.h"

namespace {

// Rows from the top, each from the left.
editor::Picture pictureOf(const std::vector<std::vector<int>>& rows)
{
    const int height = static_cast<int>(rows.size());
    // An empty list has no first row to measure, so its width is 0. Otherwise the first row sets
    // the width, and the later rows must be at least as long.
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    editor::Picture picture = editor::makePicture(width, height);
    // Picture cells count from 1 and the vectors from 0: at(3, 2) takes rows[1][2], which is 255
    // in the worked example.
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x)
            picture.at(x, y) = static_cast<std::int16_t>(rows[y - 1][x - 1]);
    return picture;
}

// Wider than it is high, so that swapping width and height would show in the expected text.
const std::vector<std::vector<int>> workedExample = {{15, 15, 0}, {4, 0, 255}};

// The header gives width, then height. A number has a sign place before it and a blank after it,
// so neighbours in a row stand two blanks apart.
TEST(PictureData, WorkedExampleByteForByte)
{
    harness::Session session;
    editor::writePictureData(pictureOf(workedExample), "pic.dat");
    EXPECT_EQ(harness::readFile(session.path("PIC.DAT")),
              " 3 , 2 \r\n 15  15  0 \r\n 4  0  255 \r\n");
}

// A picture without rows still gets its header line. The minus of a negative value takes the sign
// place, so that row starts without a blank.
TEST(PictureData, NoRowsAndNegativeValues)
{
    harness::Session session;
    editor::writePictureData(editor::makePicture(4, 0), "flat.dat");
    EXPECT_EQ(harness::readFile(session.path("FLAT.DAT")), " 4 , 0 \r\n");
    editor::writePictureData(pictureOf({{-1, 7, -1}}), "neg.dat");
    EXPECT_EQ(harness::readFile(session.path("NEG.DAT")), " 3 , 1 \r\n-1  7 -1 \r\n");
}

// Data lines separate values with commas, unlike the rows of the data file. The y loop ends at the
// height, 2, and the x loop at the width, 3.
TEST(Listing, WorkedExampleByteForByte)
{
    harness::Session session;
    editor::writeListing(pictureOf(workedExample), "pic.bas");
    EXPECT_EQ(harness::readFile(session.path("PIC.BAS")),
              "CLS\r\nscreen 13\r\n"
              "Data  15 , 15 , 0 \r\n"
              "Data  4 , 0 , 255 \r\n"
              "for y = 1 to  2 \r\n for x = 1 to  3 \r\n"
              "  read z\r\n  pset(x,y),z\r\n next \r\nnext\r\n");
}

// Zero width suppresses the Data lines just as zero height does. The loops stay in the listing
// with a bound of 0, so BASIC runs no read that would lack data.
TEST(Listing, EmptyPicturesHaveNoDataLines)
{
    harness::Session session;
    editor::writeListing(editor::makePicture(3, 0), "flat.bas");
    editor::writeListing(editor::makePicture(0, 2), "thin.bas");
    const std::string loops = "  read z\r\n  pset(x,y),z\r\n next \r\nnext\r\n";
    EXPECT_EQ(harness::readFile(session.path("FLAT.BAS")),
              "CLS\r\nscreen 13\r\nfor y = 1 to  0 \r\n for x = 1 to  3 \r\n" + loops);
    EXPECT_EQ(harness::readFile(session.path("THIN.BAS")),
              "CLS\r\nscreen 13\r\nfor y = 1 to  2 \r\n for x = 1 to  0 \r\n" + loops);
}

// The lines of a text file, without their CR LF.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Relies on CR LF after each line, the last one included; the + 2 below skips that pair.
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// What the listing's READ statements take, in order: every value of every Data line.
std::vector<int> dataValuesOf(const std::vector<std::string>& lines)
{
    std::vector<int> values;
    for (const std::string& line : lines) {
        // rfind from position 0 can match only at the start of the line, so it serves as a prefix
        // test.
        if (line.rfind("Data ", 0) != 0)
            continue;
        // The 5 drops the word and its blank. stoi skips the blank before a number and stops at
        // the one after it, so " 15 " gives 15.
        std::stringstream items(line.substr(5));
        for (std::string item; std::getline(items, item, ',');)
            values.push_back(std::stoi(item));
    }
    return values;
}

// The colour each cell shows on the canvas, row after row: -1 shows in the text colour 2.
std::vector<int> shownValuesOf(const editor::Picture& picture)
{
    std::vector<int> values;
    for (int y = 1; y <= picture.height; ++y)
        for (int x = 1; x <= picture.width; ++x)
            values.push_back(picture.at(x, y) == -1 ? 2 : picture.at(x, y));
    return values;
}

// BASIC takes lines of at most 255 characters: wide rows go on over further Data lines, and
// the values read back are the picture's, in order.
TEST(Listing, WideRowsContinueOnFurtherDataLines)
{
    // The fixed seed keeps a failure repeatable, and -1 is in the range so that cells shown in the
    // text colour take part.
    std::mt19937 random(14);
    std::uniform_int_distribution<int> colour(-1, 255);
    std::vector<std::vector<int>> wideRows(3, std::vector<int>(100));
    for (auto& row : wideRows)
        for (int& value : row)
            value = colour(random);
    // A 255 takes five characters with its blanks, and commas stand between values: 5 + 41 * 5 +
    // 40 = 250. A 42nd would make 256, one over the limit. A row of 42 sevens needs only 5 + 42 *
    // 3 + 41 = 172, so the second case has 2 + 1 Data lines.
    const struct {
        const char* what;
        std::vector<std::vector<int>> rows;
        std::size_t dataLines;
    } cases[] = {
        {"41 of 255 fill 250 characters", {std::vector<int>(41, 255)}, 1},
        {"42 of 255 need a second line", {std::vector<int>(42, 255), std::vector<int>(42, 7)}, 3},
        {"random 100 wide", wideRows, 9},
    };
    for (const auto& c : cases) {
        harness::Session session;
        const editor::Picture picture = pictureOf(c.rows);
        editor::writeListing(picture, "wide.bas");
        const std::vector<std::string> lines = linesOf(harness::readFile(session.path("WIDE.BAS")));
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), 255u) << c.what << ": " << line;
        // The 8 are the fixed lines: two before the data and six of loop code after it.
        EXPECT_EQ(lines.size(), 8 + c.dataLines) << c.what;
        EXPECT_EQ(dataValuesOf(lines), shownValuesOf(picture)) << c.what;
        EXPECT_EQ(lines[2 + c.dataLines], "for y = 1 to " + pc::numberText(picture.height));
    }
    harness::Session session;
    editor::writeListing(pictureOf({std::vector<int>(42, 255)}), "edge.bas");
    const std::vector<std::string> lines = linesOf(harness::readFile(session.path("EDGE.BAS")));
    // The full line ends without a comma: 250 characters are exactly 41 values, and the last value
    // opens a Data line of its own.
    EXPECT_EQ(lines[2].size(), 250u);
    EXPECT_EQ(lines[3], "Data  255 ");
}

// pset takes no -1: the listing writes the colour the canvas shows, the data file keeps -1.
TEST(Listing, CellsOfMinusOneShowInTheTextColour)
{
    harness::Session session;
    editor::writeListing(pictureOf({{-1, 7, -1}}), "pick.bas");
    editor::writePictureData(pictureOf({{-1, 7, -1}}), "pick.dat");
    EXPECT_EQ(linesOf(harness::readFile(session.path("PICK.BAS")))[2], "Data  2 , 7 , 2 ");
    EXPECT_EQ(harness::readFile(session.path("PICK.DAT")), " 3 , 1 \r\n-1  7 -1 \r\n");
}

// The values reach both ends of the 16-bit range, and 300 lies beyond the 256 colours: the data
// file must keep cell values as they are, not reduce them to colours.
TEST(PictureData, SavedPictureLoadsBackTheSame)
{
    harness::Session session;
    const editor::Picture saved = pictureOf({{-1, 300, 0, 12}, {255, -32768, 32767, 1}});
    editor::writePictureData(saved, "round.dat");
    const editor::Picture loaded = editor::readPictureData("round.dat");
    EXPECT_EQ(loaded.width, 4);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.cells, saved.cells);
}

// The values form one stream: two for the size, then width * height cells row by row, with the
// rest ignored. A size of 2 by 1 followed by 7, 8, 9, 10 and 11 keeps just 7 and 8.
TEST(PictureData, ReadingIgnoresLineStructureAndExtraValues)
{
    struct Case {
        const char* text;
        std::vector<std::vector<int>> rows;
    };
    // \x1A is the DOS end-of-file mark and must not spoil the number before it. With an exponent,
    // 1.5E1 reads as 15 and 2.55E2 as 255.
    const Case cases[] = {
        {"3,2,1,2,3,4,5,6\r\n", {{1, 2, 3}, {4, 5, 6}}},
        {" 2 , 1 \r\n 7  8  9  10 \r\n 11 \r\n", {{7, 8}}},
        {" 1 , 2 \r\n-1 \r\n-2", {{-1}, {-2}}},
        // As DOS editors leave a file, and numbers in the other forms BASIC reads.
        {"3,2,15,15,0,4,0,255\x1A", {{15, 15, 0}, {4, 0, 255}}},
        {"3.0,2.,1.5E1,15,0,4,0,2.55E2\r\n\x1A", {{15, 15, 0}, {4, 0, 255}}},
    };
    for (const Case& c : cases) {
        harness::Session session;
        harness::writeFile(session.path("IN.DAT"), c.text);
        const editor::Picture loaded = editor::readPictureData("in.dat");
        EXPECT_EQ(loaded.cells, pictureOf(c.rows).cells) << c.text;
        // Row 0 and column 0 of a loaded picture are 0, whatever the file held.
        EXPECT_EQ(loaded.at(0, 1), 0) << c.text;
    }
}

TEST(PictureData, RefusedFilesFailAndLeaveNothingOpen)
{
    struct Case {
        const char* name;
        const char* text; // nullptr: no such file
        const char* failure;
    };
    // short.dat promises 3 * 2 = 6 values and holds 4, and sizeonly.dat ends before its height. A
    // size of 200 by 200 needs 201 * 201 = 40401 cells, as row 0 and column 0 count too.
    const Case cases[] = {
        {"missing.dat", nullptr, "File not found"},
        {"nodir/pic.dat", nullptr, "Path not found"},
        {"short.dat", " 3 , 2 \r\n 1  2  3 \r\n 4 \r\n", "Input past end of file"},
        {"sizeonly.dat", " 3 ", "Input past end of file"},
        {"negative.dat", "-1 , 5 \r\n", "Subscript out of range"},
        {"huge.dat", " 200 , 200 \r\n", "Subscript out of range"},
    };
    for (const Case& c : cases) {
        harness::Session session;
        if (c.text != nullptr)
            harness::writeFile(session.path(c.name), c.text);
        try {
            editor::readPictureData(c.name);
            // Reached only when nothing was thrown. ADD_FAILURE records the error and lets the
            // loop go on to the other cases.
            ADD_FAILURE() << c.name << " was read";
        } catch (const pc::Failure& failure) {
            EXPECT_STREQ(failure.what(), c.failure) << c.name;
        }
        // The file number is free again: the next load can open it.
        EXPECT_FALSE(pc::fileIsOpen(1)) << c.name;
    }
}

// Both writers must give file number 1 back when the open fails, or a later save or load would
// find it taken.
TEST(PictureData, WritingIntoAMissingDirectoryFails)
{
    harness::Session session;
    const editor::Picture picture = pictureOf(workedExample);
    EXPECT_THROW(editor::writePictureData(picture, "nodir/pic.dat"), pc::Failure);
    EXPECT_FALSE(pc::fileIsOpen(1));
    EXPECT_THROW(editor::writeListing(picture, "nodir/pic.bas"), pc::Failure);
    EXPECT_FALSE(pc::fileIsOpen(1));
}

// Row 0 and column 0 count, so (width + 1) * (height + 1) may be at most 32768. 127 by 255 makes
// 128 * 256 = 32768 and fits; 128 by 255 makes 33024 and does not. 180 by 180 makes 32761, while
// 180 by 181 makes 32942.
TEST(PictureSize, LimitOfCells)
{
    struct Case {
        int width, height;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, true},      {-1, 5, false},   {5, -1, false},    {127, 255, true}, {255, 127, true},
        {128, 255, false}, {32767, 0, true}, {32767, 1, false}, {180, 180, true}, {180, 181, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::pictureSizeFits(c.width, c.height), c.fits) << c.width << "," << c.height;
    // makePicture checks the size itself, so a caller that skips pictureSizeFits still gets a
    // failure.
    EXPECT_THROW(editor::makePicture(-1, 5), pc::Failure);
}

} // namespace
