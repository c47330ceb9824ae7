/*
 * Keeps name keys and their 32-bit hashes in one list, FKeys, with two indexes over it. FByKey is
 * probed linearly by a key's 64-bit fingerprint, and FByHash by the hash itself. Both hold a place
 * in FKeys plus one, so entries can be appended without disturbing either index.
 */
#include "StringHashes.h"

#include <QXMData/Containers/FibonacciSlot.h>

#include <functional>
#include <string_view>
#include <utility>

namespace Hwinfo_ns {

std::uint64_t THWStringHashes::Fingerprint(Platform::UStringView key)
{
    return static_cast<std::uint64_t>(std::hash<std::u16string_view>{}(key));
}

std::size_t THWStringHashes::KeySlotOf(Platform::UStringView key, std::uint64_t fingerprint) const
{
    // The table size is a power of two, 64 doubled as needed, so the mask wraps the probe. The
    // loop ends because Assign keeps at least half of the slots empty.
    const std::size_t mask = FByKey.size() - 1;
    for (std::size_t slot = Bo_ns::FibonacciSlot(fingerprint, Bo_ns::FibonacciShift(FByKey.size()));
         ; slot = (slot + 1) & mask) {
        const TKeySlot& entry = FByKey[slot];
        if (entry.place == 0)
            return slot;
        // The fingerprint is compared first, which spares most text comparisons; the text still
        // decides, since two keys may share a fingerprint.
        if (entry.fingerprint == fingerprint && FKeys[entry.place - 1].text == key)
            return slot;
    }
}

void THWStringHashes::GrowKeySlots()
{
    std::vector<TKeySlot> old(FByKey.empty() ? 64 : FByKey.size() * 2);
    std::swap(old, FByKey);
    const std::size_t mask = FByKey.size() - 1;
    const int shift = Bo_ns::FibonacciShift(FByKey.size());
    for (const TKeySlot& entry : old) {
        if (entry.place == 0)
            continue;
        std::size_t slot = Bo_ns::FibonacciSlot(entry.fingerprint, shift);
        while (FByKey[slot].place != 0)
            slot = (slot + 1) & mask;
        FByKey[slot] = entry;
    }
}

const std::uint32_t* THWStringHashes::FindHash(Platform::UStringView key) const
{
    if (FByKey.empty())
        return nullptr;
    const TKeySlot& slot = FByKey[KeySlotOf(key, Fingerprint(key))];
    return slot.place == 0 ? nullptr : &FKeys[slot.place - 1].hash;
}

const Platform::UString* THWStringHashes::FindKey(std::uint32_t hash) const
{
    const THashSlot* slot = FByHash.Find(std::uint64_t{hash} + 1);
    return slot ? &FKeys[slot->place - 1].text : nullptr;
}

void THWStringHashes::Assign(Platform::UString key, std::uint32_t hash)
{
    // Grows before the slot is looked up, as growing moves the slots. With 64 slots, 32 keys fit;
    // the 33rd gives 66 > 64 and doubles the table.
    if ((FKeys.size() + 1) * 2 > FByKey.size())
        GrowKeySlots();
    const std::uint64_t fingerprint = Fingerprint(key);
    TKeySlot& slot = FByKey[KeySlotOf(key, fingerprint)];
    if (slot.place == 0) {
        FKeys.push_back({std::move(key), hash});
        slot = {fingerprint, static_cast<std::uint32_t>(FKeys.size())};
    } else {
        FKeys[slot.place - 1].hash = hash;
    }
    FByHash.Emplace(std::uint64_t{hash} + 1).first->place = slot.place;
}

}  // namespace Hwinfo_ns
