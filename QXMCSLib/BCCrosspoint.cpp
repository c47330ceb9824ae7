#include "BCCrosspoint.h"

#include <QXMData/Filters/BlockFilter.h>

namespace Qxmcslib_ns {

TBCCrosspoint::TBCCrosspoint(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
{
    ClearValues();
}

TBCCrosspoint::~TBCCrosspoint() = default;

void TBCCrosspoint::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    (void)filter->DoIO(u"OutputAddr", FOutputAddr);
    (void)filter->DoIO(u"InputAddr", FInputAddr);
}

}  // namespace Qxmcslib_ns
