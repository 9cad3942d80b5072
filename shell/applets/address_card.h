#pragma once
// The address book's card and its file: five lines, each field in double quotes, CR LF.
#include <array>
#include <string>

namespace applets {

constexpr int cardFieldCount = 5;

struct AddressCard {
    // name, surname, address, telephone, e-mail
    std::array<std::string, cardFieldCount> fields;
};

// The prompts, also the labels when a card is shown, and their text rows.
extern const std::array<const char*, cardFieldCount> cardPrompts;
constexpr int cardFirstRow = 5;
constexpr int cardColumn = 26;

constexpr const char* cardFileExtension = ".LDF";

// Creates or empties the file as file number 1 and writes the card. On a failure the file is
// closed again and the pc::Failure goes on to the caller.
void writeCardFile(const std::string& dosName, const AddressCard& card);
// Reads the five fields from the file as file number 1. On a failure the file is closed
// again and the pc::Failure goes on to the caller; nothing has been returned then.
AddressCard readCardFile(const std::string& dosName);

} // namespace applets
