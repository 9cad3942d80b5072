#include "shell/applets/address_card.h"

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

AddressCard readFields()
{
    AddressCard card;
    for (std::string& field : card.fields)
        field = pc::inputText(cardFileNumber);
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
