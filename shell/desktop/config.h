#pragma once
// The shell configuration (TX30.CFG) and the colour schemes.
#include <string>

namespace shell {

struct ShellConfig {
    int titleBarColour = 0;
    int buttonArtColour = 0;
    std::string schemeName;
    int clockColour = 0;
    int titleTextColour = 0;
    int schemeLight = 0; // derived from schemeName, 0 until a known scheme is applied
    int schemeDark = 0;
};
extern ShellConfig shellConfig;

constexpr const char* configFileName = "TX30.CFG";

// Reads TX30.CFG as file number 1 into shellConfig, then applies the scheme. Throws
// pc::Failure when the file is missing, ends early or holds a bad number.
void loadConfig();
// Walks the first `rows` rows of the scheme table (8: all, with "black"; 7: the ones the
// Configuration Manager offers); a matching row sets schemeLight and schemeDark.
// Then hands the colours to the toolkit (shareColoursWithToolkit).
void applyScheme(int rows = 8);
// The toolkit draws with its own copy of the scheme and the title bar and button art colours;
// called after each change of them.
void shareColoursWithToolkit();
// Writes the five fields to TX30.CFG as file `fileNumber` (created or emptied).
void writeConfigFile(int fileNumber);

// Another run in the same folder may save TX30.CFG while this one runs. What this run last
// read from the file or wrote to it is kept (loadConfig, writeConfigFile); before a save,
// mergeConfigSavedElsewhere reads the file again as file `fileNumber` and, when it holds
// other values, takes them for every field this run has left as it was, so that the save
// keeps both runs' changes. A field both runs changed keeps this run's value.
enum class ConfigMerge {
    none,           // the file holds what this run last saw (or cannot be read)
    merged,         // the other run's changes were taken in
    mergedOverBoth, // ... but a field changed by both keeps this run's value
};
ConfigMerge mergeConfigSavedElsewhere(int fileNumber);
// Back to a run that has seen no TX30.CFG yet.
void forgetConfigOnDisk();

} // namespace shell
