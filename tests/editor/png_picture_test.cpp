// Pictures as PNG images and back: the indices written for each kind of cell, cells of
// several pixels, every colour there and back, the nearest colour with its ties, and the
// images refused with the words that say why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/export.h"
#include "editor/png_commands.h"
#include "editor/png_picture.h"
#include "platform/backend/frames/png.h"
#include "platform/base/failure.h"
#include "tests/harness/png_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::vector<int>>;

// Rows from the top, each from the left.
editor::Picture pictureOf(const Rows& rows)
{
    const int height = static_cast<int>(rows.size());
    // The first row decides the width for the whole picture, so the rows of a case must not be
    // shorter than it.
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    editor::Picture picture = editor::makePicture(width, height);
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x)
            picture.at(x, y) = static_cast<std::int16_t>(rows[y - 1][x - 1]);
    return picture;
}

// Copied into a vector so that it compares directly with a decoded palette and fits a PNG layout.
std::vector<std::uint32_t> editorPalette()
{
    const auto& rgb = editor::editorPaletteRgb();
    return {rgb.begin(), rgb.end()};
}

// Comparing indices, not colours, is what tells the blacks apart: they look alike, but each must
// keep its own number.
TEST(PngOfPicture, EachCellIsTheColourTheCanvasShows)
{
    // The low byte of 300 is 300 - 256 = 44, of 256 it is 0 and of -2 it is 254. By that rule -1
    // would become 255, so it is treated separately. Two cells of 3 pixels make an image of 6 by
    // 3, with the same pixel row three times.
    const struct {
        const char* what;
        Rows cells;
        int cellPx;
        int widthPx, heightPx;
        Bytes indices;
    } cases[] = {
        {"plain colours, the blacks 0, 16 and 248-255 apart",
         {{0, 16, 248, 255}},
         1,
         4,
         1,
         {0, 16, 248, 255}},
        {"-1 in the text colour 2, other values by their low byte",
         {{-1, 300}, {256, -2}},
         1,
         2,
         2,
         {2, 44, 0, 254}},
        {"cells of 3 pixels",
         {{7, -1}},
         3,
         6,
         3,
         {7, 7, 7, 2, 2, 2, 7, 7, 7, 2, 2, 2, 7, 7, 7, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        const pc::DecodedPng png =
            pc::decodePng(editor::pngOfPicture(pictureOf(c.cells), c.cellPx), 1 << 20);
        // ASSERT ends the test here, since a refused image has no pixels to compare.
        ASSERT_EQ(png.refusal, pc::PngRefusal::none) << c.what << ": " << png.reason;
        EXPECT_EQ(png.widthPx, c.widthPx) << c.what;
        EXPECT_EQ(png.heightPx, c.heightPx) << c.what;
        EXPECT_EQ(png.indices, c.indices) << c.what;
        EXPECT_EQ(png.palette, editorPalette()) << c.what;
    }
}

// No cells in either direction gives an empty string, not a failure, whatever the cell size.
TEST(PngOfPicture, APictureWithoutCellsMakesNoImage)
{
    EXPECT_EQ(editor::pngOfPicture(editor::makePicture(4, 0), 1), "");
    EXPECT_EQ(editor::pngOfPicture(editor::makePicture(0, 3), 2), "");
}

// Every colour, in cells of 1 and of 3 pixels read back as 1 and as 3 pixels a cell: the
// picture data file written from what comes back is the one written from the picture.
TEST(PictureOfPng, EveryColourComesBackByteForByte)
{
    Rows rows(2, std::vector<int>(128));
    for (int colour = 0; colour < 256; ++colour)
        rows[colour / 128][colour % 128] = colour;
    const editor::Picture picture = pictureOf(rows);
    const editor::Picture back = editor::pictureOfPng(editor::pngOfPicture(picture, 1));
    EXPECT_EQ(editor::pictureDataText(back), editor::pictureDataText(picture));
    // Reading makes one cell of each pixel, so 128 by 2 cells of 3 pixels come back as 384 by 6.
    // Column 4 is the first pixel of the second cell, colour 1, and (384, 6) is the last pixel of
    // colour 255.
    const editor::Picture large = editor::pictureOfPng(editor::pngOfPicture(picture, 3));
    EXPECT_EQ(large.width, 384);
    EXPECT_EQ(large.height, 6);
    EXPECT_EQ(large.at(4, 1), 1);
    EXPECT_EQ(large.at(384, 6), 255);
}

// On a tie the lowest number wins. 0x1A is 26, which is 6 away from both 20 and 32, so 17 beats
// 18; 0xA6 is 166, 4 away from both 170 and 162, so 7 beats 27.
TEST(NearestPaletteColour, ExactColoursTiesAndInBetween)
{
    const struct {
        std::uint32_t rgb;
        int colour;
        const char* why;
    } cases[] = {
        {0x000000, 0, "black is 0, 16 and 248-255: the lowest"},
        {0x010101, 0, "nearest to all the blacks alike"},
        {0xFF0000, 40, "pure red is in the first hue block, not the EGA red 4"},
        {0xAA0000, 4, "the EGA red"},
        {0xFAFAFA, 15, "white is 15 and 31: the lowest"},
        {0x1A1A1A, 17, "26 lies as near to grey 17 (20) as to grey 18 (32)"},
        {0xA6A6A6, 7, "166 lies as near to 7 (170) as to grey 27 (162)"},
        {0x808080, 25, "a grey between the EGA greys"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::nearestPaletteColour(c.rgb), c.colour) << c.why;
}

// Indices survive only when the image carries the editor's palette, whole or its first 16 entries.
// Then 250 stays 250, where a search by colour would turn that black into 0.
TEST(PictureOfPng, IndicesOfTheEditorsPaletteOtherwiseTheNearestColour)
{
    const std::vector<std::uint32_t> palette = editorPalette();
    const std::vector<std::uint32_t> first16(palette.begin(), palette.begin() + 16);
    // The third number of a layout is the PNG colour type: 3 for a palette, 2 for RGB, 0 for grey.
    // The fourth is the bit depth.
    const struct {
        const char* what;
        harness::PngLayout layout;
        Rows cells;
    } cases[] = {
        {"the editor's palette: the blacks keep their numbers",
         {3, 1, 3, 8, false, {0, 250, 16}, palette},
         {{0, 250, 16}}},
        {"the editor's first 16 colours", {2, 1, 3, 8, false, {15, 9}, first16}, {{15, 9}}},
        {"another palette: its entries' nearest colours",
         {2, 1, 3, 8, false, {0, 1}, {0xFF0000, 0x000000}},
         {{40, 0}}},
        {"RGB", {2, 1, 2, 8, false, {0xFF, 0, 0, 0x1A, 0x1A, 0x1A}, {}}, {{40, 17}}},
        {"grey", {2, 2, 0, 8, false, {0, 0xFF, 0xA6, 0x80}, {}}, {{0, 15}, {7, 25}}},
    };
    for (const auto& c : cases) {
        const editor::Picture picture = editor::pictureOfPng(harness::pngOf(c.layout));
        EXPECT_EQ(editor::pictureDataText(picture), editor::pictureDataText(pictureOf(c.cells)))
            << c.what;
    }
}

// "read" stands for success, so one table can hold accepted and refused images. Exceptions of
// other types are not caught and fail the test.
std::string failureOf(const std::string& bytes)
{
    try {
        editor::pictureOfPng(bytes);
    } catch (const pc::Failure& failure) {
        return failure.what();
    }
    return "read";
}

std::string greyPng(int widthPx, int heightPx)
{
    // The cast comes first so that the product is worked out in size_t, not int. The vector starts
    // as zeros, which makes each pixel black.
    return harness::pngOf(
        {widthPx, heightPx, 0, 8, false, Bytes(static_cast<std::size_t>(widthPx) * heightPx), {}});
}

// The largest picture has (W+1)*(H+1) at most 32768 cells.
TEST(PictureOfPng, ImagesBeyondTheLargestPictureAndNoPngsAreRefused)
{
    // Half of this image still holds the PNG signature, so it must be reported as damaged and not
    // as a foreign file.
    const std::string png = greyPng(2, 2);
    // Accepted sizes are paired with refused neighbours: 16384 * 2 = 32768 is just allowed and
    // 16385 * 2 = 32770 is not; 181 * 181 = 32761 passes and 182 * 182 = 33124 does not.
    const struct {
        const char* what;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"16383x1: 16384*2 cells", greyPng(16383, 1), "read"},
        {"16384x1: 16385*2 cells", greyPng(16384, 1), "Picture too large"},
        {"180x180: 181*181 cells", greyPng(180, 180), "read"},
        {"181x181: 182*182 cells", greyPng(181, 181), "Picture too large"},
        {"a million pixels", greyPng(1000, 1000), "Picture too large"},
        {"a text file", "15 15 0\r\n", "Not a PNG image"},
        {"a PNG cut short", png.substr(0, png.size() / 2), "Damaged PNG image"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.bytes), c.failure) << c.what;
}

TEST(PictureFileNames, TheExtensionOfTheLastPartIsReplaced)
{
    const struct {
        const char* name;
        const char* extension;
        const char* result;
    } cases[] = {
        {"house.dat", ".png", "house.png"},
        {"HOUSE.DAT", ".png", "HOUSE.png"},
        {"house", ".png", "house.png"},
        {"my.pics/house", ".png", "my.pics/house.png"},
        {"/tmp/cat.v2.png", ".DAT", "/tmp/cat.v2.DAT"},
        {".hidden", ".DAT", ".hidden.DAT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::withExtension(c.name, c.extension), c.result) << c.name;
}

} // namespace
