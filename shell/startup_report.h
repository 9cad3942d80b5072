#pragma once
// The size lines of the start-up report.
#include <string>
#include <vector>

namespace shell {

struct ReportedSize {
    long amount;      // bytes below 1024, else whole kilobytes
    const char* unit; // " Bytes." or " Kb."
};
ReportedSize reportedSizeOf(long lengthBytes);

// The four lines for the three measured lengths: source, configuration, program, total.
std::vector<std::string> sizeReportLines(long sourceBytes, long configBytes, long programBytes);

} // namespace shell
