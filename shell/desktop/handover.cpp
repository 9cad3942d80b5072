#include "shell/desktop/handover.h"

namespace shell {

HandOver handOver;

} // namespace shell
