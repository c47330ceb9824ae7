/*
 * Streams a module entry as two named values, with one run of calls serving whichever way the
 * filter works.
 */
#include "BCModule.h"

#include <QXMData/Filters/BlockFilter.h>

namespace Qxmcslib_ns {

TBCModule::TBCModule(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
{
    ClearValues();
}

TBCModule::~TBCModule() = default;

void TBCModule::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    (void)filter->DoIO(u"MacOrPN", FMacOrPN);
    (void)filter->DoIO(u"Type", FType);
}

}  // namespace Qxmcslib_ns
