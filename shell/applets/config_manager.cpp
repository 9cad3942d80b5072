// The settings dialog: pick one of the five settings by its number, type a new value, see it
// at once on the desktop; Esc writes all five to TX30.CFG.
#include "shell/applets/config_manager.h"

#include <string>
#include <vector>

#include "platform/pc.h"
#include "shell/applets/notice.h"
#include "shell/desktop/config.h"
#include "shell/desktop/desktop.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace applets {

namespace {

struct ListText {
    int y;
    const char* text;
};

constexpr ListText listTexts[] = {
    {65, "1..\\>Color del titulo (0-16)."},
    {75, "2..\\>Color del dibujo de los botones (0-16)."},
    {85, "3..\\>Color para la hora (0-16)."},
    {95, "4..\\>Combinacion de colores de las ventanas:"},
    {105, "5..\\>Color del texto del titulo."},
    {125, "1 = Azul."},
    {135, "2 = Verde."},
    {145, "3 = Celeste."},
    {155, "4 = Rojo."},
    {165, "5 = Rosa."},
    {175, "6 = Amarillo."},
    {185, "7 = Gris (Comun.)."},
};

struct ColourName {
    const char* typed;
    const char* stored;
};

constexpr ColourName colourNames[] = {
    {"AZUL", "blue"},    {"VERDE", "green"},     {"CELESTE", "cyan"}, {"ROJO", "red"},
    {"ROSA", "magenta"}, {"AMARILLO", "yellow"}, {"GRIS", "default"},
};

constexpr int offeredSchemeRows = 7; // "black" is not offered
constexpr int noticeX = 25, noticeY = 200;

void drawDialog()
{
    toolkit::growOpenWindow(toolkit::WindowKind::bevel, 30, 40, 50, 400, 50, 1, 400, 1);
    toolkit::drawBitmapText(35, 49, "Configuration Manager 1.04",
                            shell::shellConfig.titleTextColour);
    for (const ListText& line : listTexts)
        toolkit::drawBitmapText(35, line.y, line.text, 0);
    toolkit::drawBevelWindow(400, 40, 550, 80, 1);
    toolkit::drawBitmapText(405, 49, "Elija una opcion:", shell::shellConfig.titleTextColour);
}

std::string waitForChoice()
{
    std::string key;
    while (key.empty()) {
        toolkit::drawBitmapText(405, 65, "..\\>", 0);
        pc::showsNothingNewBefore(pc::untilInput);
        key = pc::readKey();
    }
    return key;
}

void setColourField(int& field, const std::string& value)
{
    // Compared as strings: "09", "+9" and "16" are not among them.
    for (int colour = 0; colour <= 15; ++colour) {
        if (value == std::to_string(colour))
            field = colour;
    }
}

void setScheme(const std::string& value)
{
    const std::string typed = pc::upperCase(value);
    for (const ColourName& name : colourNames) {
        if (typed == name.typed)
            shell::shellConfig.schemeName = name.stored;
    }
    shell::applyScheme(offeredSchemeRows);
}

void readNewValue(char option)
{
    toolkit::drawBevelWindow(452, 41, 633, 83, 1);
    const int labelColour = option == '1' ? shell::shellConfig.titleTextColour : 15;
    toolkit::drawBitmapText(457, 50, "Nuevo valor.", labelColour);
    pc::locate(5, 58);
    const std::string value = pc::inputString("..\\>");
    if (option == '1')
        setColourField(shell::shellConfig.titleBarColour, value);
    if (option == '2')
        setColourField(shell::shellConfig.buttonArtColour, value);
    if (option == '3')
        setColourField(shell::shellConfig.clockColour, value);
    if (option == '4')
        setScheme(value);
    if (option == '5')
        setColourField(shell::shellConfig.titleTextColour, value);
    shell::shareColoursWithToolkit();
}

// Said after a save that kept what another run of the shell had saved meanwhile.
void tellOfMerge(shell::ConfigMerge merge)
{
    if (merge == shell::ConfigMerge::none)
        return;
    std::vector<std::string> lines = {"Otro programa guardo TX30.CFG entretanto.",
                                      "Se guardaron los cambios de ambos."};
    if (merge == shell::ConfigMerge::mergedOverBoth)
        lines.emplace_back("Donde ambos cambiaron, queda lo de aqui.");
    showNotice(noticeX, noticeY, lines);
}

// The values in memory stay as chosen whether or not the file could be written.
bool saveConfig()
{
    try {
        shell::ConfigMerge merge = shell::ConfigMerge::none;
        {
            // Another run's save waits until this one has read the file again and written it.
            const pc::FolderTurn turn(shell::configFileName);
            merge = shell::mergeConfigSavedElsewhere(1);
            shell::writeConfigFile(1);
        }
        tellOfMerge(merge);
        return true;
    } catch (const pc::Failure& failure) {
        pc::closeFile(1);
        showNotice(noticeX, noticeY, failureLines("No se pudo guardar TX30.CFG.", failure));
        return false;
    }
}

} // namespace

void runConfigurationManager()
{
    for (;;) {
        drawDialog();
        const std::string choice = waitForChoice();
        if (choice.size() == 1 && choice[0] >= '1' && choice[0] <= '5') {
            readNewValue(choice[0]);
            shell::drawDesktopAgain();
            continue;
        }
        // After a failed write the dialog opens again: Esc tries once more, any other key
        // leaves with the values kept in memory only.
        if (choice == "\x1b" && !saveConfig())
            continue;
        return;
    }
}

} // namespace applets
