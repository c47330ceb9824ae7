/*
 * Holds a device's routing message and fills it either from stored blocks through a filter or from
 * the raw payload bytes. Both ways end in the same state: the ids, the reported count and one
 * crosspoint object per whole pair. The count is what the source claimed, so it can exceed the
 * pairs held when the source ended early; the write path allows for that.
 */
#include "BCRouting.h"

#include <QXMCSLib/RecordFields.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>

#include <algorithm>

namespace Qxmcslib_ns {

namespace {

constexpr std::size_t RoutingDIDOffset = 4;
constexpr std::size_t RoutingCountOffset = 5;
constexpr std::size_t RoutingPairsOffset = 6;
constexpr std::size_t RoutingPairSize = 8;

bool PairRead(Bo_ns::TFilterResult result)
{
    return result == Bo_ns::frOk || result == Bo_ns::frEndOfBlock;
}

}  // namespace

TBCRouting::TBCRouting(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FCrosspoints(this, 0, u"Vector", 0)
{
    ClearValues();
}

TBCRouting::~TBCRouting() = default;

void TBCRouting::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"PID", FPID);
    (void)filter->DoIO(u"DID", FDID);
    if (filter->GetIOState() == Bo_ns::ioWrite) {
        // A count above the pairs held would make an image that promises pairs it lacks.
        auto count =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(FCPCount, FCrosspoints.Size()));
        (void)filter->DoIO(u"CPCount", count);
        // With a reported count of 5 and 3 pairs held, 3 is written with 3 pairs; the member
        // itself keeps 5.
        for (std::uint32_t i = 0; i < count; ++i) {
            TBCCrosspoint* crosspoint = FCrosspoints[i];
            std::uint32_t output = crosspoint->GetOutputAddr();
            std::uint32_t input = crosspoint->GetInputAddr();
            (void)filter->DoIO(u"CP->OutputAddr", output);
            (void)filter->DoIO(u"CP->InputAddr", input);
        }
        return;
    }
    (void)filter->DoIO(u"CPCount", FCPCount);
    FCrosspoints.Clear();
    for (std::uint32_t i = 0; i < FCPCount; ++i) {
        std::uint32_t output = 0;
        std::uint32_t input = 0;
        (void)filter->DoIO(u"OutAddr", output);
        (void)filter->DoIO(u"InAddr", input);
        // One check after both reads covers the pair. End of block also passes, so a pair read
        // with that result is kept.
        if (!PairRead(filter->GetResult()))
            break;
        auto* crosspoint = dynamic_cast<TBCCrosspoint*>(FCrosspoints.Insert(Bo_ns::END));
        if (crosspoint)
            crosspoint->Set(output, input);
    }
}

void TBCRouting::FillFromRaw(const std::uint8_t* bytes, std::size_t size)
{
    // Emptying comes before the null check, so a null payload still discards the earlier message's
    // crosspoints.
    ClearValues();
    FCrosspoints.Clear();
    if (!bytes)
        return;
    (void)ReadBigEndian32(bytes, size, 0, FPID);
    if (RoutingDIDOffset < size)
        FDID = bytes[RoutingDIDOffset];
    if (RoutingCountOffset < size)
        FCPCount = bytes[RoutingCountOffset];
    for (std::size_t i = 0; i < FCPCount; ++i) {
        // Pair 2 lies at 6 + 8 * 2 = 22 with its input at 26, so it needs 30 bytes; a payload of
        // 29 with a count of 3 yields two pairs.
        const std::size_t at = RoutingPairsOffset + RoutingPairSize * i;
        std::uint32_t output = 0;
        std::uint32_t input = 0;
        if (!ReadBigEndian32(bytes, size, at, output)
            || !ReadBigEndian32(bytes, size, at + 4, input))
            break;
        auto* crosspoint = dynamic_cast<TBCCrosspoint*>(FCrosspoints.Insert(Bo_ns::END));
        if (crosspoint)
            crosspoint->Set(output, input);
    }
}

}  // namespace Qxmcslib_ns
