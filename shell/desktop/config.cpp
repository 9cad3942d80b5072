#include "shell/desktop/config.h"

#include <array>

#include "platform/files/files.h"
#include "toolkit/scheme.h"

namespace shell {

ShellConfig shellConfig;

namespace {

struct SchemeRow {
    const char* name;
    int light;
    int dark;
};

// Walked top to bottom; names compare exactly, with case.
constexpr std::array<SchemeRow, 8> schemeTable{{
    {"blue", 9, 1},
    {"green", 10, 2},
    {"cyan", 11, 3},
    {"red", 12, 4},
    {"magenta", 13, 5},
    {"yellow", 14, 6},
    {"default", 15, 7},
    {"black", 7, 0},
}};

constexpr int configFileNumber = 1;

} // namespace

void loadConfig()
{
    pc::openFile(configFileName, pc::FileMode::input, configFileNumber);
    shellConfig.titleBarColour = pc::inputNumber(configFileNumber);
    shellConfig.buttonArtColour = pc::inputNumber(configFileNumber);
    shellConfig.schemeName = pc::inputText(configFileNumber);
    shellConfig.clockColour = pc::inputNumber(configFileNumber);
    shellConfig.titleTextColour = pc::inputNumber(configFileNumber);
    pc::closeFile(configFileNumber);
    applyScheme();
}

void applyScheme(int rows)
{
    for (int i = 0; i < rows && i < static_cast<int>(schemeTable.size()); ++i) {
        if (shellConfig.schemeName == schemeTable[i].name) {
            shellConfig.schemeLight = schemeTable[i].light;
            shellConfig.schemeDark = schemeTable[i].dark;
        }
    }
    shareColoursWithToolkit();
}

void shareColoursWithToolkit()
{
    toolkit::toolkitScheme = {shellConfig.schemeLight, shellConfig.schemeDark,
                              shellConfig.titleBarColour, shellConfig.buttonArtColour};
}

void writeConfigFile(int fileNumber)
{
    using pc::Item;
    using pc::ItemKind;
    pc::openFile(configFileName, pc::FileMode::output, fileNumber);
    pc::writeItems(fileNumber, {Item{ItemKind::integer, shellConfig.titleBarColour, {}}});
    pc::writeItems(fileNumber, {Item{ItemKind::integer, shellConfig.buttonArtColour, {}}});
    pc::writeItems(fileNumber, {Item{ItemKind::string, 0, shellConfig.schemeName}});
    pc::writeItems(fileNumber, {Item{ItemKind::integer, shellConfig.clockColour, {}}});
    pc::writeItems(fileNumber, {Item{ItemKind::integer, shellConfig.titleTextColour, {}}});
    pc::closeFile(fileNumber);
}

} // namespace shell
