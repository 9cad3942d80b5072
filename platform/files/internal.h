#pragma once
// What the file services share between their parts: the table of open files, and the item
// readers, which work on plain bytes so that they can be tried on any input.
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/replacing_file.h"
#include "platform/files/files.h"

namespace pc::files {

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// What a program writes reaches its file's name only when the program closes the file: until
// then the old file stays as it was, and a failed write or a stop leaves it so.
struct OpenFile {
    FileMode mode = FileMode::input;
    std::string dosName;                  // as the program named it, for failure reports
    std::string path;                     // host path
    std::unique_ptr<ReplacingFile> draft; // output, append and binary: the new content
    std::unique_ptr<std::FILE, CloseStream> readOnly; // input until read, binary until written
    bool existed = false;                             // binary: the file was there before
    bool changed = false;                             // binary: a byte has been written
    bool failed = false;                              // a write failed: closing keeps the old file
    std::string content;     // input: the whole file, read at the first item
    std::size_t readPos = 0; // input: the next byte to read
    long column = 0;         // output and append: characters since the last line end

    std::FILE* stream() const { return draft ? draft->stream() : readOnly.get(); }
};

// The open file of this number, in one of the given modes; "Bad file number" when the
// number is not open, "Bad file mode" when it is open in another mode.
OpenFile& openedFile(int number, std::initializer_list<FileMode> modes);
// No text file of the suite comes near this (a picture of the largest size is some 160 KB as
// text); a longer one is refused before it is read.
constexpr std::size_t textFileBoundBytes = 1 << 20;
// An input file's bytes, read at the first call: "Out of memory" past the bound.
const std::string& inputContent(OpenFile& file);

// Writes bytes to an output, append or binary file; "Disk full" when they do not all fit.
void writeBytes(OpenFile& file, std::string_view bytes);

// What this run last saw of a file: noted when it opens the file for reading and when its
// save of the file is done. A save checks first that the file is still as this run saw it:
// "File changed on disk" when another program has written it since. A file this run never
// read or saved, or one that is gone, is no failure.
void noteFileSeen(const std::string& path);
void checkUnchangedSinceSeen(const std::string& path, const std::string& dosName);
void forgetSeenFiles();

// The failure a failed host call of a file operation stands for, by errno.
[[noreturn]] void failFromErrno(int error, const std::string& dosName, bool missingIsPath);

// The end-of-file byte: a text file's items end at the first one, whatever follows it.
constexpr char endOfFileMark = 0x1A;
bool atEndOfText(std::string_view data, std::size_t pos);

// Item readers over the bytes of a text file, from `pos`, which they advance past the item
// and its separator. They never read outside `data`.
// A number is read as BASIC reads a numeric constant (9, +9, 9.0, 9., 1E1, 90D-1) and
// rounded to a 16-bit integer, halves to even: "Type mismatch" for what is no number,
// "Overflow" for what does not fit.
int readNumberItem(std::string_view data, std::size_t& pos);
std::string readTextItem(std::string_view data, std::size_t& pos);
// The rest of the line, without its line end; "Input past end of file" at the end of the text.
std::string readLineItem(std::string_view data, std::size_t& pos);

} // namespace pc::files
