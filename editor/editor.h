#pragma once
// The picture editor's program entry.

namespace editor {

void drawlet3Main();
// The editor's name as a window shows it.
constexpr const char* drawlet3Title = "Drawlet 3.0";
// Makes DRAWLET3.EXE a program of the suite: started by name, it takes over the caller's
// screen until it ends.
void registerDrawlet3();
// Back to the state of a fresh program run (for tests).
void resetEditorState();

} // namespace editor
