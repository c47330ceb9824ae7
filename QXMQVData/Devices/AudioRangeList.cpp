#include "AudioRangeList.h"

#include <QXMQVData/Ids/AudioIDProvider.h>

#include <algorithm>

namespace Qvd_ns {

namespace {

auto EntryOf(const IAudioIDProvider* range)
{
    return [range](const TAudioRangeList::TEntry& entry) { return entry.Range == range; };
}

}  // namespace

std::size_t TAudioRangeList::Find(const IAudioIDProvider* range) const
{
    return static_cast<std::size_t>(std::find_if(FRanges.begin(), FRanges.end(), EntryOf(range))
                                    - FRanges.begin());
}

bool TAudioRangeList::Append(IAudioIDProvider* range)
{
    if (!range || Find(range) != Size())
        return false;
    FRanges.push_back({range, &range->GetWords()});
    return true;
}

bool TAudioRangeList::Erase(const IAudioIDProvider* range)
{
    const auto found = std::find_if(FRanges.begin(), FRanges.end(), EntryOf(range));
    if (found == FRanges.end())
        return false;
    FRanges.erase(found);
    return true;
}

}  // namespace Qvd_ns
