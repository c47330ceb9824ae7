// A unit's audio channels as its part's signals give them: made, renumbered, kept or set up
// anew after a type or mode change, an exchange or a database update, and a pair split into
// two mono channels or two mono channels joined into a pair.

#include "IOChannel.h"
#include "IOUnit.h"
#include "PartOptionLists.h"

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;
using Hwinfo_ns::IHWSignal;

namespace {

constexpr std::uint32_t UnitSignalDirections = 0xC0000000;
constexpr std::uint32_t ChannelsTraceFlags = 0x2005;
constexpr std::uint32_t MonoFormat = 0;
constexpr std::uint32_t StereoFormat = 1;
constexpr std::uint32_t NoChannelFormat = 3;
constexpr std::array<std::uint32_t, 4> UnitChannelWidths = {1, 2, 6, 0};

std::uint32_t UnitHWValue(IHWInfo* info, const char16_t* name)
{
    return info ? info->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false) : 0;
}

std::uint32_t WidthOfChannelFormat(std::uint32_t format)
{
    return UnitChannelWidths[format & 3];
}

IAudioIDProvider* FirstRangeOf(TIOChannel& channel)
{
    return channel.GetProviderCount() > 0 ? channel.GetProvider(0) : nullptr;
}

// A copy of the range's id of the signal at the index: the range keeps only one.
std::optional<TAudioID> CopyOfRangeID(IAudioIDProvider* range, std::uint32_t index)
{
    const TAudioID* id = range ? range->GetAudioID(index) : nullptr;
    return id ? std::optional<TAudioID>(*id) : std::nullopt;
}

// Only the named values of the hardware channel.
void CopyNamedChannelValues(TIOChannel& channel,
                            IHWInfo* hwChannel,
                            const std::vector<Platform::UString>& names)
{
    if (!hwChannel)
        return;
    TQXMPropertyManager* source = hwChannel->AsPropertyManager();
    for (const Platform::UString& name : names) {
        TQXMPropertyData value;
        if (source->GetPropertyValue(name, value))
            (void)channel.SetPropertyValue(name, value);
    }
}

// What of a part's signals the unit's channels are made of: a change to it asks for the
// channels anew.
std::uint32_t ChecksumOfSignals(const TObjectsList& signalList)
{
    Platform::UString text;
    for (const TListObject& entry : signalList) {
        IHWInfo* signal = entry.GetObject<IHWInfo>();
        if (!signal)
            continue;
        text += Platform::Format(u"Sig%u(%cT%u_R%u)_", static_cast<std::uint32_t>(entry.GetID()),
                                 UnitHWValue(signal, u"IOFlag") != 0 ? u'O' : u'I',
                                 UnitHWValue(signal, u"Type"), UnitHWValue(signal, u"Range"));
    }
    return Platform::Crc32Utf16Le(text);
}

// One existing channel of a signal while its channels are numbered anew: where its routings
// wait, and whether a hardware channel has taken it.
struct TParkedChannel
{
    TIOChannel* Channel = nullptr;
    std::uint32_t Parked = 0;
    bool Taken = false;
};

}  // namespace

std::uint32_t TIOUnit::GetSignalChecksum()
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return Platform::Crc32Utf16Le(u"");
    TObjectsList signalList;
    (void)database->ListSignals(part, FModeBits, signalList, UnitSignalDirections);
    return ChecksumOfSignals(signalList);
}

bool TIOUnit::DeinitAudio(const TPreviousState& /*previous*/)
{
    RecordUndo(&FChannels, u"Deinit Audio");
    // What the channels keep in the audio system and the device links goes with them.
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        if (auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index))) {
            channel->DeleteSubChannelObjects();
            channel->UnregisterChannel();
        }
    }
    FChannels.Clear();
    RecordUndo(&GetProviderList(), u"Deinit Audio");
    GetProviderList().Clear();
    FChannelsChanged = 1;
    return true;
}

