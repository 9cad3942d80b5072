#pragma once

namespace applets {

void runCommandLine();

} // namespace applets
