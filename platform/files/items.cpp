// The item readers of text files. Blanks and line ends before an item are skipped. A number
// ends at a blank, a comma or a line end; after a blank, further blanks and then one comma
// or one line end belong to its separator. A quoted string is taken between its quotes; an
// unquoted one runs to a comma or a line end, without its trailing blanks. The text ends at
// the first end-of-file byte (0x1A), as DOS editors leave it, or at the last byte. They work
// on plain bytes and never read outside them, whatever the bytes are.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/blanks.h"
#include "platform/base/failure.h"
#include "platform/files/internal.h"

namespace pc::files {
namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

bool isExponentMark(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

void skipBlanksAndLineEnds(std::string_view data, std::size_t& pos)
{
    while (!atEndOfText(data, pos) && (isBlank(data[pos]) || isLineEnd(data[pos])))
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
    if (atEndOfText(data, pos))
        throw Failure("Input past end of file");
}

// A BASIC numeric constant: an optional sign, digits with an optional decimal point (at
// least one digit on either side), and an optional exponent, E or D, with an optional sign
// and digits. So 9, +9, 009, 9.0, 9., .5, 1E1, 0.9E1 and 90d-1 are numbers.
bool isNumberText(std::string_view token)
{
    std::size_t i = 0;
    const auto skipDigits = [&] {
        const std::size_t start = i;
        while (i < token.size() && isDigit(token[i]))
            ++i;
        return i - start;
    };
    if (i < token.size() && isSign(token[i]))
        ++i;
    std::size_t digits = skipDigits();
    if (i < token.size() && token[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0)
        return false;
    if (i < token.size() && isExponentMark(token[i])) {
        ++i;
        if (i < token.size() && isSign(token[i]))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    return i == token.size();
}

bool hasNegativeExponent(std::string_view token)
{
    const std::size_t mark = token.find_first_of("EeDd");
    return mark != std::string_view::npos && mark + 1 < token.size() && token[mark + 1] == '-';
}

// The value of a number text, as the host's parser reads it: no leading plus, E for D.
// Too small a value is 0; too large a one is an overflow.
double realFromNumberText(std::string_view token)
{
    std::string text(token.substr(!token.empty() && token[0] == '+' ? 1 : 0));
    for (char& c : text)
        if (c == 'D' || c == 'd')
            c = 'E';
    // strtod, not the floating-point std::from_chars, which not every standard library has;
    // the text has been checked to be a plain decimal number already.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        throw Failure("Type mismatch");
    if (errno == ERANGE) {
        if (hasNegativeExponent(token))
            return 0;
        throw Failure("Overflow");
    }
    return value;
}

// A number item stored in a 16-bit integer: rounded to the nearest whole number, halves to
// even, as an assignment to an integer variable rounds; an empty item (a comma straight
// away) reads as 0.
int numberFromToken(std::string_view token)
{
    if (token.empty())
        return 0;
    if (!isNumberText(token))
        throw Failure("Type mismatch");
    const double value = std::nearbyint(realFromNumberText(token));
    if (value < -32768 || value > 32767)
        throw Failure("Overflow");
    return static_cast<int>(value);
}

} // namespace

bool atEndOfText(std::string_view data, std::size_t pos)
{
    return pos >= data.size() || data[pos] == endOfFileMark;
}

int readNumberItem(std::string_view data, std::size_t& pos)
{
    skipBlanksAndLineEnds(data, pos);
    checkNotAtEnd(data, pos);
    const std::size_t start = pos;
    while (!atEndOfText(data, pos) && !isBlank(data[pos]) && !isLineEnd(data[pos]) &&
           data[pos] != ',')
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
        while (!atEndOfText(data, pos) && data[pos] != '"')
            ++pos;
        std::string text(data.substr(start, pos - start));
        if (!atEndOfText(data, pos))
            ++pos; // the closing quote
        skipSeparator(data, pos);
        return text;
    }
    const std::size_t start = pos;
    while (!atEndOfText(data, pos) && !isLineEnd(data[pos]) && data[pos] != ',')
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

std::string readLineItem(std::string_view data, std::size_t& pos)
{
    checkNotAtEnd(data, pos);
    const std::size_t start = pos;
    while (!atEndOfText(data, pos) && !isLineEnd(data[pos]))
        ++pos;
    std::string line(data.substr(start, pos - start));
    skipLineEnd(data, pos);
    return line;
}

} // namespace pc::files
