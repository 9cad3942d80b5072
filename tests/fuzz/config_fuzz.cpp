// Any bytes as TX30.CFG: the load either fails in the PC's words (which sends the shell down
// its restore path) or gives five values, and what the Configuration Manager writes of them
// reads back the same.
#include <cstddef>
#include <cstdint>

#include "shell/desktop/config.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

bool sameFields(const shell::ShellConfig& a, const shell::ShellConfig& b)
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
    fuzzing::writeFile(shell::configFileName, fuzzing::bytesOf(data, size));
    if (!fuzzing::readsOrFailsWith(shell::loadConfig, {"Type mismatch", "Overflow",
                                                       "Input past end of file", "Out of memory"}))
        return 0;
    const shell::ShellConfig loaded = shell::shellConfig;
    shell::writeConfigFile(1);
    const std::string written = fuzzing::readFile(shell::configFileName);
    if (!fuzzing::readsOrFailsWith(shell::loadConfig, {}) ||
        !sameFields(shell::shellConfig, loaded))
        fuzzing::faultOn("the configuration written does not read back: " + written);
    return 0;
}
