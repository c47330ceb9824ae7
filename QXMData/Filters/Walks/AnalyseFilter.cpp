#include "AnalyseFilter.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>

namespace Bo_ns {

namespace {

constexpr std::uint16_t AnalyseFlags = bffWalk | 0x400;

// Bytes of the file database's estimate.
constexpr std::uint64_t SubBlockBytes = 6;
constexpr std::uint64_t Value32Bytes = 4;
constexpr std::uint64_t HeaderBytes = 20;

bool IsStringKind(std::int32_t kind)
{
    return kind >= 3 && kind <= 6;
}

std::int64_t WalkClockMs()
{
    if (Qxminfo_ns::InfoFormatter)
        return Qxminfo_ns::InfoFormatter->GetTimeMs();
    return static_cast<std::int64_t>(Platform::GetTickCount64());
}

}  // namespace

std::uint32_t TResultAnaFilter::GetObjectTotal() const
{
    return BlockObjects + FilledContainers + EmptyContainersWalked;
}

std::uint64_t EstimateStreamSize(const TResultAnaFilter& analysis)
{
    return SubBlockBytes * analysis.SubBlocks + analysis.Values8 + Value32Bytes * analysis.Values32
           + analysis.StreamBytes + analysis.StringLength + HeaderBytes;
}

TAnalyseFilter::TAnalyseFilter(int ioState)
    : TTreeWalkFilter(AnalyseFlags, fkAnalyseFilter, ioState)
{}

TAnalyseFilter::~TAnalyseFilter() = default;

void TAnalyseFilter::Reset()
{
    ResetProcessedCount();
    FCounts = {};
}

void TAnalyseFilter::GetAnalysis(TResultAnaFilter& analysis) const
{
    analysis = FCounts;
    analysis.BlockObjects = GetProcessedCount();
}

TFilterResult TAnalyseFilter::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    FStartMs = WalkClockMs();
    Reset();
    const TFilterResult result = WalkTop(object, !IsCounting(), QXM_LOCATION);
    FCounts.ElapsedMs = WalkClockMs() - FStartMs;
    return result;
}

TFilterResult TAnalyseFilter::Count(std::uint32_t& counter)
{
    if (IsCounting())
        ++counter;
    return GetResult();
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, IBlockValue& value, const void*)
{
    if (!IsCounting())
        return GetResult();
    if (IsStringKind(value.GetKind())) {
        ++FCounts.StringValues;
        FCounts.StringLength += static_cast<std::uint32_t>(std::max(value.GetCount(), 0));
        return GetResult();
    }
    ++FCounts.OtherValues;
    // A value whose image starts with its length has no fixed size (-1) to add.
    FCounts.OtherValuesSize += static_cast<std::uint32_t>(std::max(value.GetSize(this, false), 0));
    return GetResult();
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, unsigned char& /*value*/)
{
    return Count(FCounts.Values8);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, char& /*value*/)
{
    return Count(FCounts.Values8);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, bool& /*value*/)
{
    return Count(FCounts.Values8);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, unsigned short& /*value*/)
{
    return Count(FCounts.Values16);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, char16_t& /*value*/)
{
    return Count(FCounts.Values16);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, short& /*value*/)
{
    return Count(FCounts.Values16);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, unsigned int& /*value*/)
{
    return Count(FCounts.Values32);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, int& /*value*/)
{
    return Count(FCounts.Values32);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, std::int64_t& /*value*/)
{
    return Count(FCounts.Values64);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, double& /*value*/)
{
    return Count(FCounts.DoubleValues);
}

TFilterResult TAnalyseFilter::DoIO(const char16_t* /*name*/, Platform::TStream& stream)
{
    if (!IsCounting())
        return GetResult();
    ++FCounts.Streams;
    FCounts.StreamBytes += static_cast<std::uint32_t>(std::max<std::int64_t>(stream.GetSize(), 0));
    return GetResult();
}

TFilterResult
TAnalyseFilter::DoIONamedBO(const char16_t* /*name*/, IBlockObject*& object, std::uint32_t id)
{
    if (!IsCounting())
        return GetResult();
    if (!object)
        return Count(FCounts.NullReferences);
    const Qxmutil_ns::TBAutoLock lock(LockOf(object), false, QXM_LOCATION);
    const auto* container = dynamic_cast<const IBBaseContainer*>(object);
    if (!container)
        AddProcessedCount(1);
    else if (container->Size() > 0)
        ++FCounts.FilledContainers;
    else if (id != 0)
        return Count(FCounts.EmptyContainersSkipped);
    else
        ++FCounts.EmptyContainersWalked;
    Walk(*object);
    return GetResult();
}

TFilterResult TAnalyseFilter::DoIOProperty(IQXMProperty& /*property*/)
{
    return Count(FCounts.Properties);
}

TFilterResult TAnalyseFilter::DoIOPropertyList(IQXMPropertyManager& manager)
{
    if (!IsCounting())
        return GetResult();
    TObjectsList list;
    ListProperties(manager, list);
    FCounts.Properties += list.Count();
    return GetResult();
}

void TAnalyseFilter::BeginBlock(TBlockFilter*& current,
                                const char16_t* /*name*/,
                                std::uint32_t& /*id*/,
                                std::uint32_t& /*option*/,
                                bool /*checkID*/,
                                std::int32_t /*fixedSize*/,
                                bool /*big*/)
{
    (void)Count(FCounts.SubBlocks);
    current = this;
}

}  // namespace Bo_ns
