// The program's constant data lists, read one item after another.
#include "platform/clock.h"
#include "platform/costs.h"
#include "platform/failure.h"
#include "platform/system.h"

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
