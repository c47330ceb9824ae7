#include "HWFitter.h"

#include <QXMData/Core/ObjectsList.h>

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

void THWFitter::AddHWPart(Bo_ns::IHWConfigPart* part)
{
    FParts.push_back(part);
}

void THWFitter::AddConnection(const THWConfigConnect& connect)
{
    FConnections.push_back(connect);
}

void THWFitter::SetIgnoredResources(const Bo_ns::TObjectsList& resources)
{
    FIgnored.clear();
    for (const Bo_ns::TListObject& entry : resources)
        FIgnored.push_back(entry.GetCaption());
}

std::int32_t THWFitter::Run(std::uint8_t /*option*/)
{
    return Fitted;
}

void THWFitter::ListMessages(Bo_ns::TObjectsList& /*messages*/)
{}

Bo_ns::TResourceValue THWFitter::GetResourceAmount(std::uint32_t /*unitID*/,
                                                   std::uint32_t /*port*/,
                                                   Platform::UStringView /*resource*/)
{
    return Bo_ns::TResourceValue{};
}

Bo_ns::TResourceValue THWFitter::GetResourceInfo(std::uint32_t /*unitID*/,
                                                 Platform::UStringView /*resource*/)
{
    return Bo_ns::TResourceValue{};
}

Bo_ns::TResourceValue THWFitter::GetFittedValue(std::uint32_t /*unitID*/,
                                                Platform::UStringView /*name*/,
                                                std::uint32_t /*flags*/)
{
    return Bo_ns::TResourceValue{};
}

Bo_ns::TResourceValue THWFitter::GetResourceValue(std::uint32_t /*resourceID*/,
                                                  std::uint32_t /*flags*/)
{
    return Bo_ns::TResourceValue{};
}

}  // namespace Hwinfo_ns
