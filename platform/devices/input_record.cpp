#include "platform/devices/input_record.h"

#include "platform/clock/clock.h"

namespace pc {
namespace {
InputRecorder* installed = nullptr;
} // namespace

void installInputRecorder(InputRecorder* recorder)
{
    installed = recorder;
}

InputRecorder* inputRecorder()
{
    return installed;
}

void noteHostDecides(const std::string& what)
{
    if (installed != nullptr)
        installed->hostDecides(nowNs(), what);
}

} // namespace pc
