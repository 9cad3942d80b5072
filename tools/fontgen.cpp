// Writes the PC's 8x8 and 8x16 fonts as a C++ source: every code page 437 code is mapped
// through its Unicode code point to a glyph of a PSF console font (PSF1 or PSF2, gzipped,
// with a Unicode table). A code missing from a font is taken from the next font of the same
// height given. The 8x8 console font lacks five code page 437 shapes; those are drawn here.
//
//   fontgen OUT.cpp FONT8.psf.gz FONT16.psf.gz [MORE16.psf.gz ...]
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"

namespace {

struct PsfFont {
    int heightPx = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::map<char32_t, int> glyphOfCodePoint;
};

std::vector<std::uint8_t> readGzip(const std::string& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> chunk{};
    int got = 0;
    while ((got = gzread(file, chunk.data(), chunk.size())) > 0)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    gzclose(file);
    if (got < 0)
        throw std::runtime_error("cannot decompress " + path);
    return bytes;
}

std::uint32_t readLe32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
           static_cast<std::uint32_t>(bytes.at(at + 3)) << 24;
}

void readGlyphs(PsfFont& font, const std::vector<std::uint8_t>& bytes, std::size_t at,
                std::size_t count, std::size_t glyphBytes)
{
    if (at + count * glyphBytes > bytes.size())
        throw std::runtime_error("font file cut short");
    for (std::size_t g = 0; g < count; ++g) {
        const auto first = bytes.begin() + static_cast<long>(at + g * glyphBytes);
        font.glyphs.emplace_back(first, first + static_cast<long>(glyphBytes));
    }
}

// PSF1 table: per glyph, 16-bit code points; 0xFFFE starts a sequence, 0xFFFF ends the glyph.
void readPsf1Table(PsfFont& font, const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    int glyph = 0;
    bool inSequence = false;
    for (; at + 1 < bytes.size() && glyph < static_cast<int>(font.glyphs.size()); at += 2) {
        const char32_t value = bytes[at] | bytes[at + 1] << 8;
        if (value == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (value == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            font.glyphOfCodePoint.emplace(value, glyph);
        }
    }
}

// PSF2 table: per glyph, UTF-8 code points; 0xFE starts a sequence, 0xFF ends the glyph.
void readPsf2Table(PsfFont& font, const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    int glyph = 0;
    bool inSequence = false;
    while (at < bytes.size() && glyph < static_cast<int>(font.glyphs.size())) {
        if (bytes[at] == 0xFF) {
            ++glyph;
            inSequence = false;
            ++at;
        } else if (bytes[at] == 0xFE) {
            inSequence = true;
            ++at;
        } else {
            const std::string_view rest(reinterpret_cast<const char*>(&bytes[at]),
                                        bytes.size() - at);
            const pc::Utf8Character c = pc::decodeUtf8(rest);
            at += c.lengthBytes;
            if (!inSequence && c.status == pc::Utf8Status::wellFormed)
                font.glyphOfCodePoint.emplace(c.code, glyph);
        }
    }
}

PsfFont readPsf(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readGzip(path);
    PsfFont font;
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        font.heightPx = bytes[3];
        readGlyphs(font, bytes, 4, (bytes[2] & 1) ? 512 : 256, bytes[3]);
        if (bytes[2] & 0x06)
            readPsf1Table(font, bytes, 4 + font.glyphs.size() * bytes[3]);
    } else if (bytes.size() >= 32 && readLe32(bytes, 0) == 0x864AB572) {
        const std::uint32_t headerSize = readLe32(bytes, 8), flags = readLe32(bytes, 12);
        const std::uint32_t count = readLe32(bytes, 16), glyphBytes = readLe32(bytes, 20);
        font.heightPx = static_cast<int>(readLe32(bytes, 24));
        if (readLe32(bytes, 28) != 8 || glyphBytes != static_cast<std::uint32_t>(font.heightPx))
            throw std::runtime_error(path + ": not an 8-pixel-wide font");
        readGlyphs(font, bytes, headerSize, count, glyphBytes);
        if (flags & 1)
            readPsf2Table(font, bytes, headerSize + count * glyphBytes);
    } else {
        throw std::runtime_error(path + ": not a PSF font");
    }
    if (font.glyphOfCodePoint.empty())
        throw std::runtime_error(path + ": the font has no Unicode table");
    return font;
}

struct DrawnGlyph {
    std::uint8_t code;
    std::array<std::uint8_t, 8> rows;
};

// The shapes the 8x8 console font lacks, in the weight of its other glyphs.
constexpr std::array<DrawnGlyph, 5> drawn8x8 = {{
    {0x9E, {0xF8, 0xCC, 0xCC, 0xF8, 0xC4, 0xCE, 0xC4, 0xC3}}, // peseta sign, "Pt"
    {0xA9, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}}, // reversed not sign
    {0xEC, {0x00, 0x00, 0x76, 0xDB, 0xDB, 0x6E, 0x00, 0x00}}, // infinity
    {0xEF, {0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}}, // intersection
    {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}}, // identical to
}};

