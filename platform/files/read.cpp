// Reading items from numbered text files; the item rules are in files/items.cpp.
#include <string>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/files/files.h"
#include "platform/files/internal.h"

namespace pc {

int inputNumber(int number)
{
    spendNs(cost::fileItemNs);
    // Outside the try block, so a wrong number or mode is reported without a file name. The item
    // readers see only bytes, so their failures get the name below.
    files::OpenFile& file = files::openedFile(number, {FileMode::input});
    try {
        return files::readNumberItem(files::inputContent(file), file.readPos);
    } catch (const Failure& failure) {
        throw Failure(failure.what(), file.dosName);
    }
}

std::string inputText(int number)
{
    spendNs(cost::fileItemNs);
    files::OpenFile& file = files::openedFile(number, {FileMode::input});
    try {
        // With "a,b",5 in the file the item is a,b and readPos moves from 0 to 6, past the comma
        // after the closing quote.
        return files::readTextItem(files::inputContent(file), file.readPos);
    } catch (const Failure& failure) {
        throw Failure(failure.what(), file.dosName);
    }
}

std::string inputLine(int number)
{
    spendNs(cost::fileItemNs);
    files::OpenFile& file = files::openedFile(number, {FileMode::input});
    try {
        // Blanks and line ends are not skipped first, so an empty line gives an empty string.
        return files::readLineItem(files::inputContent(file), file.readPos);
    } catch (const Failure& failure) {
        throw Failure(failure.what(), file.dosName);
    }
}

bool endOfFile(int number)
{
    spendNs(cost::serviceCallNs);
    files::OpenFile& file = files::openedFile(number, {FileMode::input, FileMode::binary});
    // Line ends still count as text: after the 5 of a file holding 5 and two line ends, this is
    // false.
    if (file.mode == FileMode::input)
        return files::atEndOfText(files::inputContent(file), file.readPos);
    std::FILE* stream = file.stream();
    const long here = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    const long end = std::ftell(stream);
    // Going back keeps the check from moving the place of the next read or write.
    std::fseek(stream, here, SEEK_SET);
    return here >= end;
}

} // namespace pc
