/*
 * Lists a device's audio-id ranges in order of entry without owning them, storing beside each
 * range the address of its words.
 */
#include "AudioRangeList.h"

#include <QXMQVData/Ids/AudioIDProvider.h>

namespace Qvd_ns {

std::size_t TAudioRangeList::Find(const IAudioIDProvider* range) const
{
    return FRanges.PositionOf(range);
}

bool TAudioRangeList::Append(IAudioIDProvider* range)
{
    return range && FRanges.Append({range, &range->GetWords()});
}

bool TAudioRangeList::Erase(const IAudioIDProvider* range)
{
    return FRanges.Erase(range);
}

}  // namespace Qvd_ns
