#include "shell/applets/address_card.h"

#include <string>
#include <string_view>

#include "platform/base/blanks.h"
#include "platform/pc.h"

namespace applets {

const std::array<const char*, cardFieldCount> cardPrompts = {
    "Nombre   ..\\>", "Apellido ..\\>", "Direccion..\\>", "Telefono ..\\>", "E-Mail   ..\\>",
};

namespace {

constexpr int cardFileNumber = 1;

void writeFields(const AddressCard& card)
{
    for (const std::string& field : card.fields)
        pc::writeItems(cardFileNumber, {pc::Item{pc::ItemKind::string, 0, field}});
}

// A card's field is its line's quoted text. A double quote typed into a field (stored as it
// was typed) ends that field early, but the next field is always on the next line. A line
// without quotes (a card written by hand) is its field, without the blanks around it.
std::string fieldOfLine(const std::string& line)
{
    const std::string_view text = pc::withoutOuterBlanks(line);
    if (text.empty() || text.front() != '"')
        return std::string(text.substr(0, text.find('"')));
    const std::string_view quoted = text.substr(1);
    return std::string(quoted.substr(0, quoted.find('"')));
}

AddressCard readFields()
{
    AddressCard card;
    for (std::string& field : card.fields)
        field = fieldOfLine(pc::inputLine(cardFileNumber));
    return card;
}

} // namespace

void writeCardFile(const std::string& dosName, const AddressCard& card)
{
    try {
        pc::openFile(dosName, pc::FileMode::output, cardFileNumber);
        writeFields(card);
    } catch (const pc::Failure&) {
        pc::closeFile(cardFileNumber);
        throw;
    }
    pc::closeFile(cardFileNumber);
}

AddressCard readCardFile(const std::string& dosName)
{
    AddressCard card;
    try {
        pc::openFile(dosName, pc::FileMode::input, cardFileNumber);
        card = readFields();
    } catch (const pc::Failure&) {
        pc::closeFile(cardFileNumber);
        throw;
    }
    pc::closeFile(cardFileNumber);
    return card;
}

} // namespace applets
