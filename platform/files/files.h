#pragma once
// DOS-style numbered files. Text lines end with CR LF; nothing is added at close. A DOS name
// finds an existing file whatever its case (each path component); a new file is created with
// its name in upper case. Failures use the PC's words: "File not found", "Path not found",
// "Bad file name", "Permission denied", "Input past end of file", "Bad file number",
// "File already open", "Type mismatch", "Overflow", "Disk full", and "File changed on disk"
// for a save over a file that another program wrote since this run read or saved it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/input.h"
#include "platform/text/output.h"

namespace pc {

enum class FileMode { input, output, append, binary };

// binary creates a missing file empty; output creates or empties; input needs the file.
void openFile(const std::string& dosName, FileMode mode, int number);
// What was written reaches the file's name when the program closes it, whole; a failure then
// ("Disk full") leaves the old file. A number that is not open is no failure.
void closeFile(int number);
void closeAllFiles();
// After a stop or a failure: every open file is closed without its new content.
void dropAllFiles();
bool fileIsOpen(int number);

// PRINT #: the text, then the line end (CR LF), the next 14-column zone, or nothing.
void printToFile(int number, const std::string& text, PrintEnd end = PrintEnd::newline);
// WRITE #: items separated by commas, numbers bare, strings in double quotes (one that holds a
// double quote as it is, so that it reads back), then CR LF.
void writeItems(int number, const std::vector<Item>& items);

// INPUT #: blanks (and line ends) before an item are skipped. A number ends at a blank, a
// comma or a line end; after a blank, further blanks and then one comma or one line end
// belong to the separator. A quoted string is taken between its quotes; an unquoted string
// ends at a comma or a line end. The text ends at the first end-of-file byte (0x1A).
// A number is any numeric constant BASIC reads (9.0, 9., 1E1, 90E-1, +9), rounded to the
// nearest whole number, halves to even; "Type mismatch", "Overflow" past 16 bits.
int inputNumber(int number);
std::string inputText(int number);
// LINE INPUT #: the rest of the current line as it stands, without its line end (CR LF, or a
// lone CR or LF); "Input past end of file" at the end of the text.
std::string inputLine(int number);
bool endOfFile(int number);

long fileLength(int number);
// Binary access at the current position.
std::vector<std::uint8_t> getBytes(int number, std::size_t count); // short at the file's end
void putByte(int number, std::uint8_t byte);

void deleteFile(const std::string& dosName); // "File not found" when missing

// The host path a DOS name stands for: an existing entry found without regard to case, or
// (forCreate) the name with its last component in upper case.
std::string hostPath(const std::string& dosName, bool forCreate);

void resetFiles(); // closes every file

// A host that may still be bringing a file into the program directory (a web page fetching
// it) makes the program wait for it here: called with the DOS name before every opening for
// input. None by default; resetFiles keeps it, as it belongs to the host, not to the PC.
using ArrivalWait = std::function<void(const std::string& dosName)>;
void setArrivalWait(ArrivalWait wait);

} // namespace pc
