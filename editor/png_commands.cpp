// The editor's picture conversions on the command line. The picture data file is read as the
// load screen reads it (through the PC's files), written as key D writes it; the names given
// are host paths, taken as they are, and the output is written whole or not at all.
#include "editor/png_commands.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "editor/export.h"
#include "editor/load.h"
#include "editor/png_picture.h"
#include "platform/base/bounded_read.h"
#include "platform/base/failure.h"
#include "platform/base/replacing_file.h"

namespace editor {
namespace {

constexpr int maxCellPx = 32;
// A PNG of the largest picture is a few kilobytes; more room is left for the chunks other
// programs add (colour profiles, text).
constexpr std::size_t maxPngBytes = 16 << 20;

struct Conversion {
    std::string input;
    std::string output;
    int cellPx = 1;
};

int cellPxOf(const std::string& value)
{
    int cellPx = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), cellPx);
    if (error != std::errc() || end != value.data() + value.size() || cellPx < 1 ||
        cellPx > maxCellPx)
        throw pc::UsageError("option '--cell' needs a whole number from 1 to " +
                             std::to_string(maxCellPx) + ", not '" + value + "'");
    return cellPx;
}

// The option part of "--name=value" or "--name".
std::string_view optionName(std::string_view argument)
{
    return argument.substr(0, argument.find('='));
}

// The command line of one conversion: its option (where the input may follow as
// "--option=NAME"), for --to-png the cell size, then the input and the output; after "--"
// every argument is a name.
Conversion parseConversion(const std::vector<std::string>& arguments, const std::string& option,
                           bool takesCell)
{
    Conversion conversion;
    std::vector<std::string> names;
    bool namesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::string_view name = optionName(argument);
        const bool hasValue = name.size() < argument.size();
        const std::string value = hasValue ? argument.substr(name.size() + 1) : std::string();
        if (namesOnly || argument == "-" || argument.rfind('-', 0) != 0)
            names.push_back(argument);
        else if (argument == "--")
            namesOnly = true;
        else if (name == option && hasValue)
            names.push_back(value);
        else if (name == option)
            continue;
        else if (takesCell && name == "--cell" && (hasValue || i + 1 < arguments.size()))
            conversion.cellPx = cellPxOf(hasValue ? value : arguments[++i]);
        else if (takesCell && name == "--cell")
            throw pc::UsageError("option '--cell' needs a value");
        else
            throw pc::UsageError("option '" + std::string(name) + "' does not go with " + option);
    }
    if (names.empty())
        throw pc::UsageError("option '" + option + "' needs the name of the file to convert");
    if (names.size() > 2)
        throw pc::UsageError("unexpected argument '" + names[2] + "'");
    conversion.input = names[0];
    conversion.output = names.size() == 2 ? names[1] : std::string();
    return conversion;
}

void writeWholeFile(const std::string& path, const std::string& bytes)
{
    try {
        pc::ReplacingFile file(path, false);
        file.write(bytes);
        file.commit();
    } catch (const std::system_error& error) {
        throw pc::Failure(error.code().message(), path);
    }
}

std::string readWholeFile(const std::string& path)
{
    pc::BoundedRead read = pc::readRegularFile(path, maxPngBytes);
    if (read.refusal != pc::ReadRefusal::none)
        throw pc::Failure(pc::describeRefusal(read, maxPngBytes), path);
    return std::move(read.content);
}

// The image's failure, said with the file's name.
Picture pictureOfPngFile(const std::string& path)
{
    const std::string bytes = readWholeFile(path);
    try {
        return pictureOfPng(bytes);
    } catch (const pc::Failure& failure) {
        throw pc::Failure(failure.what(),
                          failure.detail.empty() ? path : path + " (" + failure.detail + ")");
    }
}

} // namespace

const char* const pictureFileCommandsHelp =
    "Picture files (converted at once; the editor does not start):\n"
    "  --to-png PICTURE [OUT.png]\n"
    "                      the picture data file PICTURE as an indexed PNG in the\n"
    "                      editor's palette, a pixel a cell (OUT: PICTURE's name with\n"
    "                      .png); a cell of -1 is written in colour 2, as the canvas\n"
    "                      shows it\n"
    "  --cell N            with --to-png: each cell as N x N pixels (1 to 32)\n"
    "  --from-png IMAGE.png [OUT]\n"
    "                      a picture data file of a cell a pixel (OUT: IMAGE's name\n"
    "                      with .DAT): an image in the editor's palette gives its colour\n"
    "                      numbers, any other each pixel's nearest colour; at most\n"
    "                      (W+1)*(H+1) = 32768 cells\n"
    "\n";

std::vector<pc::ProgramCommand> pictureFileCommands()
{
    return {{"--to-png", convertPictureToPng}, {"--from-png", convertPngToPicture}};
}

std::string withExtension(const std::string& name, const std::string& extension)
{
    const std::size_t partStart = name.find_last_of('/') + 1; // npos + 1 is 0
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot <= partStart)
        return name + extension;
    return name.substr(0, dot) + extension;
}

int convertPictureToPng(const std::vector<std::string>& arguments)
{
    const Conversion conversion = parseConversion(arguments, "--to-png", true);
    const Picture picture = readPictureData(conversion.input);
    if (picture.width < 1 || picture.height < 1)
        throw pc::Failure("Picture has no cells", conversion.input + " (" +
                                                      std::to_string(picture.width) + "x" +
                                                      std::to_string(picture.height) + ")");
    const std::string output =
        conversion.output.empty() ? withExtension(conversion.input, ".png") : conversion.output;
    writeWholeFile(output, pngOfPicture(picture, conversion.cellPx));
    return 0;
}

int convertPngToPicture(const std::vector<std::string>& arguments)
{
    const Conversion conversion = parseConversion(arguments, "--from-png", false);
    const Picture picture = pictureOfPngFile(conversion.input);
    const std::string output =
        conversion.output.empty() ? withExtension(conversion.input, ".DAT") : conversion.output;
    writeWholeFile(output, pictureDataText(picture));
    return 0;
}

} // namespace editor
