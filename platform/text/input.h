#pragma once
// Prompted input: prints the prompt as it stands, echoes typing with a visible cursor,
// Backspace deletes, Enter ends. The line is split at commas; unquoted items lose leading and
// trailing blanks; a quoted item is taken between its quotes; integer items must be whole
// numbers within the 16-bit range. A line that does not fit prints "Redo from start" and asks
// again.
#include <optional>
#include <string>
#include <vector>

namespace pc {

enum class ItemKind { integer, string };

struct Item {
    ItemKind kind = ItemKind::string;
    int number = 0;
    std::string text;
};

std::vector<Item> inputItems(const std::string& prompt, const std::vector<ItemKind>& kinds);
// The one-string form the applets use.
std::string inputString(const std::string& prompt);

// The splitter behind both, for tests: nullopt when the line does not fit the list.
std::optional<std::vector<Item>> splitInputLine(const std::string& line,
                                                const std::vector<ItemKind>& kinds);

} // namespace pc
