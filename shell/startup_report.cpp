#include "shell/startup_report.h"

#include "platform/text/output.h"

namespace shell {

namespace {

// The number with its sign place and no trailing blank, the unit text right after it:
// "Tamanyo de TX30.BAS: " + " 40" + " Kb.".
std::string sizeLine(const std::string& label, long amount, const std::string& unit)
{
    std::string number = pc::numberText(amount);
    if (!number.empty() && number.back() == ' ')
        number.pop_back();
    return label + number + unit;
}

} // namespace

ReportedSize reportedSizeOf(long lengthBytes)
{
    if (lengthBytes >= 1024)
        return {lengthBytes / 1024, " Kb."};
    return {lengthBytes, " Bytes."};
}

std::vector<std::string> sizeReportLines(long sourceBytes, long configBytes, long programBytes)
{
    const ReportedSize source = reportedSizeOf(sourceBytes);
    const ReportedSize config = reportedSizeOf(configBytes);
    const ReportedSize program = reportedSizeOf(programBytes);
    // The total is taken from the bytes, not from the mixed amounts above.
    const long totalKb = (sourceBytes + configBytes + programBytes) / 1024;
    return {
        sizeLine("Tamanyo de TX30.BAS: ", source.amount, source.unit),
        sizeLine("Tamanyo de TX30.CFG: ", config.amount, config.unit),
        sizeLine("Tamanyo de TX30.EXE: ", program.amount, program.unit),
        sizeLine("Total espacio      : ", totalKb, " Kb."),
    };
}

} // namespace shell
