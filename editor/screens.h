#pragma once
// The editor's screens. Each runs until it hands over and returns the screen that comes
// next; drawlet3Main runs them in turn, so a hand-over never nests.
#include <string>

namespace pc {
struct Failure;
}

namespace editor {

enum class Screen { intro, mainMenu, newDrawing, help, canvas, exportPicture, load, end };

Screen runIntro();
Screen runMainMenu();
Screen runNewDrawing();
Screen runHelpScreen();
Screen runCanvas();
Screen runExportScreen();
Screen runLoadScreen();

// What entering the canvas draws before its loop, and the grid of cells alone.
void drawCanvas();
void redrawGrid();

// A file failure on the export or load screen: the message from `row` down, then a key.
void showFileFailure(int row, const std::string& heading, const pc::Failure& failure);

} // namespace editor
