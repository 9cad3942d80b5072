#pragma once

namespace applets {

void runConfigurationManager();

} // namespace applets
