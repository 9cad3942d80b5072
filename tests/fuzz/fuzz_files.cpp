/*
 * Gives fuzz targets file helpers that work on plain relative names, and turns a broken
 * expectation into an abort the fuzzer notices. A target that uses files calls
 * enterScratchDirectory first, because writeFile and readFile resolve names against the current
 * directory it sets. The header's readsOrFailsWith relies on dropOpenFiles, isAllowed and faultOn
 * to sort out a reader's failure.
 */
#include "tests/fuzz/fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/files.h"
#include "platform/machine.h"

namespace fuzzing {
namespace {

std::string scratchDirectory;

void removeScratchDirectory()
{
    std::error_code error;
    std::filesystem::remove_all(scratchDirectory, error);
}

} // namespace

bool enterScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tx30-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here pattern holds the real directory name.
    if (mkdtemp(pattern.data()) == nullptr)
        faultOn("cannot make a scratch directory");
    std::filesystem::current_path(pattern);
    scratchDirectory = pattern;
    // The handler takes no arguments, hence the global path. abort skips such handlers, so a fault
    // leaves the directory behind.
    std::atexit(removeScratchDirectory);
    pc::resetMachine();
    return true;
}

void writeFile(const std::string& name, std::string_view bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        faultOn("cannot write " + name);
}

std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view bytesOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

void faultOn(const std::string& what)
{
    std::fprintf(stderr, "fault: %s\n", what.c_str());
    std::abort();
}

bool isAllowed(const char* what, std::initializer_list<std::string_view> allowed)
{
    for (std::string_view word : allowed) {
        if (word == what)
            return true;
    }
    return false;
}

void dropOpenFiles()
{
    pc::dropAllFiles();
}

} // namespace fuzzing
