#include "platform/backend/program_icon.h"

namespace pc {

namespace {
// Constant-initialised, so a table that registers itself before main finds it ready.
ProgramIcon registeredIcon;
} // namespace

void setProgramIcon(const ProgramIcon& icon)
{
    registeredIcon = icon;
}

const ProgramIcon& programIcon()
{
    return registeredIcon;
}

} // namespace pc
