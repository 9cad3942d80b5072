// Files and screens as tests look at them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/backend/frames/image.h"
#include "tests/harness/session.h"

namespace harness {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, and still returns an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing first flushes the buffer, so a late write error shows in the check below instead of
    // being lost in the destructor.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string screenText(const pc::Screen& screen)
{
    return pc::textDump(screen);
}

// Gives -1 in text mode, outside the screen or past the end of the pixels. On a screen 320 wide,
// (5, 2) is index 645.
int paletteIndexAt(const pc::Screen& screen, int x, int y)
{
    if (screen.mode == 0 || x < 0 || y < 0 || x >= screen.widthPx || y >= screen.heightPx)
        return -1;
    const std::size_t index = static_cast<std::size_t>(y) * screen.widthPx + x;
    return index < screen.pixels.size() ? screen.pixels[index] : -1;
}

} // namespace harness
