#pragma once

namespace applets {

void runAddressBook();

} // namespace applets
