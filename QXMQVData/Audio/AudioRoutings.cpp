// The audio system's output routings and stream configurations by id, and the channels behind
// its routings.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Mixers/Selector.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The device's channel listing of its output audio channels.
constexpr std::uint32_t OutputChannelsFilter = 0x80000001;
/// The object kinds of the selector and switch-insert signals.
constexpr std::uint32_t SelectorSignalKind = 16;
constexpr std::uint32_t SwitchInsertSignalKind = 18;
/// The number of signals of a channel, by the format of its first range.
constexpr std::uint32_t SignalsOfFormat[] = {1, 2, 6, 0};

// Two null pointers do not count as the same object. Callers pass the result of a dynamic_cast to
// void, which is the address of the complete object, so pointers to different interfaces of one
// object compare equal.
bool SameObject(const void* a, const void* b)
{
    return a && a == b;
}

// The mask keeps the format within the four table entries. Format 1 gives 2 signals, while format
// 3 gives 0, so a search over the channel's signals tries none.
std::uint32_t SignalCountOf(IQVChannel& channel)
{
    const TAudioID* first = channel.GetFirstAudioID();
    return first ? SignalsOfFormat[first->GetFormat() & 3] : 0;
}

// A null unit means no restriction. Otherwise a channel without a unit of its own is rejected.
bool IsOnUnit(IQVChannel& channel, const IIOUnit* unit)
{
    if (!unit)
        return true;
    IQVObject* object = channel.AsQVO();
    IIOUnit* own = object ? object->GetIOUnit() : nullptr;
    return own && SameObject(dynamic_cast<const void*>(own), dynamic_cast<const void*>(unit));
}

}  // namespace

IOutputFct* TAudio::GetOutputFct(std::uint32_t id)
{
    return dynamic_cast<IOutputFct*>(FOutputFcts.GetByID(id));
}

ISelector* TAudio::GetSelector(std::uint32_t id)
{
    return dynamic_cast<ISelector*>(FSelectors.GetByID(id));
}

// OwnEntryID names a single routing held outside the vector, made on first request and kept by the
// audio system. Walks over FOutputRoutings therefore do not meet it, and callers must not delete
// it.
IOutputRouting* TAudio::GetOutputRouting(std::uint32_t id)
{
    if (id != OwnEntryID)
        return dynamic_cast<IOutputRouting*>(FOutputRoutings.GetByID(id));
    if (!FOwnOutputRouting) {
        FOwnOutputRouting = std::make_unique<TOutputRouting>(this);
        (void)FOwnOutputRouting->SetID(OwnEntryID, 0);
    }
    return dynamic_cast<IOutputRouting*>(FOwnOutputRouting.get());
}

IAES67StreamConfig* TAudio::GetAES67StreamConfig(std::uint32_t id)
{
    if (id != OwnEntryID)
        return dynamic_cast<IAES67StreamConfig*>(FAES67StreamConfigs.GetByID(id));
    if (!FOwnAES67StreamConfig)
        FOwnAES67StreamConfig = std::make_unique<TAES67StreamConfig>(this, OwnEntryID);
    return dynamic_cast<IAES67StreamConfig*>(FOwnAES67StreamConfig.get());
}

// Works in three steps: resolve the unit, confirm that the routing is in the vector, then compare
// its id with the signal addresses of the listed output channels. Devices other than KindFamily
// answer null.
IQVChannel* TAudio::FindOutputRoutingChannel(IOutputRouting* routing, const TUnitItemIdent& unit)
{
    IBaseDevice* device = GetDevice();
    if (!routing || !device || device->DeviceKind() != IBaseDevice::KindFamily)
        return nullptr;
    const IIOUnit* onUnit = nullptr;
    // A zero word leaves the search open to all units, whereas a nonzero word naming a unit the
    // device does not have ends it.
    if (unit.Word() != 0) {
        onUnit = device->GetIOUnit(unit.Unit);
        if (!onUnit)
            return nullptr;
    }
    // The id is taken from the vector's element, found by identity, because the routing interface
    // is a different pointer type. A routing outside the vector, such as the one for OwnEntryID,
    // gives null.
    IBlockObject* entry = nullptr;
    for (std::uint32_t index = 0; index < FOutputRoutings.Size() && !entry; ++index) {
        IBlockObject* element = FOutputRoutings.GetByIndex(index);
        if (SameObject(dynamic_cast<const void*>(element), dynamic_cast<const void*>(routing)))
            entry = element;
    }
    if (!entry)
        return nullptr;
    // The routing's id is the address of the output signal it serves.
    const std::uint32_t address = entry->GetID();
    TObjectsList channels;
    (void)device->ListPortSignals(unit, OutputChannelsFilter, &channels, false);
    for (const TListObject& listed : channels) {
        auto* channel = dynamic_cast<IQVChannel*>(listed.GetObject<IQXMClass>());
        if (!channel || !IsOnUnit(*channel, onUnit))
            continue;
        // Each signal is tried, not just the first, so a routing can match any part of a channel.
        // A two-signal channel whose first address is 32 matches routing ids 32 and 33.
        for (std::uint32_t signal = 0; signal < SignalCountOf(*channel); ++signal) {
            const std::uint32_t value =
                GetChannelAudioID(channel, static_cast<std::uint8_t>(signal));
            if ((value & TAudioID::AddressMask) == address)
                return channel;
        }
    }
    return nullptr;
}

// The walk runs backwards, so the last routing with a channel on the unit wins. Counting from the
// size down to 1 and reading at index - 1 keeps the unsigned index from wrapping, also when the
// vector is empty.
IQVChannel* TAudio::FindRoutedChannel(const TUnitItemIdent& unit)
{
    for (std::uint32_t index = FOutputRoutings.Size(); index > 0; --index) {
        auto* routing = dynamic_cast<IOutputRouting*>(FOutputRoutings.GetByIndex(index - 1));
        if (IQVChannel* channel = routing ? FindOutputRoutingChannel(routing, unit) : nullptr)
            return channel;
    }
    return nullptr;
}

std::uint32_t TAudio::GetSelectorFedRoutingCount()
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FOutputRoutings.Size(); ++index) {
        auto* routing = dynamic_cast<IQVObject*>(FOutputRoutings.GetByIndex(index));
        // A routing without a readable "Source" gets kind 0 and is not counted.
        const std::uint32_t kind = routing ? AudioLookups::AudioKindOf(*routing, u"Source") : 0;
        if (kind == SelectorSignalKind || kind == SwitchInsertSignalKind)
            ++count;
    }
    return count;
}

// The index is combined by OR, which equals adding only while the bits it uses are clear in the
// first id: 0x40 with index 1 gives 0x41. A null channel, or one without a first id, gives 0.
std::uint32_t TAudio::GetChannelAudioID(IQVChannel* channel, std::uint8_t index)
{
    const TAudioID* first = channel ? channel->GetFirstAudioID() : nullptr;
    return first ? first->GetValue() | index : 0;
}

}  // namespace Qvd_ns
