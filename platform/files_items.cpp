// The item readers of text files. Blanks and line ends before an item are skipped. A number
// ends at a blank, a comma or a line end; after a blank, further blanks and then one comma
// or one line end belong to its separator. A quoted string is taken between its quotes; an
// unquoted one runs to a comma or a line end, without its trailing blanks. They work on
// plain bytes and never read outside them, whatever the bytes are.
#include <string>

#include "platform/failure.h"
#include "platform/files_internal.h"

namespace pc::files {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

void skipBlanksAndLineEnds(std::string_view data, std::size_t& pos)
{
    while (pos < data.size() && (isBlank(data[pos]) || isLineEnd(data[pos])))
        ++pos;
}

// One line end: CR LF, or a lone CR or LF.
void skipLineEnd(std::string_view data, std::size_t& pos)
{
    if (pos < data.size() && data[pos] == '\r')
        ++pos;
    else if (pos < data.size() && data[pos] == '\n') {
        ++pos;
        return;
    }
    if (pos < data.size() && data[pos] == '\n')
        ++pos;
}

// Blanks, then one comma or one line end.
void skipSeparator(std::string_view data, std::size_t& pos)
{
    while (pos < data.size() && isBlank(data[pos]))
        ++pos;
    if (pos < data.size() && data[pos] == ',')
        ++pos;
    else if (pos < data.size() && isLineEnd(data[pos]))
        skipLineEnd(data, pos);
}

void checkNotAtEnd(std::string_view data, std::size_t pos)
{
    if (pos >= data.size())
        throw Failure("Input past end of file");
}

// An optional sign and decimal digits; an empty item (a comma straight away) reads as 0.
int numberFromToken(std::string_view token)
{
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '-' || token[0] == '+'))
        i = 1;
    if (i == token.size() && i > 0)
        throw Failure("Type mismatch");
    long value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            throw Failure("Type mismatch");
        value = value * 10 + (token[i] - '0');
        if (value > 32768)
            value = 32769; // past every 16-bit value; kept small so that it cannot overflow
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        throw Failure("Overflow");
    return static_cast<int>(value);
}

} // namespace

int readNumberItem(std::string_view data, std::size_t& pos)
{
    skipBlanksAndLineEnds(data, pos);
    checkNotAtEnd(data, pos);
    const std::size_t start = pos;
    while (pos < data.size() && !isBlank(data[pos]) && !isLineEnd(data[pos]) && data[pos] != ',')
        ++pos;
    const int value = numberFromToken(data.substr(start, pos - start));
    skipSeparator(data, pos);
    return value;
}

std::string readTextItem(std::string_view data, std::size_t& pos)
{
    skipBlanksAndLineEnds(data, pos);
    checkNotAtEnd(data, pos);
    if (data[pos] == '"') {
        const std::size_t start = ++pos;
        while (pos < data.size() && data[pos] != '"')
            ++pos;
        std::string text(data.substr(start, pos - start));
        if (pos < data.size())
            ++pos; // the closing quote
        skipSeparator(data, pos);
        return text;
    }
    const std::size_t start = pos;
    while (pos < data.size() && !isLineEnd(data[pos]) && data[pos] != ',')
        ++pos;
    std::size_t end = pos;
    while (end > start && isBlank(data[end - 1]))
        --end;
    if (pos < data.size() && data[pos] == ',')
        ++pos;
    else
        skipLineEnd(data, pos);
    return std::string(data.substr(start, end - start));
}

} // namespace pc::files
