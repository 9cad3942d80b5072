// Screenshots (PNG, see png.h) and dumps of screen memory.
#include "platform/backend/frames/image.h"

#include <functional>
#include <system_error>

#include "platform/backend/frames/png.h"
#include "platform/backend/frames/render.h"
#include "platform/base/cp437.h"
#include "platform/base/failure.h"
#include "platform/base/replacing_file.h"
#include "platform/base/utf8.h"
#include "platform/clock/clock.h"

namespace pc {
namespace {

// The file appears whole under its name or not at all: the old one stays until the new
// content is complete and on the disk.
void writeWhole(const std::string& path, const std::function<bool(ReplacingFile&)>& fill)
{
    try {
        ReplacingFile file(path, false);
        // A false from `fill` leaves by this throw before commit is reached. It and a
        // std::system_error, from opening the file to committing it, reach the caller as the same
        // Failure with the path.
        if (!fill(file))
            throw Failure("Cannot write file", path);
        file.commit();
    } catch (const std::system_error&) {
        throw Failure("Cannot write file", path);
    }
}

} // namespace

void writeShot(const std::string& path, const Screen& screen, const MouseState& mouse)
{
    // The blink phase comes from the clock, so two shots of an unchanged screen can differ where
    // something blinks.
    const Frame frame = renderFrame(screen, mouse, blinkOnAt(nowNs()));
    writeWhole(path, [&](ReplacingFile& file) { return encodePng(file.stream(), frame); });
}

std::string pgmHeader(int widthPx, int heightPx)
{
    return "P5\n" + std::to_string(widthPx) + " " + std::to_string(heightPx) + "\n255\n";
}

std::string dumpOf(const Screen& screen)
{
    if (screen.mode == 0)
        return textDump(screen);
    // A screen of 320 x 200 gives a header of 15 bytes; its 64000 pixels follow as one byte each,
    // without padding between rows.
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
            // A cell beyond the end of the vector reads as 0 and so becomes a space, which keeps
            // each line at textCols characters even when the cells fall short.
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
    // The dump is built in memory before the file is opened, so the callback has only to write it.
    const std::string bytes = dumpOf(screen);
    writeWhole(path, [&](ReplacingFile& file) {
        file.write(bytes);
        return true;
    });
}

} // namespace pc
