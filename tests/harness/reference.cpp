// Whole screens against reviewed reference dumps kept in tests/. On a mismatch the actual
// dump is written beside the reference and, for graphics, two pictures in the screen's
// palette, NAME.actual.png and NAME.expected.png, so the change can be reviewed by looking;
// the message counts the differing pixels and names the box around them. A comparison that
// passes removes what an earlier failure left. TX30_UPDATE_REFERENCES=1 makes the actual dump
// the reference.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/backend/frames/image.h"
#include "platform/devices/mouse.h"
#include "tests/harness/session.h"

namespace harness {
namespace {

std::filesystem::path resolvedReference(const std::string& referencePath)
{
    const std::filesystem::path path(referencePath);
    return path.is_absolute() ? path : std::filesystem::path(TX30_TEST_DATA_DIR) / path;
}

// <reference without extension>.actual.pgm and so on.
struct LeftFiles {
    std::string actualText, actualDump, actualPicture, expectedPicture;
};

LeftFiles leftFilesOf(const std::filesystem::path& reference)
{
    std::filesystem::path base = reference;
    base.replace_extension();
    const std::string stem = base.string();
    return {stem + ".actual.txt", stem + ".actual.pgm", stem + ".actual.png",
            stem + ".expected.png"};
}

void removeLeftFiles(const LeftFiles& files)
{
    std::error_code error;
    for (const std::string& path :
         {files.actualText, files.actualDump, files.actualPicture, files.expectedPicture})
        std::filesystem::remove(path, error);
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

// The reference's indices when it is a dump of a screen of the same size.
std::optional<std::string> referencePixels(const std::string& expected, const pc::Screen& screen)
{
    const std::string header = pc::pgmHeader(screen.widthPx, screen.heightPx);
    if (expected.size() != header.size() + screen.pixels.size() ||
        expected.compare(0, header.size(), header) != 0)
        return std::nullopt;
    return expected.substr(header.size());
}

std::string pointText(std::size_t index, int widthPx)
{
    const auto width = static_cast<std::size_t>(widthPx);
    return "(" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
}

std::string indexText(char index)
{
    return std::to_string(static_cast<unsigned char>(index));
}

// "3 pixels differ, within (2, 4)-(10, 4); the first at (2, 4): reference 0, actual 9"
std::string pixelDifferences(const std::string& expected, const pc::Screen& screen)
{
    const auto width = static_cast<std::size_t>(screen.widthPx);
    std::size_t count = 0, first = 0;
    std::size_t left = width, right = 0, top = 0, bottom = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == static_cast<char>(screen.pixels[i]))
            continue;
        if (count++ == 0) {
            first = i;
            top = i / width;
        }
        left = std::min(left, i % width);
        right = std::max(right, i % width);
        bottom = i / width;
    }
    return std::to_string(count) + (count == 1 ? " pixel differs" : " pixels differ") +
           ", within (" + std::to_string(left) + ", " + std::to_string(top) + ")-(" +
           std::to_string(right) + ", " + std::to_string(bottom) + "); the first at " +
           pointText(first, screen.widthPx) + ": reference " + indexText(expected[first]) +
           ", actual " + std::to_string(screen.pixels[first]);
}

// The reference shown as the screen would show it: the screen's mode and palette, the
// reference's indices.
void writeExpectedPicture(const std::string& path, const pc::Screen& screen,
                          const std::string& pixels)
{
    pc::Screen expected = screen;
    std::copy(pixels.begin(), pixels.end(), expected.pixels.begin());
    pc::writeShot(path, expected, pc::MouseState{});
}

// Writes what a failure leaves for review; returns the words that name those files.
std::string writeLeftFiles(const pc::Screen& screen, const LeftFiles& files,
                           const std::optional<std::string>& expectedPixels)
{
    if (screen.mode == 0) {
        writeFile(files.actualText, pc::dumpOf(screen));
        return "the actual dump is " + files.actualText;
    }
    writeFile(files.actualDump, pc::dumpOf(screen));
    pc::writeShot(files.actualPicture, screen, pc::MouseState{});
    std::string written =
        "the actual dump is " + files.actualDump + "; look at " + files.actualPicture;
    if (expectedPixels) {
        writeExpectedPicture(files.expectedPicture, screen, *expectedPixels);
        written += " and " + files.expectedPicture;
    }
    return written;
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
    const LeftFiles files = leftFilesOf(reference);
    removeLeftFiles(files);
    const std::string actual = pc::dumpOf(screen);
    if (updatingReferences()) {
        writeFile(reference.string(), actual);
        return {};
    }
    if (!fileExists(reference.string()))
        return "no reference " + reference.string() + "; " +
               writeLeftFiles(screen, files, std::nullopt);
    const std::string expected = readFile(reference.string());
    if (expected == actual)
        return {};
    if (screen.mode == 0)
        return reference.string() + ": " + firstTextDifference(expected, actual) + "; " +
               writeLeftFiles(screen, files, std::nullopt);
    const std::optional<std::string> pixels = referencePixels(expected, screen);
    const std::string difference = pixels ? pixelDifferences(*pixels, screen)
                                          : "the reference is not a " +
                                                std::to_string(screen.widthPx) + "x" +
                                                std::to_string(screen.heightPx) + " dump";
    return reference.string() + ": " + difference + "; " + writeLeftFiles(screen, files, pixels);
}

} // namespace harness
