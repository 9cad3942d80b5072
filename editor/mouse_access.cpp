// mouseCall and mouseRead over the 18-byte mouse routine. The routine's bytes are kept and
// rewritten as the program always did; running it is done here in its stead: byte 1 is the
// driver function put in AX, byte 8 the register exchanged into the result word.
#include "editor/mouse_access.h"

#include "platform/devices/mouse.h"

namespace editor {

const std::array<std::uint8_t, mouseStubSize> mouseStubBytes = {
    0xB8, 0x00, 0x00, // mov ax, function
    0x55,             // push bp
    0x8B, 0xEC,       // mov bp, sp
    0xCD, 0x33,       // int 33h
    0x92,             // xchg ax, dx (91 cx, 93 bx)
    0x8B, 0x5E, 0x06, // mov bx, [bp+6]
    0x89, 0x07,       // mov [bx], ax
    0x5D,             // pop bp
    0xCA, 0x02, 0x00, // retf 2
};

namespace {

constexpr std::size_t functionByte = 1;
constexpr std::size_t exchangeByte = 8;
constexpr std::uint8_t exchangeDx = 0x92, exchangeCx = 0x91, exchangeBx = 0x93;

// The result word is 16 bits wide.
int asWord(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// x / 2 to the nearest integer, halves to even.
int halvedToEven(int value)
{
    const int floorHalf = value >= 0 ? value / 2 : -((-value + 1) / 2);
    const bool half = value % 2 != 0;
    return half && floorHalf % 2 != 0 ? floorHalf + 1 : floorHalf;
}

} // namespace

void loadMouseStub()
{
    auto& stub = editorState().mouseStub;
    for (std::size_t offset = 0; offset < mouseStubSize; ++offset)
        stub[offset] = mouseStubBytes[offset];
}

int runMouseStub()
{
    const auto& stub = editorState().mouseStub;
    pc::MouseRegisters regs;
    regs.ax = stub[functionByte] | (stub[functionByte + 1] << 8);
    pc::callMouseDriver(regs);
    const std::uint8_t exchange = stub[exchangeByte];
    if (exchange == exchangeDx)
        return asWord(regs.dx);
    if (exchange == exchangeCx)
        return asWord(regs.cx);
    if (exchange == exchangeBx)
        return asWord(regs.bx);
    return asWord(regs.ax);
}

void mouseCall(int function)
{
    editorState().mouseStub[functionByte] = static_cast<std::uint8_t>(function & 0xFF);
    runMouseStub();
}

void mouseRead(int& y, int& x, int& buttons)
{
    auto& stub = editorState().mouseStub;
    stub[exchangeByte] = exchangeDx;
    y = runMouseStub();
    stub[exchangeByte] = exchangeCx;
    x = halvedToEven(runMouseStub());
    stub[exchangeByte] = exchangeBx;
    buttons = runMouseStub();
}

} // namespace editor
