#pragma once
// The press animation of the desktop buttons and the press pause.

namespace shell {

struct LabelPass {
    int x, y, colour;
};

struct ButtonFace {
    float x1, y1, x2, y2;
    const char* label;
    LabelPass passes[3];
    int passCount;
};

// The six desktop buttons, in drawing order.
extern const ButtonFace commandLineButton, programsButton, settingsButton, restartButton,
    microphoneButton, pictureEditorButton;

void drawButtonLabel(const ButtonFace& button);
void runPressPause(); // the counted pause of 0 to 160000
void runPressAnimation(const ButtonFace& button);

} // namespace shell
