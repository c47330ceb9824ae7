#include "ValuesBlockScope.h"

#include <QXMData/Core/BlockObject.h>

namespace Testing {

TValuesBlockScope::TValuesBlockScope(Bo_ns::TBlockFilter*& filter)
    : FFilter(filter)
{
    std::uint32_t id = 1;
    FFilter->BeginBlock(FFilter, Bo_ns::ValuesElemName, id, FOption, false, -1, false);
}

TValuesBlockScope::~TValuesBlockScope()
{
    FFilter->EndBlock(FFilter, FOption);
}

}  // namespace Testing
