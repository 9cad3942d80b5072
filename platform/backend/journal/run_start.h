#pragma once
// What a run does about journals before it starts: a replayed journal's "#! clock" and
// "#! mic" applied (unless --clock and --mic say otherwise), its "#! file" lines compared as
// the replay reads the files; and the run's own journal kept (with a person at the run, from
// the start; with --journal into that file). A journaled run's PC clock runs with virtual time
// from the host's time at the start, as --clock makes it, so that a replay shows the same
// times; the journal says where it started.
#include "platform/backend/options.h"

namespace pc {

// `personAtIt`: the window or the page, where a journal may be asked for at any moment.
void prepareJournals(const Options& options, const ProgramInfo& info, bool personAtIt);

} // namespace pc
