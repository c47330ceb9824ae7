/*
 * Passes the day properties through a block filter in the order of DayNames; a name for which no
 * property is found is skipped.
 */
#include "QVWeekdays.h"

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMProperty.h>

namespace Qvd_ns {

TQVWeekdays::TQVWeekdays(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
{}

void TQVWeekdays::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    for (const char16_t* name : DayNames)
        if (Bo_ns::IQXMProperty* property = FindProperty(name, true))
            (void)filter->DoIOProperty(*property);
}

}  // namespace Qvd_ns
