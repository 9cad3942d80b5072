// Ledra, the address book: one card at a time, typed, saved to or opened from a card file.
#include "shell/applets/address_book.h"

#include <string>

#include "platform/pc.h"
#include "shell/applets/address_card.h"
#include "shell/applets/notice.h"
#include "shell/desktop/config.h"
#include "shell/desktop/desktop.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace applets {

namespace {

struct ActionButton {
    float y1, y2;
    const char* label;
    int labelY;
};

constexpr ActionButton actionButtons[] = {
    {73, 100, "Nuevo           (N)", 83},
    {101, 128, "Abrir           (A)", 111},
    {129, 156, "Guardar         (G)", 139},
    {157, 184, "Salir           (S)", 167},
};

// Below the card rows, inside the book's window.
constexpr int noticeX = 210, noticeY = 250;

void drawAddressBook()
{
    toolkit::drawBevelWindow(30, 30, 610, 450, 1);
    toolkit::drawBitmapText(39, 39, "Ledra 0.15", shell::shellConfig.titleTextColour);
    toolkit::drawFrameWindow(34, 53, 200, 186, 1);
    toolkit::drawBitmapText(43, 60, "Acciones", shell::shellConfig.titleTextColour);
    for (const ActionButton& button : actionButtons) {
        toolkit::drawButton(36, button.y1, 198, button.y2, 0);
        toolkit::drawBitmapText(41, button.labelY, button.label, 0);
    }
}

void typeCard(AddressCard& card)
{
    for (int i = 0; i < cardFieldCount; ++i) {
        pc::locate(cardFirstRow + i, cardColumn);
        card.fields[i] = pc::inputString(cardPrompts[i]);
    }
}

void showCard(const AddressCard& card)
{
    for (int i = 0; i < cardFieldCount; ++i) {
        pc::locate(cardFirstRow + i, cardColumn);
        pc::print(cardPrompts[i] + card.fields[i]);
    }
}

std::string askFileName(const std::string& prompt)
{
    pc::locate(cardFirstRow, cardColumn);
    return pc::inputString(prompt) + cardFileExtension;
}

void saveCard(const AddressCard& card)
{
    const std::string fileName = askFileName("Nombre de archivo (6 Letras)..\\>");
    try {
        writeCardFile(fileName, card);
    } catch (const pc::Failure& failure) {
        showNotice(noticeX, noticeY, failureLines("No se pudo guardar " + fileName, failure));
    }
}

// A card file that cannot be read leaves the current card as it was.
void openCard(AddressCard& card)
{
    const std::string fileName = askFileName("Nombre del archivo..\\>");
    try {
        card = readCardFile(fileName);
    } catch (const pc::Failure& failure) {
        showNotice(noticeX, noticeY, failureLines("No se pudo abrir " + fileName, failure));
        return;
    }
    showCard(card);
}

} // namespace

void runAddressBook()
{
    AddressCard card;
    drawAddressBook();
    for (;;) {
        // No key does nothing: the reads that find none are waitForKey's, spent at once.
        const std::string key = pc::upperCase(pc::waitForKey());
        if (key == "\x1b" || key == "S") {
            shell::drawDesktopAgain();
            return;
        }
        if (key == "N") {
            typeCard(card);
            shell::drawDesktopAgain();
            drawAddressBook();
        }
        if (key == "G")
            saveCard(card);
        if (key == "A")
            openCard(card);
    }
}

} // namespace applets