IAudioIDProvider*
TIOUnit::InitAudioProviderID(TAudioIDCreationInfo& range, std::uint32_t index, std::uint32_t& base)
{
    TAudioIDProviders& providers = GetProviderList();
    RecordUndo(&providers, u"Init Audio Provider ID");
    IAudioIDProvider* provider = nullptr;
    for (std::uint32_t position = 0; position < providers.Size() && !provider; ++position) {
        IAudioIDProvider* candidate = providers.GetProvider(position);
        if (candidate && candidate->AsBlockObject()->GetID() == index)
            provider = candidate;
    }
    if (provider) {
        // The range stays where it is: its channels' ids are made of its first address.
        (void)range.SetFirstAddress(provider->GetFirstAddress());
        (void)range.SetRelativeAddress(provider->GetRelativeAddress(), true);
    } else {
        auto created = std::make_unique<TAudioIDProvider>(&providers, nullptr, index);
        provider = created.get();
        (void)providers.InsertElem(END, created.release(), false);
        (void)provider->SetDevice(GetDevice(), false);
    }
    provider->SetUpdating(IAudioIDProvider::UpdateRewriting);
    provider->Reassign(range, index);
    provider->SetUpdating(0);
    base = provider->GetFirstAddress();
    return provider;
}

void TIOUnit::InitAudio(IHWPartInfo* part, const TPreviousState& previous)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !part)
        return;
    RecordUndo(&FChannels, u"Init Audio");
    TObjectsList signalList;
    (void)database->ListSignals(part, FModeBits, signalList, UnitSignalDirections);
    std::set<std::uint32_t> signalIDs;
    for (const TListObject& entry : signalList)
        signalIDs.insert(static_cast<std::uint32_t>(entry.GetID()));

    // Channels the part has no definition of go with what they keep in the audio system.
    for (std::uint32_t index = FChannels.Size(); index-- > 0;) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        IAudioIDProvider* first = channel ? FirstRangeOf(*channel) : nullptr;
        IHWSignal* signal = channel ? channel->GetSignalInfo() : nullptr;
        IHWInfo* signalInfo = signal ? signal->AsHWInfo() : nullptr;
        const bool accepted = signalInfo && first
                              && UnitHWValue(signalInfo, u"Type") == first->GetKind()
                              && (UnitHWValue(signalInfo, u"IOFlag") != 0) == first->IsOutput();
        // The definitions a channel remembers may be those of the part before: a channel
        // whose signal the part no longer lists would be left in no range of the unit.
        IAudioIDProvider* unitRange = first ? channel->GetUnitProviderOf(*first) : nullptr;
        const bool listed = unitRange && signalIDs.count(unitRange->AsBlockObject()->GetID()) != 0;
        if (channel && accepted && listed && channel->GetChannelInfo(false))
            continue;
        if (channel) {
            channel->DeleteSubChannelObjects();
            channel->UnregisterChannel();
        }
        FChannels.Delete(index);
    }
    // Ranges of signals the part no longer has.
    TAudioIDProviders& providers = GetProviderList();
    for (std::uint32_t index = providers.Size(); index-- > 0;) {
        IAudioIDProvider* provider = providers.GetProvider(index);
        if (provider && signalIDs.count(provider->AsBlockObject()->GetID()) != 0)
            continue;
        RecordUndo(&providers, u"Init Audio");
        if (provider) {
            (void)provider->RemoveFromUsers();
            provider->Release();
        }
        providers.Delete(index);
    }
    for (const TListObject& entry : signalList) {
        auto* signal = dynamic_cast<IHWSignal*>(entry.GetObject<IHWInfo>());
        InitSignalChannels(signal, static_cast<std::uint32_t>(entry.GetID()), previous);
    }
    FChannels.Sort(1);
    FChannelsChanged = 1;
    FSignalChecksum = ChecksumOfSignals(signalList);
}

