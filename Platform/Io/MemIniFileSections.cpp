// The index of an INI file's sections by name.

#include "IniNameHash.h"
#include "MemIniFile.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {

using IniDetail::IniKeyPlaces;
using IniDetail::IniNameHash;
using IniDetail::KeyTableFits;
using IniDetail::SameIniName;

const TMemIniFile::TSection* TMemIniFile::FindSection(UStringView section) const
{
    if (FSectionSlots.empty())
        return nullptr;
    const UStringView name = TrimIniView(section);
    const std::uint32_t place = FSectionSlots[SectionSlot(name, IniNameHash(name))].Place;
    return place == 0 ? nullptr : &FSections[place - 1];
}

std::size_t TMemIniFile::ProvideSection(UStringView section)
{
    const UStringView name = TrimIniView(section);
    const std::uint32_t hash = IniNameHash(name);
    SizeSectionIndex(FSections.size() + 1);
    const std::size_t slot = SectionSlot(name, hash);
    if (FSectionSlots[slot].Place != 0)
        return FSectionSlots[slot].Place - 1;
    FSections.push_back({TArenaText(name, &FArena),
                         std::pmr::vector<TBlock>(&FArena),
                         {},
                         std::pmr::vector<TKey>(&FArena),
                         std::pmr::vector<std::uint16_t>(&FArena),
                         std::pmr::vector<std::uint32_t>(&FArena),
                         {}});
    FSectionSlots[slot] = {hash, static_cast<std::uint32_t>(FSections.size())};
    return FSections.size() - 1;
}

std::size_t TMemIniFile::SectionSlot(UStringView name, std::uint32_t hash) const
{
    const std::size_t mask = FSectionSlots.size() - 1;
    std::size_t slot = hash & mask;
    for (; FSectionSlots[slot].Place != 0; slot = (slot + 1) & mask) {
        const TSectionSlot& candidate = FSectionSlots[slot];
        if (candidate.Hash == hash
            && SameIniName(name, UStringView(FSections[candidate.Place - 1].Name)))
            break;
    }
    return slot;
}

void TMemIniFile::SizeSectionIndex(std::size_t sections)
{
    if (sections > IniKeyPlaces)
        throw std::length_error("too many INI sections");
    if (!FSectionSlots.empty() && KeyTableFits(sections, FSectionSlots.size()))
        return;
    std::size_t size = std::max<std::size_t>(16, FSectionSlots.size());
    while (!KeyTableFits(sections, size))
        size *= 2;
    std::vector<TSectionSlot> slots(size, TSectionSlot{0, 0});
    const std::size_t mask = size - 1;
    for (const TSectionSlot& entry : FSectionSlots) {
        if (entry.Place == 0)
            continue;
        std::size_t slot = entry.Hash & mask;
        while (slots[slot].Place != 0)
            slot = (slot + 1) & mask;
        slots[slot] = entry;
    }
    FSectionSlots = std::move(slots);
}

}  // namespace Platform
