#include "AudioRangeList.h"

#include <algorithm>

namespace Qvd_ns {

std::size_t TAudioRangeList::Find(const IAudioIDProvider* range) const
{
    return static_cast<std::size_t>(std::find(FRanges.begin(), FRanges.end(), range)
                                    - FRanges.begin());
}

bool TAudioRangeList::Append(IAudioIDProvider* range)
{
    if (!range || Find(range) != Size())
        return false;
    FRanges.push_back(range);
    return true;
}

bool TAudioRangeList::Erase(const IAudioIDProvider* range)
{
    const auto found = std::find(FRanges.begin(), FRanges.end(), range);
    if (found == FRanges.end())
        return false;
    FRanges.erase(found);
    return true;
}

}  // namespace Qvd_ns
