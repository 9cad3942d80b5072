/*
 * Keeps one pair of callbacks for the whole process and hands them host paths; an empty callback
 * is skipped.
 */
#include "platform/files/watch.h"

namespace pc {
namespace {
FileWatch watch;
} // namespace

void setFileWatch(FileWatch newWatch)
{
    watch = std::move(newWatch);
}

namespace files {

void noteReading(const std::string& path)
{
    if (watch.reading)
        watch.reading(path);
}

void noteWritten(const std::string& path)
{
    if (watch.written)
        watch.written(path);
}

} // namespace files
} // namespace pc
