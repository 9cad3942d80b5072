#pragma once
// The picture editor's program entry.

void drawlet3Main();
// Back to the state of a fresh program run (for tests).
void resetEditorState();
