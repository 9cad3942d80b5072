// The mouse routine's bytes and what mouseCall and mouseRead make of the driver's registers.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/mouse_access.h"
#include "platform/devices/mouse.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"

namespace {

class MouseAccess : public ::testing::Test {
  protected:
    void SetUp() override
    {
        pc::resetMachine();
        editor::resetEditorState();
        editor::loadMouseStub();
    }
    const std::array<std::uint8_t, editor::mouseStubSize>& stub() const
    {
        return editor::editorState().mouseStub;
    }
};

TEST_F(MouseAccess, StubLoadedAsCarriedAndRewrittenInTwoBytes)
{
    EXPECT_EQ(stub(), editor::mouseStubBytes);
    EXPECT_EQ(stub()[0], 0xB8);
    EXPECT_EQ(stub()[8], 0x92);
    EXPECT_EQ(stub()[17], 0x00);
    // Only the low byte of the function goes into the routine; byte 8 is left alone.
    editor::mouseCall(0x103);
    EXPECT_EQ(stub()[1], 0x03);
    EXPECT_EQ(stub()[2], 0x00);
    EXPECT_EQ(stub()[8], 0x92);
    int y = 0, x = 0, buttons = 0;
    editor::mouseRead(y, x, buttons);
    EXPECT_EQ(stub()[8], 0x93);
    EXPECT_EQ(stub()[1], 0x03);
}

TEST_F(MouseAccess, CallsShowAndHideThePointer)
{
    pc::setMode(13);
    editor::mouseCall(0);
    EXPECT_FALSE(pc::mousePointerShown());
    editor::mouseCall(1);
    EXPECT_TRUE(pc::mousePointerShown());
    editor::mouseCall(2);
    EXPECT_FALSE(pc::mousePointerShown());
}

TEST_F(MouseAccess, ReadGivesRowPixelColumnAndButtons)
{
    struct Case {
        int mode, xPx, yPx, buttons;
        int x, y; // what mouseRead returns
    };
    // In mode 13 the driver's column is twice the pixel; in mode 12 it is the pixel, so odd
    // columns show the halving to even.
    const Case cases[] = {
        {13, 0, 0, 0, 0, 0},     {13, 319, 199, 3, 319, 199}, {13, 57, 120, 1, 57, 120},
        {12, 3, 10, 2, 2, 10},   {12, 5, 10, 0, 2, 10},       {12, 7, 11, 1, 4, 11},
        {12, 639, 5, 0, 320, 5},
    };
    for (const Case& c : cases) {
        pc::setMode(c.mode);
        editor::mouseCall(0);
        pc::setMouse(c.xPx, c.yPx, c.buttons);
        editor::mouseCall(3);
        int y = -9, x = -9, buttons = -9;
        editor::mouseRead(y, x, buttons);
        EXPECT_EQ(x, c.x) << c.mode << " " << c.xPx;
        EXPECT_EQ(y, c.y) << c.mode << " " << c.yPx;
        EXPECT_EQ(buttons, c.buttons) << c.mode << " " << c.xPx;
    }
}

} // namespace
