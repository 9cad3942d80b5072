// Splitting a typed line into the items a prompt asks for. Items are separated by commas;
// an unquoted item loses its leading and trailing blanks; a quoted item is taken between
// its quotes and may hold commas, but only blanks may follow its closing quote. An integer
// item is an optional sign and digits within the 16-bit range.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/blanks.h"
#include "platform/text/input.h"

namespace pc {
namespace {

struct Field {
    std::string text;
    bool quoted = false;
};

// The quoted field whose opening quote is at `pos`; nullopt when text other than blanks
// follows the closing quote. A missing closing quote ends the field at the line's end.
std::optional<Field> takeQuoted(std::string_view line, std::size_t& pos)
{
    const std::size_t close = line.find('"', pos + 1);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    Field field{std::string(line.substr(pos + 1, end - pos - 1)), true};
    pos = close == std::string_view::npos ? line.size() : close + 1;
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos < line.size() && line[pos] != ',')
        return std::nullopt;
    return field;
}

// One field from `pos`, which is left at the comma after it or at the line's end.
std::optional<Field> takeField(std::string_view line, std::size_t& pos)
{
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos < line.size() && line[pos] == '"')
        return takeQuoted(line, pos);
    const std::size_t start = pos;
    pos = std::min(line.find(',', pos), line.size());
    std::size_t end = pos;
    while (end > start && isBlank(line[end - 1]))
        --end;
    return Field{std::string(line.substr(start, end - start)), false};
}

std::optional<int> integerFrom(const Field& field)
{
    const std::string& text = field.text;
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (field.quoted || i == text.size())
        return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 32768)
            return std::nullopt;
    }
    if (text[0] == '-')
        value = -value;
    if (value > 32767)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Item> itemFrom(const Field& field, ItemKind kind)
{
    if (kind == ItemKind::string)
        return Item{ItemKind::string, 0, field.text};
    const std::optional<int> number = integerFrom(field);
    if (!number)
        return std::nullopt;
    return Item{ItemKind::integer, *number, {}};
}

} // namespace

std::optional<std::vector<Item>> splitInputLine(const std::string& line,
                                                const std::vector<ItemKind>& kinds)
{
    std::vector<Item> items;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            if (pos >= line.size())
                return std::nullopt; // fewer items than asked for
            ++pos;                   // the comma
        }
        const std::optional<Field> field = takeField(line, pos);
        if (!field)
            return std::nullopt;
        std::optional<Item> item = itemFrom(*field, kinds[i]);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    if (pos < line.size())
        return std::nullopt; // more items than asked for
    return items;
}

} // namespace pc