void TIOUnit::InitSignalChannels(IHWSignal* signal,
                                 std::uint32_t signalID,
                                 const TPreviousState& previous)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    IHWInfo* signalInfo = signal ? signal->AsHWInfo() : nullptr;
    Hwinfo_ns::THWDBObjectVector* hwChannels = nullptr;
    if (signalInfo && database)
        (void)database->GetChannelVector(signal, hwChannels);
    if (!database || !part || !hwChannels)
        return;
    const bool defaultLabels = GetPartConst(u"resource.NoDefaultLabels") == ConstNotDefined;
    const std::set<std::uint32_t> reinitList =
        PartOptionNumbers(*database, part, FModeBits,
                          Platform::Format(u"EXCHANGE_%04d_REINIT_AUDIO",
                                           static_cast<std::int32_t>(previous.TypeID)));
    const std::vector<Platform::UString> modeChangeProps =
        PartOptionNames(*database, part, FModeBits, u"MODECHANGE_INIT_AUDIO_PROPS");

    const std::uint32_t kind = UnitHWValue(signalInfo, u"Type");
    const bool output = UnitHWValue(signalInfo, u"IOFlag") != 0;
    // A pair at the signal's last offset reaches one address past the signal's range: the
    // unit's range covers it, so that its right signal is no signal of the next unit.
    std::uint32_t extent = UnitHWValue(signalInfo, u"Range");
    for (std::uint32_t position = 0; position < hwChannels->Size(); ++position) {
        auto* hwChannel = dynamic_cast<IHWInfo*>(hwChannels->GetByIndex(position));
        if (hwChannel)
            extent =
                std::max(extent, UnitHWValue(hwChannel, u"Offset")
                                     + WidthOfChannelFormat(UnitHWValue(hwChannel, u"Format")));
    }
    TAudioIDCreationInfo range(kind, NoChannelFormat, extent, output);
    std::uint32_t base = 0;
    IAudioIDProvider* provider = InitAudioProviderID(range, signalID, base);
    if (!provider)
        return;
    const IAudioIDProvider* allocator = provider->GetAllocator();
    const std::uint32_t allocatorFirst = allocator ? allocator->GetFirstAddress() : 0;
    const std::uint32_t direction = output ? OutputChannelBit : 0;
    IBaseDevice* device = GetDevice();

    // The signal's channels leave their ids and addresses for the time of the numbering, so
    // that no two channels or routings share one while it runs.
    std::unordered_map<std::uint32_t, TParkedChannel> parked;
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        IAudioIDProvider* first = channel ? FirstRangeOf(*channel) : nullptr;
        if (!first || first->IsOutput() != output || channel->GetUnitProviderOf(*first) != provider
            || channel->GetID() >= RenumberingOffset)
            continue;
        const std::uint32_t former = channel->GetID();
        const std::uint32_t address = first->GetFirstAddress();
        (void)channel->SetID(former + RenumberingOffset, 0);
        channel->MoveOutputRoutings(address, address + RenumberingOffset);
        parked[former] = TParkedChannel{channel, address + RenumberingOffset, false};
    }

    // Where a channel's range is set: a range that keeps its place and shape is left alone,
    // so that the users of the project's ids are walked only for a range that moves.
    const auto setRange = [&](TIOChannel& channel, std::uint32_t format, std::uint32_t count,
                              std::uint32_t address, bool moveUsers) {
        const TAudioIDCreationInfo info(kind, format, count, output, address,
                                        address - allocatorFirst, true);
        IAudioIDProvider* own = FirstRangeOf(channel);
        if (own && own->GetKind() == kind && own->GetFormat() == format && own->GetCount() == count
            && own->GetFirstAddress() == address && own->IsOutput() == output)
            return;
        if (moveUsers && own)
            channel.GetProviderList().UpdateMoving(std::span(&info, 1), device);
        else
            channel.GetProviderList().Update(std::span(&info, 1), device);
    };

    // The definition of each offset, for the kept halves of a former pair.
    std::unordered_map<std::uint32_t, Hwinfo_ns::IHWChannel*> definitionAt;
    for (std::uint32_t position = 0; position < hwChannels->Size(); ++position) {
        auto* definition = dynamic_cast<Hwinfo_ns::IHWChannel*>(hwChannels->GetByIndex(position));
        if (definition)
            (void)definitionAt.emplace(UnitHWValue(definition->AsHWInfo(), u"Offset"), definition);
    }

    std::int64_t last = -1;
    for (std::uint32_t position = 0; position < hwChannels->Size(); ++position) {
        auto* hwChannel = dynamic_cast<IHWInfo*>(hwChannels->GetByIndex(position));
        if (!hwChannel)
            continue;
        const std::uint32_t offset = UnitHWValue(hwChannel, u"Offset");
        // The right half of a pair, or a channel a kept channel covers: none of its own.
        if (static_cast<std::int64_t>(offset) <= last)
            continue;
        const std::uint32_t format = UnitHWValue(hwChannel, u"Format") & 3;
        const std::uint32_t address = base + offset;
        const std::uint32_t channelID = address | direction;
        const auto found = parked.find(channelID);
        TParkedChannel* existing =
            found != parked.end() && !found->second.Taken ? &found->second : nullptr;
        TIOChannel* channel = existing ? existing->Channel : nullptr;
        bool initialise = !channel || reinitList.count(offset + direction) != 0;
        if (channel && !initialise) {
            Hwinfo_ns::IHWChannel* own = channel->GetChannelInfo(false);
            initialise =
                !own
                || UnitHWValue(own->AsHWInfo(), u"IOType") != UnitHWValue(hwChannel, u"IOType");
        }
        if (initialise) {
            if (channel) {
                // The routings come back with the channel's former width, so that a pair's
                // second one is not left behind at the parked address.
                channel->MoveOutputRoutings(existing->Parked, address);
                existing->Taken = true;
            } else {
                channel = dynamic_cast<TIOChannel*>(FChannels.Insert(END));
                if (!channel)
                    return;
            }
            setRange(*channel, format, UnitHWValue(hwChannel, u"Range"), address,
                     existing != nullptr);
            // Known before the values are set: the device's level reads the definition
            // through the channel.
            channel->RememberHWInfo(signal, dynamic_cast<Hwinfo_ns::IHWChannel*>(hwChannel));
            if (!modeChangeProps.empty())
                CopyNamedChannelValues(*channel, hwChannel, modeChangeProps);
            else
                channel->InitPropsByHWChannel(dynamic_cast<Hwinfo_ns::IHWChannel*>(hwChannel));
            if (device)
                (void)device->ApplyLevelToChannel(*channel, *this);
            if (defaultLabels)
                (void)channel->GetLabelValue()->SetText(
                    hwChannel->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u""));
            (void)channel->SetID(channelID, 0);
            last = std::max<std::int64_t>(last, offset + WidthOfChannelFormat(format) - 1);
            continue;
        }
        // The existing channels the hardware channel covers keep their settings and shapes.
        last = std::max<std::int64_t>(last, offset + WidthOfChannelFormat(format) - 1);
        for (std::uint32_t sub = 0; sub < WidthOfChannelFormat(format); ++sub) {
            const auto covered = parked.find(channelID + sub);
            if (covered == parked.end() || covered->second.Taken)
                continue;
            TParkedChannel& entry = covered->second;
            TIOChannel& kept = *entry.Channel;
            IAudioIDProvider* own = FirstRangeOf(kept);
            const std::uint32_t keptFormat = own ? own->GetFormat() & 3 : MonoFormat;
            const std::uint32_t keptCount = own ? own->GetCount() : 1;
            kept.MoveOutputRoutings(entry.Parked, address + sub);
            setRange(kept, keptFormat, keptCount, address + sub, true);
            if (!modeChangeProps.empty())
                CopyNamedChannelValues(kept, hwChannel, modeChangeProps);
            (void)kept.SetID(channelID + sub, 0);
            const auto definition = definitionAt.find(offset + sub);
            kept.RememberHWInfo(signal, definition != definitionAt.end()
                                            ? definition->second
                                            : dynamic_cast<Hwinfo_ns::IHWChannel*>(hwChannel));
            entry.Taken = true;
            last =
                std::max<std::int64_t>(last, offset + sub + WidthOfChannelFormat(keptFormat) - 1);
        }
    }

    // A channel no hardware channel took lies inside one that did (the right half of a
    // former split pair, say): its signals now belong to that channel, so its users and the
    // routings of those signals stay, and only its parked routings and itself go.
    for (auto& [former, entry] : parked) {
        if (entry.Taken)
            continue;
        Qxminfo_ns::LogMessage(ChannelsTraceFlags, u"IOUnit(%u): channel %u has no place left",
                               GetID(), former);
        IQVObjectVec* routings = nullptr;
        if (IAudio* audio = device ? device->GetAudio() : nullptr)
            routings = audio->GetOutputRoutings();
        for (std::uint32_t sub = 0; routings && sub < entry.Channel->GetWidth(); ++sub) {
            if (TOutputRouting* routing = entry.Channel->GetOutputRouting(sub, entry.Parked)) {
                RecordUndo(routings->AsVector(), u"Init Audio");
                routings->AsVector()->DeleteElem(routing);
            }
        }
        entry.Channel->UnregisterChannel();
        FChannels.DeleteElem(entry.Channel);
    }
}

