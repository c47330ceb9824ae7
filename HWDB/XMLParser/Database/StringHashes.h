#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Containers/FlatSlotTable.h>

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {

/// The database's string hashes both ways: the hash of a name key, and the name key of a
/// hash. A key is held once, in the order it came; entries are never taken out.
///
/// Looked up once per define and string of every data set read: both indexes are flat
/// open-addressing tables, so a look-up touches one slot and the key's text, not a chain of
/// nodes spread over the heap.
class THWStringHashes
{
public:
    THWStringHashes() = default;
    THWStringHashes(const THWStringHashes&) = delete;
    THWStringHashes& operator=(const THWStringHashes&) = delete;

    /// The hash entered for the key, or null.
    const std::uint32_t* FindHash(Platform::UStringView key) const;
    /// The key entered for the hash, or null.
    const Platform::UString* FindKey(std::uint32_t hash) const;
    /// Gives the key the hash (replacing the one it had) and the hash the key (replacing the
    /// one it named).
    void Assign(Platform::UString key, std::uint32_t hash);

private:
    struct TKey
    {
        Platform::UString text;
        std::uint32_t hash;
    };
    // A key's slot: its text's 64-bit hash and its place in FKeys plus one (0: empty).
    struct TKeySlot
    {
        std::uint64_t fingerprint;
        std::uint32_t place;
    };
    // A hash's slot: the hash plus one as the table's key (0 would mark an empty slot), and
    // the place of its key.
    struct THashSlot
    {
        std::uint64_t key;
        std::uint32_t place;
    };

    static std::uint64_t Fingerprint(Platform::UStringView key);
    /// The slot of the key in FByKey, or the empty slot where it would go.
    std::size_t KeySlotOf(Platform::UStringView key, std::uint64_t fingerprint) const;
    void GrowKeySlots();

    std::vector<TKey> FKeys;
    std::vector<TKeySlot> FByKey;
    Bo_ns::TFlatSlotTable<THashSlot> FByHash;
};

}  // namespace Hwinfo_ns
