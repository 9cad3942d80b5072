// Any bytes as a command line (arguments separated by NUL bytes): the options are refused
// with a message, or every value is in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/options.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// The cap of 32 counts the program name, so at most 31 arguments come from the input and the rest
// is dropped. Empty input still gives one empty argument, since start may equal the size.
std::vector<std::string> argumentsOf(std::string_view bytes)
{
    std::vector<std::string> arguments{"TX30.EXE"};
    std::size_t start = 0;
    while (start <= bytes.size() && arguments.size() < 32) {
        // With no NUL left, find returns npos and min turns it into the size; start then passes
        // the size and the loop ends. "a\0b" gives "a" and "b".
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

void checkRanges(const pc::Options& options)
{
    // Stated as a negated range so that a NaN, which fails both comparisons, is also a fault.
    if (!(options.limitS >= 0 && options.limitS <= 1e9))
        fuzzing::faultOn("--limit out of range");
    if (options.speed &&
        !(*options.speed == 0 || (*options.speed >= 0.01 && *options.speed <= 100)))
        fuzzing::faultOn("--speed out of range");
    if (options.scale < 0)
        fuzzing::faultOn("a negative --scale");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments = argumentsOf(fuzzing::bytesOf(data, size));
    std::vector<char*> argv;
    // These pointers lead into the strings, so arguments must not change until parseOptions
    // returns.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string error;
    const auto options = pc::parseOptions(static_cast<int>(arguments.size()), argv.data(), error);
    if (!options) {
        if (error.empty())
            fuzzing::faultOn("a refusal with no message");
        return 0;
    }
    checkRanges(*options);
    return 0;
}
