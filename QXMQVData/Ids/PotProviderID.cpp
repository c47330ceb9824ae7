#include "PotProviderID.h"

#include "FreeRangeSearch.h"

#include <QXMQVData/Objects/QVClassIDs.h>

#include <algorithm>

namespace Qvd_ns {

TQXMPotProviderIDDef::TQXMPotProviderIDDef(std::uint32_t deviceLevel, std::uint32_t kind)
    : TBaseQXMDataTypeDef(&ClassID_TPotProviderID, PropertyType)
    , FDeviceLevel(deviceLevel)
    , FKind(kind)
{}

namespace {

constexpr std::uint32_t LastPotProviderKind = 25;

// Balances and module pots before the channel's own, the software pots last.
constexpr std::array<std::uint8_t, LastPotProviderKind + 1> PotProviderRanks = {
    0, 10, 11, 12, 13, 14, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 16, 17, 18, 19, 20, 21};

}  // namespace

TPotProviderKinds MakePotProviderKinds(std::initializer_list<std::uint32_t> kinds)
{
    TPotProviderKinds set{};
    for (const std::uint32_t kind : kinds) {
        if (kind <= LastPotProviderKind)
            set[kind / 8] = static_cast<std::uint8_t>(set[kind / 8] | (1u << (kind % 8)));
    }
    return set;
}

bool IsPotProviderKindIn(const TPotProviderKinds& kinds, std::uint32_t kind)
{
    return kind <= LastPotProviderKind && (kinds[kind / 8] & (1u << (kind % 8))) != 0;
}

std::uint32_t PotProviderKindRank(std::uint32_t kind)
{
    return kind <= LastPotProviderKind ? PotProviderRanks[kind] : 0;
}

bool FindFreePotRange(std::uint16_t& start,
                      std::uint16_t count,
                      std::uint32_t capacity,
                      const TPotProviderIDs& allocated,
                      const TReservedAddresses* reserved)
{
    return FindFreeRangeIn(start, count, capacity, allocated, reserved,
                           [](const IPotProviderID& range, std::uint32_t& first) {
                               first = range.GetAddrRef();
                               return true;
                           });
}

// Taken literally, "equal addresses and a without the flag" would put each of two unflagged
// ranges before the other, which no sort survives; only a flagged range yields its place.
bool ComparePotProviders(const IPotProviderID* a, const IPotProviderID* b)
{
    const std::uint16_t left = a->GetEncoderAddr();
    const std::uint16_t right = b->GetEncoderAddr();
    if (left != right)
        return left < right;
    return !a->IsRegistering() && b->IsRegistering();
}

void SortPotProviders(TPotProviderIDs& list)
{
    std::stable_sort(list.begin(), list.end(), ComparePotProviders);
}

TPotProviderIDs::iterator FindOverlappingPotProvider(const IPotProviderID& range,
                                                     TPotProviderIDs::iterator first,
                                                     TPotProviderIDs::iterator last)
{
    const std::uint32_t address = range.GetEncoderAddr();
    return std::find_if(first, last, [address](IPotProviderID* other) {
        const std::uint32_t begin = other->GetAddrRef();
        return begin <= address && address < begin + other->GetCount();
    });
}

}  // namespace Qvd_ns
