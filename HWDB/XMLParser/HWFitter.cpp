/*
 * Keeps what a fitter is given: the data set as a plain pointer, the name as its own copy, and the
 * callback.
 */
#include "HWFitter.h"

namespace Hwinfo_ns {

THWFitter::THWFitter(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{}

THWFitter::~THWFitter() = default;

void THWFitter::Setup(IHWInfoRoot* dataSet, Platform::UStringView name, THWFittingCallback callback)
{
    FDataSet = dataSet;
    FName = Platform::UString(name);
    FCallback = callback;
}

std::int32_t THWFitter::Run()
{
    return 0;
}

}  // namespace Hwinfo_ns
