#include "shell/desktop/config.h"

#include <array>
#include <optional>

#include "platform/base/failure.h"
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

// The five fields as this run last read them from TX30.CFG or wrote them there.
std::optional<ShellConfig> configOnDisk;

void readConfigFields(ShellConfig& config, int fileNumber)
{
    pc::openFile(configFileName, pc::FileMode::input, fileNumber);
    config.titleBarColour = pc::inputNumber(fileNumber);
    config.buttonArtColour = pc::inputNumber(fileNumber);
    config.schemeName = pc::inputText(fileNumber);
    config.clockColour = pc::inputNumber(fileNumber);
    config.titleTextColour = pc::inputNumber(fileNumber);
    pc::closeFile(fileNumber);
}

// One field: the value on disk when only the other run changed it, else this run's.
template <typename Value>
void mergeField(Value& mine, const Value& seen, const Value& onDisk, bool& changedByBoth)
{
    if (onDisk == seen)
        return;
    if (mine == seen)
        mine = onDisk;
    else if (mine != onDisk)
        changedByBoth = true;
}

bool sameFields(const ShellConfig& a, const ShellConfig& b)
{
    return a.titleBarColour == b.titleBarColour && a.buttonArtColour == b.buttonArtColour &&
           a.schemeName == b.schemeName && a.clockColour == b.clockColour &&
           a.titleTextColour == b.titleTextColour;
}

std::optional<ShellConfig> configNowOnDisk(int fileNumber)
{
    ShellConfig onDisk;
    try {
        readConfigFields(onDisk, fileNumber);
    } catch (const pc::Failure&) {
        pc::closeFile(fileNumber);
        return std::nullopt; // gone or damaged: nothing of another run's to keep
    }
    return onDisk;
}

} // namespace

void loadConfig()
{
    readConfigFields(shellConfig, configFileNumber);
    configOnDisk = shellConfig;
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
    configOnDisk = shellConfig;
}

ConfigMerge mergeConfigSavedElsewhere(int fileNumber)
{
    const std::optional<ShellConfig> seen = configOnDisk;
    if (!seen)
        return ConfigMerge::none;
    const std::optional<ShellConfig> onDisk = configNowOnDisk(fileNumber);
    if (!onDisk || sameFields(*onDisk, *seen))
        return ConfigMerge::none;
    bool changedByBoth = false;
    mergeField(shellConfig.titleBarColour, seen->titleBarColour, onDisk->titleBarColour,
               changedByBoth);
    mergeField(shellConfig.buttonArtColour, seen->buttonArtColour, onDisk->buttonArtColour,
               changedByBoth);
    const bool schemeTaken = shellConfig.schemeName == seen->schemeName;
    mergeField(shellConfig.schemeName, seen->schemeName, onDisk->schemeName, changedByBoth);
    mergeField(shellConfig.clockColour, seen->clockColour, onDisk->clockColour, changedByBoth);
    mergeField(shellConfig.titleTextColour, seen->titleTextColour, onDisk->titleTextColour,
               changedByBoth);
    if (schemeTaken)
        applyScheme();
    else
        shareColoursWithToolkit();
    return changedByBoth ? ConfigMerge::mergedOverBoth : ConfigMerge::merged;
}

void forgetConfigOnDisk()
{
    configOnDisk.reset();
}

} // namespace shell
