#pragma once
// The files a run starts from. At the first reading of a file (unless the run wrote it before)
// its state is noted: size and digest, or that it is missing. A journal writes these as
// "#! file" lines; a replay compares each with the journal's at its own first reading of the
// file and warns on stderr when they differ (the replay goes on: it may still be the same).
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/script.h"

namespace pc {

// The state of the file at `path` as a "#! file" line's words: "NAME SIZE mix64:HEX" or
// "NAME absent".
ScriptFileState fileStateAt(const std::string& path);
std::string fileStateText(const ScriptFileState& state);

struct RunFileWatch {
    // Called with each first reading; null: nothing noted.
    std::function<void(const ScriptFileState&)> firstReading;
    // What a replay expects (the journal's "#! file" lines); empty: nothing compared.
    std::vector<ScriptFileState> expected;
    std::string processName; // begins the warnings
};
// Installs the file watch (files/watch.h) for this run; one that notes nothing and expects
// nothing installs none.
void watchRunFiles(RunFileWatch watch);
void stopWatchingRunFiles();

} // namespace pc
