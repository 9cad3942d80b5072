/*
 * Trims spaces and tabs by narrowing a view; nothing is copied, so the caller's text must outlive
 * the result.
 */
#include "platform/base/blanks.h"

namespace pc {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view withoutOuterBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace pc
