// The program's constant data lists, read one item after another.
#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/clock/costs.h"
#include "platform/dos/system.h"

namespace pc {

int readData(DataList& list)
{
    spendNs(cost::serviceCallNs);
    if (list.next >= list.values.size())
        throw Failure("Out of DATA");
    return list.values[list.next++];
}

void restoreData(DataList& list)
{
    list.next = 0;
}

} // namespace pc
