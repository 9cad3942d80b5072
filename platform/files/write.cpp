// Text output to numbered files: print (text, then a line end, the next zone or nothing)
// and the item form (numbers bare, strings in quotes, commas between). Lines end CR LF.
#include <string>

#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"

namespace pc {
namespace {

constexpr long zoneWidth = 14;
constexpr std::string_view lineEnd = "\r\n";

files::OpenFile& textOutput(int number)
{
    return files::openedFile(number, {FileMode::output, FileMode::append});
}

// Keeps the column within the current line, for zones.
void writeText(files::OpenFile& file, std::string_view text)
{
    files::writeBytes(file, text);
    const std::size_t lastLineEnd = text.find_last_of("\r\n");
    if (lastLineEnd == std::string_view::npos)
        file.column += static_cast<long>(text.size());
    else
        file.column = static_cast<long>(text.size() - lastLineEnd - 1);
}

// A string is written between double quotes, unless it holds one: then it cannot stand
// between them, and it is written as it is. Such a string, read from a file, was read
// unquoted (no comma, no line end, no blank at either end), so it reads back the same.
std::string itemText(const std::string& text)
{
    if (text.find('"') != std::string::npos)
        return text;
    return '"' + text + '"';
}

} // namespace

void printToFile(int number, const std::string& text, PrintEnd end)
{
    spendNs(cost::fileItemNs);
    files::OpenFile& file = textOutput(number);
    std::string out = text;
    if (end == PrintEnd::newline) {
        out += lineEnd;
    } else if (end == PrintEnd::zone) {
        const std::size_t lastLineEnd = out.find_last_of("\r\n");
        const long column = lastLineEnd == std::string::npos
                                ? file.column + static_cast<long>(out.size())
                                : static_cast<long>(out.size() - lastLineEnd - 1);
        out.append(static_cast<std::size_t>(zoneWidth - column % zoneWidth), ' ');
    }
    writeText(file, out);
}

void writeItems(int number, const std::vector<Item>& items)
{
    files::OpenFile& file = textOutput(number);
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        spendNs(cost::fileItemNs);
        if (i > 0)
            out += ',';
        if (items[i].kind == ItemKind::integer)
            out += std::to_string(items[i].number);
        else
            out += itemText(items[i].text);
    }
    out += lineEnd;
    writeText(file, out);
}

} // namespace pc
