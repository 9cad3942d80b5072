#pragma once
// The editor's screens, each a Page of the editor. Each runs until it hands over and returns
// the page that comes next; drawlet3Main runs them in turn, so a hand-over never nests.
#include <string>

namespace pc {
struct Failure;
}

namespace editor {

enum class Page { intro, mainMenu, newDrawing, help, canvas, exportPicture, load, end };

Page runIntro();
Page runMainMenu();
Page runNewDrawing();
Page runHelpScreen();
Page runCanvas();
Page runExportScreen();
Page runLoadScreen();

// What entering the canvas draws before its loop, and the grid of cells alone.
void drawCanvas();
void redrawGrid();

// A file failure on the export or load screen: the message from `row` down, then a key.
void showFileFailure(int row, const std::string& heading, const pc::Failure& failure);

} // namespace editor
