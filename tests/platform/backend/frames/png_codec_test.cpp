// The PNG codec: indexed images written and read back exactly, every kind of PNG read as
// indices or RGB, and the bytes that must be refused, each with the refusal that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/frames/png.h"
#include "tests/harness/png_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Colours = std::vector<std::uint32_t>;

TEST(PngCodec, IndexedImagesComeBackAsWritten)
{
    // Entry i has the level i in all three channels, so 0x80 becomes 0x808080 and no two of the
    // 256 entries are equal.
    Colours greys(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        greys[i] = i * 0x010101u;
    const struct {
        const char* what;
        pc::IndexedImage image;
    } cases[] = {
        {"one pixel, one entry", {1, 1, {0}, {0x123456}}},
        // Entries of the same colour keep their own numbers.
        {"a short palette with a repeated colour", {3, 2, {0, 1, 2, 2, 1, 0}, {0, 0, 0xFF0000}}},
        {"all 256 entries", {256, 1, {}, greys}},
    };
    for (const auto& c : cases) {
        pc::IndexedImage image = c.image;
        // Empty indices mark the case to be filled here, with 255 down to 0. Each index is used
        // once and none equals its position, so a codec that mixed up the two would fail.
        if (image.indices.empty())
            for (int i = 0; i < 256; ++i)
                image.indices.push_back(static_cast<std::uint8_t>(255 - i));
        // The second argument is the largest number of pixels to decode, here far above any case.
        const pc::DecodedPng read = pc::decodePng(pc::encodeIndexedPng(image), 1 << 20);
        EXPECT_EQ(read.refusal, pc::PngRefusal::none) << c.what << ": " << read.reason;
        EXPECT_EQ(read.widthPx, image.widthPx) << c.what;
        EXPECT_EQ(read.heightPx, image.heightPx) << c.what;
        EXPECT_EQ(read.indices, image.indices) << c.what;
        // The palette must keep its length too: three entries come back as three, not padded to
        // the size the bit depth allows.
        EXPECT_EQ(read.palette, image.palette) << c.what;
        // A palette image comes back as indices and palette only, with no RGB copy beside them.
        EXPECT_TRUE(read.rgb.empty()) << c.what;
    }
}

TEST(PngCodec, NothingToWriteGivesNoBytes)
{
    // No width, then no palette: each leaves nothing that a PNG could hold, and the answer is an
    // empty string rather than an exception.
    EXPECT_EQ(pc::encodeIndexedPng({0, 1, {}, {0}}), "");
    EXPECT_EQ(pc::encodeIndexedPng({1, 1, {0}, {}}), "");
    EXPECT_EQ(pc::encodeIndexedPng({2, 1, {0}, {0}}), ""); // fewer indices than pixels
}

TEST(PngCodec, EveryKindOfImageReadsAsRgbOrIndices)
{
    const struct {
        const char* what;
        // Width, height, PNG colour type, bits per sample, interlaced, the samples, then the
        // palette. Samples below 8 bits are packed from the top bit down: 0xA0 at 1 bit begins 1,
        // 0, 1 (white, black, white), and 0x24 at 2 bits is 00 10 01 00, of which three pixels use
        // 0, 2, 1.
        harness::PngLayout layout;
        // Red is in the high byte, so the samples 1, 2, 3 make 0x010203. A case fills either this
        // or the indices, and the other must come back empty.
        Colours rgb;
        Bytes indices;
    } cases[] = {
        {"grey, 8 bits", {2, 1, 0, 8, false, {0x00, 0x80}, {}}, {0x000000, 0x808080}, {}},
        {"grey, 1 bit, spread to 0 and 255",
         {3, 1, 0, 1, false, {0xA0}, {}},
         {0xFFFFFF, 0, 0xFFFFFF},
         {}},
        {"grey, 16 bits, scaled", {1, 1, 0, 16, false, {0xFF, 0xFF}, {}}, {0xFFFFFF}, {}},
        {"grey and alpha: alpha left out", {1, 1, 4, 8, false, {0x40, 0x00}, {}}, {0x404040}, {}},
        {"RGB, 8 bits",
         {2, 1, 2, 8, false, {1, 2, 3, 250, 251, 252}, {}},
         {0x010203, 0xFAFBFC},
         {}},
        {"RGB, 16 bits", {1, 1, 2, 16, false, {0x12, 0x00, 0xFF, 0xFF, 0, 0}, {}}, {0x12FF00}, {}},
        {"RGBA: alpha left out", {1, 1, 6, 8, false, {9, 8, 7, 0}, {}}, {0x090807}, {}},
        {"RGB, interlaced",
         {3,
          3,
          2,
          8,
          true,
          {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0, 7, 0, 0, 8, 0, 0, 9},
          {}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {}},
        {"palette, 2 bits: one byte an index",
         {3, 1, 3, 2, false, {0x24}, {0xAA, 0xBB, 0xCC}},
         {},
         {0, 2, 1}},
    };
    for (const auto& c : cases) {
        const pc::DecodedPng read = pc::decodePng(harness::pngOf(c.layout), 1 << 20);
        EXPECT_EQ(read.refusal, pc::PngRefusal::none) << c.what << ": " << read.reason;
        EXPECT_EQ(read.rgb, c.rgb) << c.what;
        EXPECT_EQ(read.indices, c.indices) << c.what;
        // A palette is expected just where indices are, so an RGB or grey image must leave it
        // empty.
        EXPECT_EQ(read.palette.empty(), c.indices.empty()) << c.what;
    }
}

std::string validPng()
{
    // RGB at 8 bits needs 4 * 4 * 3 = 48 sample bytes.
    return harness::pngOf({4, 4, 2, 8, false, Bytes(48, 7), {}});
}

// The PNG with one byte of its IHDR chunk's data changed, so that its checksum fails.
std::string withBrokenHeaderCrc()
{
    std::string png = validPng();
    // Offset 16 follows the 8-byte signature, the chunk's 4-byte length and its 4-byte type. The
    // stored checksum is left as it was, so it no longer fits the data.
    png[16] ^= 1; // the first byte of the width
    return png;
}

// The PNG with its first chunk's length claiming far more bytes than the file holds.
std::string withHugeChunkLength()
{
    std::string png = validPng();
    png.replace(8, 4, "\x34\x00\x00\x25");
    return png;
}

TEST(PngCodec, BytesThatAreNoWholePngAreRefused)
{
    // The cuts are counted from the end, where the end chunk takes 12 bytes: length, type and
    // checksum of 4 each, with no data. Taking off 12 removes just that chunk, and taking off 20
    // reaches 8 bytes further back.
    const std::string png = validPng();
    const struct {
        const char* what;
        std::string bytes;
        // A wrong signature is notPng, while a file that starts like a PNG and then fails is
        // damaged. Five bytes of the right signature already count as damaged, but no bytes at all
        // are notPng.
        pc::PngRefusal refusal;
    } cases[] = {
        {"no bytes", "", pc::PngRefusal::notPng},
        {"text", "P6 1 1 255\n", pc::PngRefusal::notPng},
        {"a signature with one byte changed", "\x89PNG\r\n\x1b\n" + png.substr(8),
         pc::PngRefusal::notPng},
        {"part of the signature", png.substr(0, 5), pc::PngRefusal::damaged},
        {"only the signature", png.substr(0, 8), pc::PngRefusal::damaged},
        {"cut inside the image data", png.substr(0, png.size() - 20), pc::PngRefusal::damaged},
        {"cut before the end chunk", png.substr(0, png.size() - 12), pc::PngRefusal::damaged},
        {"a header with a bad checksum", withBrokenHeaderCrc(), pc::PngRefusal::damaged},
        {"a chunk longer than the file", withHugeChunkLength(), pc::PngRefusal::damaged},
        {"a palette index past the palette",
         harness::pngOf({2, 1, 3, 8, false, {0, 2}, {0x111111, 0x222222}}),
         pc::PngRefusal::damaged},
    };
    for (const auto& c : cases) {
        const pc::DecodedPng read = pc::decodePng(c.bytes, 1 << 20);
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        // A refused file gives no pixels, not even those read before the fault was met.
        EXPECT_TRUE(read.rgb.empty() && read.indices.empty()) << c.what;
        // Only damaged files carry a reason; for notPng the refusal says it all and the text stays
        // empty.
        EXPECT_EQ(read.reason.empty(), c.refusal != pc::PngRefusal::damaged) << c.what;
    }
}

TEST(PngCodec, AnImageOfMorePixelsThanAskedGivesOnlyItsSize)
{
    const std::string png = validPng(); // 4x4
    // The limit itself is allowed: 4 * 4 = 16 pixels pass at 16 and are refused at 15.
    EXPECT_EQ(pc::decodePng(png, 16).refusal, pc::PngRefusal::none);
    const pc::DecodedPng read = pc::decodePng(png, 15);
    EXPECT_EQ(read.refusal, pc::PngRefusal::tooLarge);
    // The size is filled in despite the refusal, so a caller can say how large the image is.
    EXPECT_EQ(read.widthPx, 4);
    EXPECT_EQ(read.heightPx, 4);
    EXPECT_TRUE(read.rgb.empty());
}

} // namespace
