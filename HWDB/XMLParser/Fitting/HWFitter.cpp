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

Bo_ns::THWConstValue THWFitter::GetFittedValue(std::uint32_t /*unitID*/,
                                               Platform::UStringView /*name*/,
                                               std::uint32_t /*flags*/)
{
    return Bo_ns::THWConstValue::NotFound();
}

Bo_ns::THWConstValue THWFitter::GetResourceValue(std::uint32_t /*resourceID*/,
                                                 std::uint32_t /*flags*/)
{
    return Bo_ns::THWConstValue::NotFound();
}

}  // namespace Hwinfo_ns
