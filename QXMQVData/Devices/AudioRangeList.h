#pragma once

#include <QXMQVData/Ids/IndexedList.h>

#include <cstddef>

namespace Qvd_ns {

class IAudioIDProvider;
struct TAudioRangeWords;

/// The ranges of a device's audio-id providers that have a kind, in the order in which they
/// entered; the audio ids of the device search it for their providing range. The providers
/// own themselves: each enters when it gets a kind and leaves before it goes. Each entry keeps
/// where its range's words are, so that a search reads them without asking the range.
class TAudioRangeList
{
public:
    struct TEntry
    {
        IAudioIDProvider* Range = nullptr;
        const TAudioRangeWords* Words = nullptr;
    };

private:
    struct TRangeOf
    {
        const void* operator()(const TEntry& entry) const { return entry.Range; }
    };
    using TRanges = TIndexedList<TEntry, TRangeOf>;

public:
    /// The position of the range; Size() when it is not listed.
    std::size_t Find(const IAudioIDProvider* range) const;
    /// Appends the range unless it is listed already; answers whether it was appended.
    bool Append(IAudioIDProvider* range);
    /// Answers whether the range was listed.
    bool Erase(const IAudioIDProvider* range);

    std::size_t Size() const { return FRanges.Size(); }
    TRanges::const_iterator begin() const { return FRanges.begin(); }
    TRanges::const_iterator end() const { return FRanges.end(); }

private:
    TRanges FRanges;
};

}  // namespace Qvd_ns
