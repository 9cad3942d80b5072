// Whole screens against reviewed reference dumps kept in tests/. On a mismatch the actual
// dump (and for graphics a PNG to look at) is written beside the reference, so the change
// can be reviewed as a picture; TX30_UPDATE_REFERENCES=1 makes the actual dump the reference.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/backend/image.h"
#include "platform/mouse.h"
#include "tests/harness/session.h"

namespace harness {
namespace {

std::filesystem::path resolvedReference(const std::string& referencePath)
{
    const std::filesystem::path path(referencePath);
    return path.is_absolute() ? path : std::filesystem::path(TX30_TEST_DATA_DIR) / path;
}

std::string actualDumpOf(const pc::Screen& screen)
{
    if (screen.mode == 0)
        return pc::textDump(screen);
    std::string bytes =
        "P5\n" + std::to_string(screen.widthPx) + " " + std::to_string(screen.heightPx) + "\n255\n";
    bytes.append(screen.pixels.begin(), screen.pixels.end());
    return bytes;
}

std::string lineAt(const std::string& text, std::size_t index)
{
    std::istringstream in(text);
    std::string line;
    for (std::size_t i = 0; i <= index; ++i)
        if (!std::getline(in, line))
            return "(no such row)";
    return line;
}

std::string firstTextDifference(const std::string& expected, const std::string& actual)
{
    std::size_t row = 0;
    for (std::size_t i = 0; i < expected.size() && i < actual.size() && expected[i] == actual[i];
         ++i)
        row += expected[i] == '\n';
    return "row " + std::to_string(row + 1) + " differs\n  reference: " + lineAt(expected, row) +
           "\n  actual:    " + lineAt(actual, row);
}

// Both are P5 dumps with the same header layout; a different header means another size.
std::string firstPixelDifference(const std::string& expected, const std::string& actual,
                                 const pc::Screen& screen)
{
    const std::size_t header = actual.size() - screen.pixels.size();
    if (expected.size() != actual.size() || expected.compare(0, header, actual, 0, header) != 0)
        return "the reference is not a " + std::to_string(screen.widthPx) + "x" +
               std::to_string(screen.heightPx) + " dump";
    for (std::size_t i = header; i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            const std::size_t pixel = i - header;
            return "first difference at (" + std::to_string(pixel % screen.widthPx) + ", " +
                   std::to_string(pixel / screen.widthPx) + "): reference " +
                   std::to_string(static_cast<unsigned char>(expected[i])) + ", actual " +
                   std::to_string(static_cast<unsigned char>(actual[i]));
        }
    }
    return "the dumps differ";
}

// Writes <name>.actual.txt, or <name>.actual.pgm and <name>.actual.png; returns the dump's path.
std::string writeActual(const pc::Screen& screen, const std::filesystem::path& reference,
                        const std::string& dump)
{
    std::filesystem::path base = reference;
    base.replace_extension();
    const std::string stem = base.string() + ".actual";
    if (screen.mode == 0) {
        writeFile(stem + ".txt", dump);
        return stem + ".txt";
    }
    writeFile(stem + ".pgm", dump);
    pc::writeShot(stem + ".png", screen, pc::MouseState{});
    return stem + ".pgm";
}

bool updatingReferences()
{
    const char* value = std::getenv("TX30_UPDATE_REFERENCES");
    return value != nullptr && std::string(value) == "1";
}

} // namespace

std::string compareWithReference(const pc::Screen& screen, const std::string& referencePath)
{
    const std::filesystem::path reference = resolvedReference(referencePath);
    const std::string actual = actualDumpOf(screen);
    if (updatingReferences()) {
        writeFile(reference.string(), actual);
        return {};
    }
    if (!fileExists(reference.string())) {
        const std::string written = writeActual(screen, reference, actual);
        return "no reference " + reference.string() + "; the actual dump is " + written;
    }
    const std::string expected = readFile(reference.string());
    if (expected == actual)
        return {};
    const std::string difference = screen.mode == 0
                                       ? firstTextDifference(expected, actual)
                                       : firstPixelDifference(expected, actual, screen);
    const std::string written = writeActual(screen, reference, actual);
    return reference.string() + ": " + difference + "; the actual dump is " + written;
}

} // namespace harness