bool TIOUnit::SetChannelStereo(IQVChannel*& channel, bool stereo)
{
    auto* given = channel ? dynamic_cast<TIOChannel*>(channel->AsQVO()) : nullptr;
    const std::int32_t position = given ? FChannels.GetIndexOf(given) : -1;
    IAudioIDProvider* givenRange = given ? FirstRangeOf(*given) : nullptr;
    IAudioIDProvider* unitRange = givenRange ? given->GetUnitProviderOf(*givenRange) : nullptr;
    if (position < 0 || !unitRange)
        return false;
    TIOChannel* left = given;
    // The right half of a pair stands for the pair: its left one is switched. A pair that
    // starts at an odd offset is its own left half.
    if ((givenRange->GetFirstAddress() - unitRange->GetFirstAddress()) % 2 == 1 && position > 0
        && (givenRange->GetFormat() & 3) == MonoFormat) {
        auto* before = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(position - 1));
        IAudioIDProvider* beforeRange = before ? FirstRangeOf(*before) : nullptr;
        if (beforeRange && beforeRange->IsOutput() == givenRange->IsOutput()
            && beforeRange->GetFirstAddress() + 1 == givenRange->GetFirstAddress())
            left = before;
    }
    IAudioIDProvider* leftRange = FirstRangeOf(*left);
    const std::uint32_t format = leftRange->GetFormat() & 3;
    if (format != MonoFormat && format != StereoFormat)
        return false;
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    const IAudioIDProvider* allocator = leftRange->GetAllocator();
    const std::uint32_t allocatorFirst = allocator ? allocator->GetFirstAddress() : 0;
    const std::uint32_t leftAddress = leftRange->GetFirstAddress();
    const auto reformat = [&](std::uint32_t newFormat, bool moveUsers) {
        const TAudioIDCreationInfo info(leftRange->GetKind(), newFormat,
                                        WidthOfChannelFormat(newFormat), leftRange->IsOutput(),
                                        leftAddress, leftAddress - allocatorFirst, true);
        if (moveUsers)
            left->GetProviderList().UpdateMoving(std::span(&info, 1), device);
        else
            left->GetProviderList().Update(std::span(&info, 1), device);
        (void)left->ResetHWInfoCache();
        leftRange = FirstRangeOf(*left);
    };

    bool changed = false;
    if (!stereo && format == StereoFormat) {
        const std::optional<TAudioID> leftID = CopyOfRangeID(leftRange, 0);
        const std::optional<TAudioID> rightID = CopyOfRangeID(leftRange, 1);
        // A pair at the signal's last offset has no definition of its right signal: a channel
        // there would go with the next rebuild.
        if (!leftID || !rightID || !left->GetUnitProviderOf(*leftRange)
            || !left->GetChannelInfo(true))
            return false;
        if (audio)
            audio->RemoveAudioIDFromAllSelectorSourceLists(*leftID);
        TAudioIDUsers users;
        (void)leftRange->CollectUsers(users, false);
        // The ids keep naming the pair until they are told their half below.
        reformat(MonoFormat, false);
        TIOChannel* right = InsertRightChannel(*left, *rightID);
        const std::optional<TAudioID> leftNow = CopyOfRangeID(leftRange, 0);
        const std::optional<TAudioID> rightNow =
            right ? CopyOfRangeID(FirstRangeOf(*right), 0) : std::nullopt;
        for (TAudioID* user : users) {
            if (user->GetAddress() == rightID->GetAddress() && rightNow)
                (void)user->Assign(*rightNow);
            else if (leftNow)
                (void)user->Assign(*leftNow);
        }
        changed = true;
    } else if (stereo && format == MonoFormat) {
        const std::int32_t leftPosition = FChannels.GetIndexOf(left);
        auto* right = dynamic_cast<TIOChannel*>(
            FChannels.GetByIndex(static_cast<std::uint32_t>(leftPosition + 1)));
        IAudioIDProvider* rightRange = right ? FirstRangeOf(*right) : nullptr;
        const std::optional<TAudioID> rightID = CopyOfRangeID(rightRange, 0);
        if (!rightID || rightRange->IsOutput() != leftRange->IsOutput()
            || rightRange->GetFirstAddress() != leftAddress + 1
            || (rightRange->GetFormat() & 3) != MonoFormat)
            return false;
        if (audio)
            audio->RemoveAudioIDFromAllSelectorSourceLists(*rightID);
        TAudioIDUsers users;
        (void)rightRange->CollectUsers(users, false);
        // The users hold the left signal while the right channel goes: its deletion clears
        // the ids that name it, and a cleared id no longer knows the device it accepts.
        if (const std::optional<TAudioID> leftID = CopyOfRangeID(leftRange, 0)) {
            for (TAudioID* user : users)
                (void)user->Assign(*leftID);
        }
        DeleteChannel(static_cast<std::uint32_t>(leftPosition + 1));
        reformat(StereoFormat, true);
        if (const std::optional<TAudioID> pairRight = CopyOfRangeID(leftRange, 1)) {
            for (TAudioID* user : users)
                (void)user->Assign(*pairRight);
        }
        changed = true;
    }
    // The device links come back here for the linked channel, which then has the format.
    if (changed) {
        IDeviceLinks* links = left->GetDeviceLinks();
        if (links && links->IsChannelLinked(left))
            (void)links->SetChannelStereo(left, stereo);
    }
    channel = left;
    return true;
}

