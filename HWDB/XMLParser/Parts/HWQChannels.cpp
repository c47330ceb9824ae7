#include "HWQChannels.h"

#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Core/ObjectsList.h>

#include <algorithm>

namespace Hwinfo_ns {

namespace {

template <class T>
bool Holds(const std::optional<std::vector<T>>& list, std::uint32_t value)
{
    return list && std::find(list->begin(), list->end(), static_cast<T>(value)) != list->end();
}

/// Refused when in the refused list, or when an accepted list is set and lacks it.
template <class T>
bool Refuses(const std::optional<std::vector<T>>& refused,
             const std::optional<std::vector<T>>& accepted,
             std::uint32_t value)
{
    return Holds(refused, value) || (accepted && !Holds(accepted, value));
}

bool TakesSignal(const THWQChannels& query, THWSignal& signal)
{
    const bool flagSet = (FixedUInt(signal, u"IOFlag") & 0xFF) != 0;
    const std::uint32_t direction = flagSet ? THWQChannels::qcdFlagSet : THWQChannels::qcdFlagClear;
    if ((query.RefusedDirections & direction) != 0)
        return false;
    if (query.Direction != 0 && (query.Direction & direction) == 0)
        return false;
    const std::uint32_t type = FixedUInt(signal, u"Type") & 0xFF;
    return !Refuses(query.RefusedSignalTypes, query.AcceptedSignalTypes, type);
}

/// The values one listing has taken so far, for the "only once" flags.
struct TTakenValues
{
    std::set<std::uint32_t> Assocs;
    std::set<std::uint32_t> IOTypes;
};

bool TakesChannel(const THWQChannels& query, THWChannel& channel, TTakenValues& taken)
{
    const bool uniqueAssoc = (query.Flags & THWQChannels::qcfUniqueAssoc) != 0;
    const bool uniqueIOType = (query.Flags & THWQChannels::qcfUniqueIOType) != 0;
    const std::uint32_t assoc = FixedUInt(channel, u"Assoc") & 0xFFFF;
    const std::uint32_t ioType = FixedUInt(channel, u"IOType") & 0xFF;
    if (query.HasAssocFilter()
        && (Refuses(query.RefusedAssocs, query.AcceptedAssocs, assoc)
            || (uniqueAssoc && taken.Assocs.count(assoc) != 0)))
        return false;
    if (query.HasIOTypeFilter()
        && (Refuses(query.RefusedIOTypes, query.AcceptedIOTypes, ioType)
            || (uniqueIOType && taken.IOTypes.count(ioType) != 0)))
        return false;
    // Only a channel that is listed takes its number: one refused by its IO type must not
    // keep a later channel of the same association out.
    if (uniqueAssoc)
        taken.Assocs.insert(assoc);
    if (uniqueIOType)
        taken.IOTypes.insert(ioType);
    return true;
}

}  // namespace

void THWQChannels::SetIOTypes(std::span<const TIOType> types)
{
    AcceptedIOTypes.reset();
    if (!types.empty())
        AcceptedIOTypes.emplace(types.begin(), types.end());
}

void THWQChannels::SetAudioTypes(std::span<const TAudioType> types)
{
    AcceptedSignalTypes.reset();
    if (!types.empty())
        AcceptedSignalTypes.emplace(types.begin(), types.end());
}

void THWQChannels::SetDirection(std::int32_t value)
{
    if (value < 0)
        Direction = qcdFlagSet;
    else if ((static_cast<std::uint32_t>(value) & qcdFlagClear) != 0)
        Direction = qcdFlagClear;
    else
        Direction = 0;
}

bool THWQChannels::HasAssocFilter() const
{
    return (Flags & qcfUniqueAssoc) != 0 || RefusedAssocs || AcceptedAssocs;
}

bool THWQChannels::HasIOTypeFilter() const
{
    return (Flags & qcfUniqueIOType) != 0 || RefusedIOTypes || AcceptedIOTypes;
}

bool THWQChannels::HasSignalFilter() const
{
    return (Direction & (qcdFlagSet | qcdFlagClear)) != 0
           || (RefusedDirections & (qcdFlagSet | qcdFlagClear)) != 0 || RefusedSignalTypes
           || AcceptedSignalTypes;
}

std::uint32_t ListQueriedChannels(std::span<THWSignal* const> signals,
                                  const THWQChannels* query,
                                  Bo_ns::TObjectsList& list)
{
    TTakenValues taken;
    std::uint32_t count = 0;
    for (THWSignal* signal : signals) {
        if (!signal)
            continue;
        if (query && query->HasSignalFilter() && !TakesSignal(*query, *signal))
            continue;
        THWDBObjectVector& channels = signal->GetChannels();
        for (std::uint32_t i = 0; i < channels.Size(); ++i) {
            auto* channel = dynamic_cast<THWChannel*>(channels.GetByIndex(i));
            if (!channel || (query && !TakesChannel(*query, *channel, taken)))
                continue;
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(channel),
                                        static_cast<std::int32_t>(channel->GetID()),
                                        channel->GetName(), 0));
            ++count;
        }
    }
    return count;
}

}  // namespace Hwinfo_ns
