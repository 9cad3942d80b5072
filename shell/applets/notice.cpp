#include "shell/applets/notice.h"

#include "platform/pc.h"
#include "shell/desktop/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace applets {

namespace {

constexpr int lineStepPx = 12;
constexpr const char* continueText = "Para continuar presione cualquier tecla...";

} // namespace

int noticeHeightPx(int lineCount)
{
    return 26 + lineStepPx * lineCount + 6;
}

void showNotice(int x, int y, const std::vector<std::string>& lines)
{
    const int lineCount = static_cast<int>(lines.size()) + 1;
    const int x2 = x + noticeWidthPx - 1;
    const int y2 = y + noticeHeightPx(lineCount) - 1;
    const pc::Block under = pc::getBlock(x, y, x2, y2);
    toolkit::drawFrameWindow(x, y, x2, y2, 1);
    toolkit::drawBitmapText(x + 9, y + 7, "Aviso", shell::shellConfig.titleTextColour);
    int lineY = y + 26;
    for (const std::string& line : lines) {
        toolkit::drawBitmapText(x + 9, lineY, line.substr(0, noticeLineChars), 0);
        lineY += lineStepPx;
    }
    toolkit::drawBitmapText(x + 9, lineY, continueText, 0);
    pc::waitForKey();
    pc::putBlock(x, y, under);
}

std::vector<std::string> failureLines(const std::string& heading, const pc::Failure& failure)
{
    std::vector<std::string> lines{heading, failure.what()};
    if (!failure.detail.empty())
        lines.push_back(failure.detail);
    return lines;
}

} // namespace applets
