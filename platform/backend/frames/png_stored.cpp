// The PNG encoders with no compression library: the image data is a zlib stream of stored
// (uncompressed) deflate blocks, which every PNG reader accepts. Larger files than libpng's,
// the same pixels. Without a decompressor this build reads no PNG.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/frames/png.h"

namespace pc {
namespace {

// A stored block keeps its length in 16 bits, so this is the most one block can carry;
// storedZlibStream splits longer data.
constexpr std::size_t maxStoredBlock = 65535;

// Entry n is what eight shift steps make of the byte n, so crcOf spends one lookup on a byte
// instead of eight steps.
std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The CRC-32 of PNG chunks: it starts from all ones and is inverted at the end. The table is built
// on the first call and kept.
std::uint32_t crcOf(const std::string& bytes)
{
    static const auto table = makeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// `a` starts at 1 and sums the bytes, `b` sums the values of `a`; the modulus keeps both within 16
// bits. The single byte 0 gives a = 1 and b = 1, so 0x00010001.
std::uint32_t adler32Of(const std::string& bytes)
{
    std::uint32_t a = 1, b = 0;
    // Read as unsigned: a byte from 0x80 up taken as a negative char would spoil the sums.
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The CRC covers the type and the data but not the length before them. `type` must have four
// characters.
void appendChunk(std::string& png, const char* type, const std::string& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    appendBigEndian(png, crcOf(typed));
}

// Each row: filter type 0, then its RGB bytes.
std::string filteredRgbRows(const Frame& frame)
{
    std::string rows;
    rows.reserve(static_cast<std::size_t>(frame.heightPx) * (1 + frame.widthPx * 3));
    for (int y = 0; y < frame.heightPx; ++y) {
        rows += '\0';
        for (int x = 0; x < frame.widthPx; ++x) {
            // Reads widthPx * heightPx pixels in all, so `frame.rgb` must hold that many. The
            // casts below keep the low eight bits of each shift.
            const std::uint32_t pixel = frame.rgb[static_cast<std::size_t>(y) * frame.widthPx + x];
            rows += static_cast<char>(pixel >> 16);
            rows += static_cast<char>(pixel >> 8);
            rows += static_cast<char>(pixel);
        }
    }
    return rows;
}

// Each row: filter type 0, then its indices.
std::string filteredIndexRows(const IndexedImage& image)
{
    // Relies on encodeIndexedPng having checked that there is one index for each pixel.
    std::string rows;
    const auto* indices = reinterpret_cast<const char*>(image.indices.data());
    for (int y = 0; y < image.heightPx; ++y) {
        rows += '\0';
        rows.append(indices + static_cast<std::size_t>(y) * image.widthPx,
                    static_cast<std::size_t>(image.widthPx));
    }
    return rows;
}

std::string paletteChunkData(const std::vector<std::uint32_t>& palette)
{
    std::string data;
    for (std::uint32_t rgb : palette) {
        data += static_cast<char>(rgb >> 16);
        data += static_cast<char>(rgb >> 8);
        data += static_cast<char>(rgb);
    }
    return data;
}

// The two header bytes, the blocks, then the Adler-32 of the raw bytes. The loop body runs before
// its test, so empty input still gets the one final block a deflate stream needs.
std::string storedZlibStream(const std::string& raw)
{
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(maxStoredBlock, raw.size() - at);
        // 70000 bytes become a block of 65535 that is not the last and one of 4465 that is.
        const bool last = at + length == raw.size();
        // Bit 0 marks the last block and the zero bits above it mean "stored". The length starts
        // at the next whole byte, so the header takes a full byte.
        out += static_cast<char>(last ? 1 : 0);
        // The length goes low byte first, unlike the big-endian PNG fields, and its complement
        // follows as a check.
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    appendBigEndian(out, adler32Of(raw));
    return out;
}

// IHDR of 8 bits a sample, deflate, the standard filters, no interlace.
std::string headerData(int widthPx, int heightPx, char colourType)
{
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(widthPx));
    appendBigEndian(header, static_cast<std::uint32_t>(heightPx));
    // The lengths are given because the zero bytes would otherwise end the string early.
    header += std::string("\x08", 1) + colourType + std::string("\x00\x00\x00", 3);
    return header;
}

// The whole file; the palette chunk only when `palette` holds one.
std::string storedPng(const std::string& header, const std::string& palette,
                      const std::string& rows)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    // The palette has to stand before the image data.
    if (!palette.empty())
        appendChunk(png, "PLTE", palette);
    appendChunk(png, "IDAT", storedZlibStream(rows));
    appendChunk(png, "IEND", {});
    return png;
}

constexpr char rgbColourType = 2, paletteColourType = 3;

} // namespace

// True only when fwrite took every byte. The file is neither flushed nor closed here; that stays
// with the caller.
bool encodePng(std::FILE* file, const Frame& frame)
{
    const std::string png = storedPng(headerData(frame.widthPx, frame.heightPx, rgbColourType), {},
                                      filteredRgbRows(frame));
    return std::fwrite(png.data(), 1, png.size(), file) == png.size();
}

// An empty string means the image was refused: no size, no colours or more than 256, or a count of
// indices that does not match the size. The index values themselves are not compared with the
// palette.
std::string encodeIndexedPng(const IndexedImage& image)
{
    if (image.widthPx <= 0 || image.heightPx <= 0 || image.palette.empty() ||
        image.palette.size() > 256 ||
        image.indices.size() != static_cast<std::size_t>(image.widthPx) * image.heightPx)
        return {};
    return storedPng(headerData(image.widthPx, image.heightPx, paletteColourType),
                     paletteChunkData(image.palette), filteredIndexRows(image));
}

DecodedPng decodePng(std::string_view, std::int64_t)
{
    DecodedPng image;
    image.refusal = PngRefusal::unsupported;
    image.reason = "this build reads no PNG images";
    return image;
}

} // namespace pc
