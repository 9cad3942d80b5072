#pragma once

namespace applets {

void runProgramRunner();

} // namespace applets
