#include "HWFitter.h"

#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Hwinfo_ns {

namespace {

constexpr char16_t ErrorRankKeyword[] = u"FIT_ERROR_RANK";

}  // namespace

THWFitter::THWFitter(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FErrorRanking(u"HWFitErrorRanking", nullptr)
{
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        (void)database->GetKeyTerms(ErrorRankKeyword, FErrorRanking, nullptr);
}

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

bool THWFitter::IsResourceIgnored(std::uint32_t resourceID)
{
    for (const Platform::UString& caption : FIgnored) {
        if (Platform::Crc32Utf16Le(caption) == resourceID)
            return true;
    }
    return false;
}

bool THWFitter::IsPartTraced(std::uint32_t /*partID*/)
{
    return true;
}

std::int32_t THWFitter::GetCategoryRank(std::int32_t category)
{
    std::int32_t position = 0;
    for (const Bo_ns::TListObject& term : FErrorRanking) {
        if (term.GetID() == category)
            return position;
        ++position;
    }
    return -1;
}

Bo_ns::TResourceValue THWFitter::GetDefine(std::uint32_t resourceID)
{
    IHWInfoRoot* dataSet = FDataSet ? FDataSet : GetDSRoot();
    return dataSet ? dataSet->GetDefineByID(resourceID) : Bo_ns::TResourceValue{};
}

IHWFitPart* THWFitter::FindFitPart(Bo_ns::IHWConfigPart* /*part*/)
{
    return nullptr;
}

}  // namespace Hwinfo_ns
