#pragma once
// Recording in the page: its bar's button (or Shift+F12) starts and stops a GIF, which the
// page then offers as a download, as it does with ?record=NAME.gif (--record) when the
// program ends. The recording takes a frame whenever the canvas could be drawn.
#include <cstdint>
#include <string>

#include "platform/backend/script_player.h"

namespace pc {

// Where the page's recordings are made, outside the program directory that the page stores.
inline constexpr const char* pageRecordingsDir = "/recordings";

struct PageRecording {
    unsigned capturesSeen = 0; // of the script's, which begin frames
};

// A record event: starts a recording named `name` in pageRecordingsDir, or ends the one that
// runs and offers it.
void toggleRecordingInPage(PageRecording& state, const ScriptPlayer& script,
                           const std::string& name);
void recordPageFrame(PageRecording& state, const ScriptPlayer& script, std::uint64_t nowNs);
// The program is ending: the recording that runs is ended and offered.
void endPageRecording(std::uint64_t nowNs);
// --record from the page's address: tells the page that it runs.
void notePageRecordingAtStart();

} // namespace pc
