// Any bytes as TX30.CFG: the load either fails in the PC's words (which sends the shell down
// its restore path) or gives five values, and what the Configuration Manager writes of them
// reads back the same.
#include <cstddef>
#include <cstdint>

#include "shell/config.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

bool sameFields(const ShellConfig& a, const ShellConfig& b)
{
    return a.titleBarColour == b.titleBarColour && a.buttonArtColour == b.buttonArtColour &&
           a.schemeName == b.schemeName && a.clockColour == b.clockColour &&
           a.titleTextColour == b.titleTextColour;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = fuzzing::enterScratchDirectory();
    (void)ready;
    fuzzing::writeFile(configFileName, fuzzing::bytesOf(data, size));
    if (!fuzzing::readsOrFailsWith(
            loadConfig, {"Type mismatch", "Overflow", "Input past end of file", "Out of memory"}))
        return 0;
    const ShellConfig loaded = shellConfig;
    writeConfigFile(1);
    const std::string written = fuzzing::readFile(configFileName);
    if (!fuzzing::readsOrFailsWith(loadConfig, {}) || !sameFields(shellConfig, loaded))
        fuzzing::faultOn("the configuration written does not read back: " + written);
    return 0;
}
