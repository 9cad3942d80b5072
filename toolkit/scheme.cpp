#include "toolkit/scheme.h"

namespace toolkit {

ToolkitScheme toolkitScheme;

} // namespace toolkit
