// Screenshots (PNG, see png.h) and dumps of screen memory.
#include "platform/backend/image.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/backend/png.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/fonts.h"
#include "platform/render.h"

namespace pc {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Appends one code point as one to four bytes: the lead byte carries the top bits and the length,
// each further byte six bits. U+00E9 becomes C3 A9, U+2588 becomes E2 96 88.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::unique_ptr<std::FILE, FileCloser> openForWriting(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw Failure("Cannot write file", path);
    return file;
}

// Takes the file over and closes it by hand, because buffered bytes may reach the disk only in
// fclose and a full disk may show only there. release() keeps the deleter from closing it a second
// time. The file is closed even when the write had already failed.
void finishWriting(std::unique_ptr<std::FILE, FileCloser> file, bool written,
                   const std::string& path)
{
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed)
        throw Failure("Cannot write file", path);
}

} // namespace

void writeShot(const std::string& path, const Screen& screen, const MouseState& mouse)
{
    // Rendered before the file is opened: opening with "wb" empties an existing file, so a failure
    // while rendering leaves the old one as it was.
    const Frame frame = renderFrame(screen, mouse, blinkOnAt(nowNs()));
    auto file = openForWriting(path);
    const bool written = encodePng(file.get(), frame);
    finishWriting(std::move(file), written, path);
}

std::string pgmHeader(int widthPx, int heightPx)
{
    return "P5\n" + std::to_string(widthPx) + " " + std::to_string(heightPx) + "\n255\n";
}

std::string dumpOf(const Screen& screen)
{
    if (screen.mode == 0)
        return textDump(screen);
    // The pixel values follow the header unchanged, one byte each, with no palette applied. For
    // 320 by 200 the header is "P5", "320 200" and "255" on three lines, 15 bytes in all.
    std::string bytes = pgmHeader(screen.widthPx, screen.heightPx);
    bytes.append(screen.pixels.begin(), screen.pixels.end());
    return bytes;
}

std::string textDump(const Screen& screen)
{
    std::string text;
    for (int row = 0; row < screen.textRows; ++row) {
        for (int col = 0; col < screen.textCols; ++col) {
            const std::size_t index = static_cast<std::size_t>(row) * screen.textCols + col;
            // A cell beyond the end of the cell array reads as blank, so each row still has
            // textCols characters.
            const std::uint8_t ch = index < screen.cells.size() ? screen.cells[index].ch : 0;
            const char32_t code = ch == 0 ? U' ' : cp437ToUnicode(ch);
            // The second test catches characters that map to code 0, so no NUL gets into the text.
            appendUtf8(text, code == 0 ? U' ' : code);
        }
        text += '\n';
    }
    return text;
}

void writeDump(const std::string& path, const Screen& screen)
{
    const std::string bytes = dumpOf(screen);
    auto file = openForWriting(path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    finishWriting(std::move(file), written, path);
}

} // namespace pc
