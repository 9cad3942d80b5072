// A small program for the window test. It shows a fixed picture, writes every key it reads to
// keys.log (hex bytes, one key a line) and every change of the mouse buttons to mouse.log
// ("x y buttons" in pixels of the mode), and paints a 3x3 yellow box wherever the left button
// is held. "!" switches to mode 13, "#" back to mode 12 (both reset the mouse driver), "@" to
// the 80x50 text mode, "?" writes where the driver's pointer is to mouse.log, "$" reads a line
// at a prompt into lines.log, "%" runs a host command that shows a line and reads one into
// pasted.txt; Ctrl+Q ends it. Its main loop polls like the shell's: a key read, then a retrace
// wait.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pc.h"
#include "platform/program.h"

namespace {

void appendLine(const char* path, const std::string& line)
{
    std::ofstream(path, std::ios::app) << line << '\n';
}

std::string hexBytes(const std::string& key)
{
    std::string line;
    for (unsigned char byte : key) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        line += (line.empty() ? "" : " ") + std::string(hex);
    }
    return line;
}

void showPointer()
{
    pc::MouseRegisters regs;
    regs.ax = 0;
    pc::callMouseDriver(regs);
    regs.ax = 1;
    pc::callMouseDriver(regs);
}

void drawGraphicsPattern(int mode)
{
    pc::setMode(mode);
    const int w = pc::screen().widthPx, h = pc::screen().heightPx;
    pc::fillBox(0, 0, w - 1, h - 1, 1);
    for (int i = 0; i < 16; ++i)
        pc::fillBox(i * w / 16, h - h / 8, (i + 1) * w / 16 - 1, h - 1, i);
    pc::drawBox(4, 4, w - 5, h - h / 8 - 5, 14);
    pc::drawLine(0, 0, w - 1, h - h / 8 - 1, 15);
    pc::drawCircle(w / 2, h / 3, h / 6, 12);
    pc::setTextColour(15);
    pc::locate(2, 3);
    pc::print("Window probe");
    showPointer();
}

void drawTextPattern()
{
    pc::setMode(0);
    pc::setTextSize(80, 50);
    for (int colour = 1; colour < 16; ++colour) {
        pc::setTextColour(colour);
        pc::locate(colour * 3, colour * 4);
        pc::print("Texto " + std::to_string(colour));
    }
}

void logPointer()
{
    pc::MouseRegisters regs;
    regs.ax = 3;
    pc::callMouseDriver(regs);
    const int x = pc::screen().mode == 13 ? regs.cx / 2 : regs.cx;
    appendLine("mouse.log", "at " + std::to_string(x) + " " + std::to_string(regs.dx));
}

void followKey(const std::string& key)
{
    appendLine("keys.log", hexBytes(key));
    if (key == "\x11")
        pc::endProgram(0);
    if (key == "!")
        drawGraphicsPattern(13);
    else if (key == "#")
        drawGraphicsPattern(12);
    else if (key == "@")
        drawTextPattern();
    else if (key == "?")
        logPointer();
    else if (key == "$")
        appendLine("lines.log", pc::inputString("Linea:"));
    else if (key == "%")
        pc::runCommand("echo copia de pantalla; head -n 1 > pasted.txt");
}

void followMouse(int& lastButtons)
{
    pc::MouseRegisters regs;
    regs.ax = 3;
    pc::callMouseDriver(regs);
    const int x = pc::screen().mode == 13 ? regs.cx / 2 : regs.cx;
    if (regs.bx != lastButtons) {
        appendLine("mouse.log", std::to_string(x) + " " + std::to_string(regs.dx) + " " +
                                    std::to_string(regs.bx));
        lastButtons = regs.bx;
    }
    if ((regs.bx & 1) != 0 && pc::screen().mode != 0)
        pc::fillBox(x - 1, regs.dx - 1, x + 1, regs.dx + 1, 14);
}

void runProbe()
{
    drawGraphicsPattern(12);
    int lastButtons = 0;
    for (;;) {
        if (const std::string key = pc::readKey(); !key.empty())
            followKey(key);
        followMouse(lastButtons);
        while ((pc::inPort(0x3DA) & 8) == 0) {
        }
        while ((pc::inPort(0x3DA) & 8) != 0) {
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return pc::runProgram(argc, argv, {"PROBE.EXE", "Window probe"}, runProbe);
}
