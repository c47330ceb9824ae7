#pragma once

#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace Qvd_ns {

/// Distinct entries, each keyed by a pointer that TKeyOf reads out of it, in the order in which
/// they entered. A device holds tens of thousands of ranges that enter and leave one by one, so
/// finding and dropping one must not walk the list: an index gives each entry's place, a
/// dropped entry leaves a hole (a value-initialised entry, whose key is null) that walks skip,
/// and the holes are closed once they make up half the list.
template <class TEntry, class TKeyOf>
class TIndexedList
{
public:
    using TItems = std::vector<TEntry>;

    /// Walks the entries, skipping holes.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const TEntry*;
        using reference = const TEntry&;

        const_iterator() = default;
        const_iterator(typename TItems::const_iterator at, typename TItems::const_iterator end)
            : FAt(at)
            , FEnd(end)
        {
            SkipHoles();
        }

        reference operator*() const { return *FAt; }
        pointer operator->() const { return &*FAt; }
        const_iterator& operator++()
        {
            ++FAt;
            SkipHoles();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.FAt == b.FAt;
        }

    private:
        void SkipHoles()
        {
            while (FAt != FEnd && TKeyOf{}(*FAt) == nullptr)
                ++FAt;
        }

        typename TItems::const_iterator FAt;
        typename TItems::const_iterator FEnd;
    };

    std::size_t Size() const { return FItems.size() - FHoles; }
    bool Contains(const void* key) const { return FIndex.contains(key); }

    /// The place of the entry with the key among the entries; Size() when there is none.
    std::size_t PositionOf(const void* key) const
    {
        const auto found = FIndex.find(key);
        if (found == FIndex.end())
            return Size();
        if (FHoles == 0)
            return found->second;
        std::size_t position = 0;
        for (std::size_t index = 0; index < found->second; ++index) {
            if (TKeyOf{}(FItems[index]) != nullptr)
                ++position;
        }
        return position;
    }

    /// Appends the entry unless its key is null or listed already; answers whether it was
    /// appended.
    bool Append(const TEntry& entry)
    {
        const void* key = TKeyOf{}(entry);
        if (!key || !FIndex.emplace(key, FItems.size()).second)
            return false;
        FItems.push_back(entry);
        return true;
    }

    /// Answers whether an entry had the key.
    bool Erase(const void* key)
    {
        const auto found = FIndex.find(key);
        if (found == FIndex.end())
            return false;
        FItems[found->second] = TEntry{};
        FIndex.erase(found);
        ++FHoles;
        if (FHoles * 2 > FItems.size())
            Compact();
        return true;
    }

    /// The entries without holes, in their order. A caller that reorders them calls Reindex.
    TItems& Items()
    {
        Compact();
        return FItems;
    }

    /// Learns the places anew after the entries of Items() were reordered.
    void Reindex()
    {
        FIndex.clear();
        FIndex.reserve(FItems.size());
        for (std::size_t index = 0; index < FItems.size(); ++index)
            FIndex.emplace(TKeyOf{}(FItems[index]), index);
    }

    const_iterator begin() const { return const_iterator(FItems.begin(), FItems.end()); }
    const_iterator end() const { return const_iterator(FItems.end(), FItems.end()); }

private:
    void Compact()
    {
        if (FHoles == 0)
            return;
        std::erase_if(FItems, [](const TEntry& entry) { return TKeyOf{}(entry) == nullptr; });
        FHoles = 0;
        Reindex();
    }

    TItems FItems;
    std::unordered_map<const void*, std::size_t> FIndex;
    std::size_t FHoles = 0;
};

}  // namespace Qvd_ns
