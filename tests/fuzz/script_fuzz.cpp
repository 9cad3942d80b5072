// Any bytes as a headless script: it parses into events in line order, or it is refused with
// the line that is wrong; its "#!" lines give a header whatever they hold.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/backend/script.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in{std::string(fuzzing::bytesOf(data, size))};
    std::istringstream headerIn{in.str()};
    for (const pc::ScriptFileState& file : pc::parseScriptHeader(headerIn).files)
        if (file.name.empty() || (!file.absent && file.digest.empty()))
            fuzzing::faultOn("a file state with no name or digest");
    std::string error;
    const auto events = pc::parseScript(in, error);
    if (!events) {
        if (error.rfind("line ", 0) != 0)
            fuzzing::faultOn("a refusal that names no line: " + error);
        return 0;
    }
    int line = 0;
    for (const pc::ScriptEvent& event : *events) {
        if (event.line < line || event.line < 1)
            fuzzing::faultOn("events out of line order");
        line = event.line;
        if ((event.kind == pc::ScriptEvent::Kind::key ||
             event.kind == pc::ScriptEvent::Kind::paste) &&
            event.key.empty())
            fuzzing::faultOn("an empty key");
        if ((event.kind == pc::ScriptEvent::Kind::shot ||
             event.kind == pc::ScriptEvent::Kind::dump) &&
            event.path.empty())
            fuzzing::faultOn("a capture with no file");
    }
    return 0;
}