const DrawnGlyph* drawnGlyphOf(int code)
{
    for (const DrawnGlyph& glyph : drawn8x8) {
        if (glyph.code == code)
            return &glyph;
    }
    return nullptr;
}

// Shapes the fonts file under a neighbouring code point: the PC's pointers left and right
// are the fonts' triangles.
char32_t alternativeOf(char32_t codePoint)
{
    switch (codePoint) {
    case 0x25BA: return 0x25B6;
    case 0x25C4: return 0x25C0;
    default: return 0;
    }
}

const std::vector<std::uint8_t>* findGlyph(const std::vector<PsfFont>& fonts, char32_t codePoint)
{
    for (const char32_t wanted : {codePoint, alternativeOf(codePoint)}) {
        for (const PsfFont& font : fonts) {
            const auto found = font.glyphOfCodePoint.find(wanted);
            if (wanted != 0 && found != font.glyphOfCodePoint.end())
                return &font.glyphs.at(static_cast<std::size_t>(found->second));
        }
    }
    return nullptr;
}

std::vector<std::uint8_t> glyphOfCode(const std::vector<PsfFont>& fonts, int code, bool allowDrawn)
{
    if (code == 0)
        return std::vector<std::uint8_t>(static_cast<std::size_t>(fonts.front().heightPx), 0);
    const char32_t codePoint = pc::cp437ToUnicode(static_cast<std::uint8_t>(code));
    if (const std::vector<std::uint8_t>* glyph = findGlyph(fonts, codePoint))
        return *glyph;
    const DrawnGlyph* drawn = allowDrawn ? drawnGlyphOf(code) : nullptr;
    if (drawn)
        return {drawn->rows.begin(), drawn->rows.end()};
    char message[80];
    std::snprintf(message, sizeof message, "no glyph for code 0x%02X (U+%04X)", code,
                  static_cast<unsigned>(codePoint));
    throw std::runtime_error(message);
}

const char* const licenceNotice =
    R"(// The shapes come from the console fonts of Debian's console-setup-linux, which states
// that all its console fonts are public domain by nature. The 16-pixel fonts are made from
// u_vga16.bdf, which carries this notice:
//
// Copyright © 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.
//
// Permission is hereby granted, free of charge, to any person obtaining a copy
// of this software and associated documentation files (the "Software"), to deal
// in the Software without restriction, including without limitation the rights
// to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
// copies of the Software, and to permit persons to whom the Software is fur-
// nished to do so, subject to the following conditions:
//
// The above copyright notice and this permission notice shall be included in
// all copies or substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
// IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FIT-
// NESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE
// XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
// IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CON-
// NECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
//
// Except as contained in this notice, the name of Dmitry Bolkhovityanov
// shall not be used in advertising or otherwise to promote the sale, use
// or other dealings in this Software without prior written authorization
// from the Dmitry Bolkhovityanov.
)";

void writeFont(std::ofstream& out, const std::vector<PsfFont>& fonts, const char* name,
               bool allowDrawn)
{
    out << "\nconst std::array<std::uint8_t, 256 * " << fonts.front().heightPx << "> " << name
        << " = {\n";
    for (int code = 0; code < 256; ++code) {
        out << "   ";
        for (const std::uint8_t row : glyphOfCode(fonts, code, allowDrawn)) {
            char byte[8];
            std::snprintf(byte, sizeof byte, " 0x%02X,", row);
            out << byte;
        }
        char comment[16];
        std::snprintf(comment, sizeof comment, " // %02X\n", code);
        out << comment;
    }
    out << "};\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: fontgen OUT.cpp FONT8.psf.gz FONT16.psf.gz [MORE16.psf.gz ...]\n");
        return 2;
    }
    const char* outPath = argv[1];
    try {
        const std::vector<PsfFont> fonts8 = {readPsf(argv[2])};
        std::vector<PsfFont> fonts16;
        std::string sources = argv[2];
        for (int i = 3; i < argc; ++i) {
            fonts16.push_back(readPsf(argv[i]));
            sources += std::string("\n//   ") + argv[i];
        }
        if (fonts8.front().heightPx != 8)
            throw std::runtime_error("the first font must be 8 pixels high");
        for (const PsfFont& font : fonts16) {
            if (font.heightPx != 16)
                throw std::runtime_error("the other fonts must be 16 pixels high");
        }
        std::ofstream out(outPath, std::ios::binary);
        out << "// Generated by tools/fontgen from\n//   " << sources << "\n// Do not edit.\n//\n"
            << licenceNotice;
        out << "#include \"platform/screen/fonts.h\"\n\nnamespace pc {\n";
        writeFont(out, fonts8, "font8x8", true);
        writeFont(out, fonts16, "font8x16", false);
        out << "\n} // namespace pc\n";
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + outPath);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "fontgen: %s\n", failure.what());
        std::remove(outPath);
        return 1;
    }
    return 0;
}
