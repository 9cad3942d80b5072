// The size lines of the start-up report: units, kilobytes and the total from the bytes.
#include <gtest/gtest.h>

#include "shell/startup_report.h"

namespace {

TEST(SizeReport, LinesForTheMeasuredLengths)
{
    struct Case {
        long source, config, program;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {41000,
         20,
         150000,
         {"Tamanyo de TX30.BAS:  40 Kb.", "Tamanyo de TX30.CFG:  20 Bytes.",
          "Tamanyo de TX30.EXE:  146 Kb.", "Total espacio      :  186 Kb."}},
        {1023,
         1024,
         0,
         {"Tamanyo de TX30.BAS:  1023 Bytes.", "Tamanyo de TX30.CFG:  1 Kb.",
          "Tamanyo de TX30.EXE:  0 Bytes.", "Total espacio      :  1 Kb."}},
        // Beyond 16 bits the configuration is still measured whole.
        {24,
         70000,
         3000000,
         {"Tamanyo de TX30.BAS:  24 Bytes.", "Tamanyo de TX30.CFG:  68 Kb.",
          "Tamanyo de TX30.EXE:  2929 Kb.", "Total espacio      :  2998 Kb."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::sizeReportLines(c.source, c.config, c.program), c.lines) << c.source;
}

} // namespace
