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

} // namespace shell
