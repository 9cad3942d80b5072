// The export screen: the picture at its real size, a file name, then the picture written as
// a picture data file (key D) or as a program listing that redraws it (key B).
#include "editor/export.h"

#include <optional>

#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "editor/screens.h"
#include "platform/base/failure.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"

namespace editor {
namespace {

constexpr int exportFile = 1;

void drawRealSizeView(const Picture& picture)
{
    for (int i = 1; i <= picture.width; ++i)
        for (int j = 1; j <= picture.height; ++j)
            pc::setPixel(i, j, picture.at(i, j));
}

// The row's values in the number format, one after another.
std::string rowText(const Picture& picture, int j)
{
    std::string text;
    for (int i = 1; i <= picture.width; ++i)
        text += pc::numberText(picture.at(i, j));
    return text;
}

// The name of the file to write, or nullopt when the user typed the editor's own name for
// a listing (the comparison is exact, so "DRAWLET3" is taken).
std::optional<std::string> askFileName(int exportMode)
{
    pc::locate(15, 2);
    if (exportMode == 1)
        return pc::inputString("Filename(w/ext)=>");
    const std::string name = pc::inputString("Filename(no ext)=>");
    if (name == "drawlet3")
        return std::nullopt;
    return name + ".bas";
}

// Creates (or empties) the file, writes it and closes it, also when writing fails.
template <typename Write> void writeTextFile(const std::string& fileName, Write write)
{
    pc::openFile(fileName, pc::FileMode::output, exportFile);
    try {
        write();
    } catch (const pc::Failure&) {
        pc::closeFile(exportFile);
        throw;
    }
    pc::closeFile(exportFile);
}

void writePictureDataLines(const Picture& picture)
{
    for (const std::string& line : pictureDataLines(picture))
        pc::printToFile(exportFile, line);
}

// One row's Data lines: its shown colours (what pset accepts) in the number format with ","
// between two of them, continued on a further Data line wherever a line would grow past what
// BASIC takes.
void writeDataLines(const Picture& picture, int j)
{
    constexpr std::size_t maxLineLength = 255;
    const std::string keyword = "Data ";
    std::string line = keyword;
    for (int i = 1; i <= picture.width; ++i) {
        const std::string value = pc::numberText(shownColour(picture.at(i, j)));
        if (line.size() > keyword.size() && line.size() + 1 + value.size() > maxLineLength) {
            pc::printToFile(exportFile, line);
            line = keyword;
        }
        if (line.size() > keyword.size())
            line += ",";
        line += value;
    }
    pc::printToFile(exportFile, line);
}

void writeListingLines(const Picture& picture)
{
    pc::printToFile(exportFile, "CLS");
    pc::printToFile(exportFile, "screen 13");
    // Without columns a Data line would hold no values; the loops then read nothing.
    for (int j = 1; picture.width >= 1 && j <= picture.height; ++j)
        writeDataLines(picture, j);
    pc::printToFile(exportFile, "for y = 1 to " + pc::numberText(picture.height));
    pc::printToFile(exportFile, " for x = 1 to " + pc::numberText(picture.width));
    pc::printToFile(exportFile, "  read z");
    pc::printToFile(exportFile, "  pset(x,y),z");
    pc::printToFile(exportFile, " next ");
    pc::printToFile(exportFile, "next");
}

} // namespace

std::vector<std::string> pictureDataLines(const Picture& picture)
{
    std::vector<std::string> lines{pc::numberText(picture.width) + "," +
                                   pc::numberText(picture.height)};
    for (int j = 1; j <= picture.height; ++j)
        lines.push_back(rowText(picture, j));
    return lines;
}

std::string pictureDataText(const Picture& picture)
{
    std::string text;
    for (const std::string& line : pictureDataLines(picture))
        text += line + "\r\n";
    return text;
}

void writePictureData(const Picture& picture, const std::string& fileName)
{
    writeTextFile(fileName, [&] { writePictureDataLines(picture); });
}

void writeListing(const Picture& picture, const std::string& fileName)
{
    writeTextFile(fileName, [&] { writeListingLines(picture); });
}

Page runExportScreen()
{
    const auto& state = editorState();
    std::optional<std::string> fileName;
    while (!fileName) {
        mouseCall(2);
        pc::clearScreen();
        drawRealSizeView(state.picture);
        fileName = askFileName(state.exportMode);
    }
    try {
        if (state.exportMode == 1)
            writePictureData(state.picture, *fileName);
        else
            writeListing(state.picture, *fileName);
    } catch (const pc::Failure& failure) {
        showFileFailure(17, "The picture was not saved:", failure);
    }
    pc::clearScreen();
    return Page::canvas;
}

} // namespace editor
