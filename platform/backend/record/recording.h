#pragma once
// Recording what the PC shows as an animated GIF, one recording at a time, for every backend:
// started by --record or a window's key, fed by the backend at its deadlines with the virtual
// time, ended when asked or when the program ends. Frames go to the file as they come. A write
// that fails ends the recording, the file ended where it can be; the program goes on.
#include <cstdint>
#include <string>

namespace pc {

// The size of every recording made from now on (the program's: 640x480 for a program whose
// screens change modes, the size of its one mode for another).
void setRecordingSize(int widthPx, int heightPx);
// Starts recording into `path` (created or emptied); throws Failure("Cannot write file",
// "PATH: reason") when it cannot be made. A recording already running is ended first.
void startRecording(const std::string& path);
bool recording();
const std::string& recordingPath(); // of the recording running, or of the last one
// What the screen shows at virtual `nowNs`; `boundary`: a script's capture at this moment,
// which a frame begins at when the picture changed. Returns what went wrong when the recording
// failed now and ended (empty otherwise).
std::string recordScreen(std::uint64_t nowNs, bool boundary = false);
// Ends the recording running at virtual `nowNs` (nothing when none runs); returns what went
// wrong, empty when the whole recording is in the file.
std::string stopRecording(std::uint64_t nowNs);

} // namespace pc
