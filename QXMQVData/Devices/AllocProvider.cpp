#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Objects/FixEncoders.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t AllocLogFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr char16_t LogicCapacityName[] = u"RESOURCE.MAX_LOGIC_PROVIDER_IDS_PER_DEVICE";

// A 16-bit cut would turn a capacity of 70000 into 4464; the largest one the searches can
// use serves better, and a negative one leaves no room at all.
std::int32_t UsableLogicCapacity(std::int32_t capacity)
{
    if (capacity > TAllocProvider::MaxLogicCapacity) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                               u"IAllocProvider: logic capacity %d taken as %d", capacity,
                               TAllocProvider::MaxLogicCapacity);
        return TAllocProvider::MaxLogicCapacity;
    }
    return std::max(capacity, 0);
}

// Each range found is reserved whole, so the next one is searched as if it were taken. With a
// count of 0 nothing is reserved and every range answers as the first, which also keeps a
// huge number of empty ranges from being searched one by one.
template <class TList, class TSearch>
bool CanAllocateRanges(std::uint16_t count,
                       std::uint32_t ranges,
                       std::int32_t capacity,
                       const TList& allocated,
                       TSearch search)
{
    TReservedAddresses reserved;
    bool result = true;
    const std::uint32_t searches = count == 0 ? std::min<std::uint32_t>(ranges, 1) : ranges;
    for (std::uint32_t range = 0; range < searches && result; ++range) {
        std::uint16_t start = 1;
        result = search(start, count, static_cast<std::uint32_t>(capacity), allocated, &reserved);
        for (std::uint32_t address = start; result && address < start + count; ++address)
            reserved.insert(static_cast<std::uint16_t>(address));
    }
    return result;
}

void AddOnce(std::vector<IPotProviderID*>& set, IPotProviderID* range)
{
    if (std::find(set.begin(), set.end(), range) == set.end())
        set.push_back(range);
}

// For each range, the first range behind it that holds its effective address.
template <class TTake>
void ForEachOverlap(TPotProviderIDs& list, TTake take)
{
    for (auto range = list.begin(); range != list.end(); ++range) {
        const auto other = FindPotRangeContaining(std::next(range), list.end(), **range);
        if (other != list.end())
            take(*range, *other);
    }
}

}  // namespace

void ClearPointersTo(const IAllocProvider* provider,
                     std::initializer_list<IAllocProvider**> pointers)
{
    for (IAllocProvider** pointer : pointers) {
        if (*pointer == provider)
            *pointer = nullptr;
    }
}

TAllocProvider::TAllocProvider(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t options)
    : TQVObject(parent, id, false, options)
{
    Qxminfo_ns::LogMessage(AllocLogFlags, u"IAllocProvider(%p)",
                           static_cast<const void*>(static_cast<IAllocProvider*>(this)));
    ReadLogicCapacity();
}

void TAllocProvider::ReadLogicCapacity()
{
    FLogicCapacity = UsableLogicCapacity(GetConst(LogicCapacityName, nullptr, 0));
}

TAllocProvider::~TAllocProvider()
{
    Qxminfo_ns::LogMessage(AllocLogFlags, u"~IAllocProvider(%p)",
                           static_cast<const void*>(static_cast<IAllocProvider*>(this)));
    // The ranges still listed outlive the space: they must not leave its lists later.
    for (ILogicProviderID* range : FAllocatedLogic)
        range->ForgetAllocProvider(this);
    for (ILogicProviderID* range : FRegisteredLogic)
        range->ForgetAllocProvider(this);
    for (IPotProviderID* range : FAllocatedPot)
        range->ForgetAllocProvider(this);
    for (IPotProviderID* range : FRegisteredPot)
        range->ForgetAllocProvider(this);
}

bool TAllocProvider::CanAllocateLogicRanges(std::uint16_t count, std::uint32_t ranges)
{
    return CanAllocateRanges(count, ranges, GetLogicCapacity(), FAllocatedLogic,
                             FindFreeLogicRange);
}

bool TAllocProvider::CanAllocatePotRanges(std::uint16_t count, std::uint32_t ranges)
{
    return CanAllocateRanges(count, ranges, GetPotCapacity(), FAllocatedPot, FindFreePotRange);
}

// A TFT up/down element gives way first: it can live without an address, while the other
// ranges stand for hardware encoders. Whatever still overlaps afterwards is left to the
// owners' repair hooks.
void TAllocProvider::FindOverlappingPotRanges()
{
    std::vector<IPotProviderID*> found;
    SortPotProviders(FAllocatedPot);
    ForEachOverlap(FAllocatedPot, [&found](IPotProviderID* range, IPotProviderID* other) {
        if (range->GetKind() == IPotProviderID::KindTFTUpDown)
            AddOnce(found, range);
        else if (other->GetKind() == IPotProviderID::KindTFTUpDown)
            AddOnce(found, other);
    });
    for (IPotProviderID* range : found)
        (void)range->SetAddrRange(0);
    for (IPotProviderID* range : found) {
        if (IFixEncoders* owner = range->AsFixEncoders())
            owner->FixEncoderLinks();
    }
    found.clear();
    SortPotProviders(FAllocatedPot);
    ForEachOverlap(FAllocatedPot, [&found](IPotProviderID* range, IPotProviderID* other) {
        AddOnce(found, range);
        AddOnce(found, other);
    });
    for (IPotProviderID* range : found) {
        if (IFixEncoders* owner = range->AsFixEncoders())
            owner->FixEncoders();
    }
    for (IPotProviderID* range : found) {
        if (IFixEncoders* owner = range->AsFixEncoders())
            owner->FixEncoderLinks();
    }
}

}  // namespace Qvd_ns