TIOChannel* TIOUnit::InsertRightChannel(TIOChannel& left, const TAudioID& audioID)
{
    IAudioIDProvider* leftRange = FirstRangeOf(left);
    const std::int32_t position = FChannels.GetIndexOf(&left);
    if (!leftRange || position < 0)
        return nullptr;
    RecordUndo(&FChannels, u"Insert right channel (mono)");
    auto* right =
        dynamic_cast<TIOChannel*>(FChannels.Insert(static_cast<std::uint32_t>(position + 1)));
    if (!right)
        return nullptr;
    // The pair's right signal keeps its address: its id names the new channel's signal.
    const std::uint32_t address =
        audioID.IsSet() ? audioID.GetAddress() : leftRange->GetFirstAddress() + 1;
    const IAudioIDProvider* allocator = leftRange->GetAllocator();
    const std::uint32_t allocatorFirst = allocator ? allocator->GetFirstAddress() : 0;
    const TAudioIDCreationInfo info(leftRange->GetKind(), MonoFormat, 1, leftRange->IsOutput(),
                                    address, address - allocatorFirst, true);
    IBaseDevice* device = GetDevice();
    right->GetProviderList().Update(std::span(&info, 1), device);
    (void)right->SetID(address | (leftRange->IsOutput() ? OutputChannelBit : 0), 0);
    right->CopyPropsFrom(&left);
    if (device)
        (void)device->ApplyLevelToChannel(*right, *this);
    FChannelsChanged = 1;
    return right;
}

void TIOUnit::DeleteChannel(std::uint32_t position)
{
    IBlockObject* element = FChannels.GetByIndex(position);
    if (!element || !IBlockObject::IsBlockObject(element, "TIOUnit::DeleteChannel"))
        return;
    auto* channel = dynamic_cast<TIOChannel*>(element);
    IAudioIDProvider* range = channel ? FirstRangeOf(*channel) : nullptr;
    IBaseDevice* device = GetDevice();
    const std::optional<TAudioID> id = CopyOfRangeID(range, 0);
    if (IAudio* audio = device ? device->GetAudio() : nullptr; audio && id)
        audio->RemoveAudioIDFromAllSelectorSourceLists(*id);
    RecordUndo(&FChannels, u"Delete channel");
    // The channel stays registered with the device links: its signal lives on in the pair
    // it joins, and the links that use it are pointed there by the switch.
    FChannels.DeleteElem(element);
    FChannelsChanged = 1;
}

}  // namespace Qvd_ns
