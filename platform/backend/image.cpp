// Screenshots (PNG through libpng) and dumps of screen memory.
#include "platform/backend/image.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/fonts.h"
#include "platform/render.h"

namespace pc {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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

std::vector<png_byte> rgbRows(const Frame& frame)
{
    std::vector<png_byte> bytes;
    bytes.reserve(frame.rgb.size() * 3);
    for (std::uint32_t pixel : frame.rgb) {
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    return bytes;
}

// libpng reports errors by longjmp; nothing with a destructor may live in this frame.
bool encodePng(std::FILE* file, const Frame& frame, std::vector<png_byte>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.widthPx),
                 static_cast<png_uint_32>(frame.heightPx), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.heightPx; ++y)
        png_write_row(png, bytes.data() + static_cast<std::size_t>(y) * frame.widthPx * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::unique_ptr<std::FILE, FileCloser> openForWriting(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw Failure("Cannot write file", path);
    return file;
}

void finishWriting(std::unique_ptr<std::FILE, FileCloser> file, bool written,
                   const std::string& path)
{
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed)
        throw Failure("Cannot write file", path);
}

std::string pgmOf(const Screen& screen)
{
    std::string bytes =
        "P5\n" + std::to_string(screen.widthPx) + " " + std::to_string(screen.heightPx) + "\n255\n";
    bytes.append(screen.pixels.begin(), screen.pixels.end());
    return bytes;
}

} // namespace

void writeShot(const std::string& path, const Screen& screen, const MouseState& mouse)
{
    const Frame frame = renderFrame(screen, mouse, blinkOnAt(nowNs()));
    std::vector<png_byte> bytes = rgbRows(frame);
    auto file = openForWriting(path);
    const bool written = encodePng(file.get(), frame, bytes);
    finishWriting(std::move(file), written, path);
}

std::string textDump(const Screen& screen)
{
    std::string text;
    for (int row = 0; row < screen.textRows; ++row) {
        for (int col = 0; col < screen.textCols; ++col) {
            const std::size_t index = static_cast<std::size_t>(row) * screen.textCols + col;
            const std::uint8_t ch = index < screen.cells.size() ? screen.cells[index].ch : 0;
            const char32_t code = ch == 0 ? U' ' : cp437ToUnicode(ch);
            appendUtf8(text, code == 0 ? U' ' : code);
        }
        text += '\n';
    }
    return text;
}

void writeDump(const std::string& path, const Screen& screen)
{
    const std::string bytes = screen.mode == 0 ? textDump(screen) : pgmOf(screen);
    auto file = openForWriting(path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    finishWriting(std::move(file), written, path);
}

} // namespace pc
