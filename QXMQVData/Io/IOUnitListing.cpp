// What the unit offers at its ports: the hardware signals with a port association, the
// channels and logic ports of a port, and the channels a channel filter admits, kept in a
// list that is built again when the filter or the channels change.

#include "IOChannel.h"
#include "IOLogic.h"
#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWQChannels.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

// Answers queries about what a unit has at its ports, from two sources: the hardware database,
// read through the unit's part and mode bits, and the unit's own channel and logic vectors. The
// port-signal listing joins the two by position, because a logic's association and type are read
// from its definition. Looking up one channel of a port runs that listing and picks from the
// result. The filtered-channel queries share one cached list of channel pointers, rebuilt when the
// filter differs or FChannelsChanged is not 0, so code that alters the channels has to set that
// member.
constexpr std::uint32_t ListingLogFlags = 0x2005;

// The selection bits of a signal-port listing.
constexpr std::uint32_t SelectChannels = 0x1;
constexpr std::uint32_t SelectLogics = 0x2;
// With this bit set the signal-port listing takes interfaces alone and ignores the channel and
// logic bits.
constexpr std::uint32_t SelectInterfaces = 0x400;
constexpr std::uint32_t OnlyConfigurable = 0x1000;
constexpr std::uint32_t SelectOutputs = 0x80000000;
constexpr std::uint32_t SelectInputs = 0x40000000;

// The filter bits of a port-signal listing; the two direction bits are those above.
constexpr std::uint32_t PortAudio = 0x1;
constexpr std::uint32_t PortLogic = 0x2;
constexpr std::uint32_t PortErrors = 0x8;
constexpr std::uint32_t PortStreamsOnly = 0x10;
constexpr std::uint32_t PortLogicPorts = 0x20;
constexpr std::uint32_t PortInUse = 0x8000;

// An item id is a direction bit plus a kind, 1 for a channel and 2 for a logic: 0x80000000 + 1
// gives 0x80000001. That is beyond the positive range of a signed 32-bit id, so the output ids are
// cast and come out negative.
constexpr std::int32_t OutputChannelItem = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t InputChannelItem = 0x40000001;
constexpr std::int32_t InputLogicItem = 0x40000002;
constexpr std::int32_t OutputLogicItem = static_cast<std::int32_t>(0x80000002);

// The IO types the channel filter names apart.
constexpr std::uint32_t TypeEleven = 11;
constexpr std::uint32_t StreamType = 37;

// The hardware logic types of the port listing.
constexpr std::uint32_t SwitchLogicType = 2;
constexpr std::uint32_t ErrorLogicType = 29;
constexpr std::uint32_t PortLogicType = 30;

// A null definition reads as 0, so in the signal-port listing it has no association and is
// skipped.
std::uint32_t HWValue(IHWInfo* info, const char16_t* name)
{
    return info ? info->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false) : 0;
}

bool ListsID(const TObjectsList& list, std::int32_t id)
{
    return std::any_of(list.begin(), list.end(),
                       [id](const TListObject& entry) { return entry.GetID() == id; });
}

// The direction comes from the first audio id alone; a channel without one counts as an input.
bool IsOutput(TIOChannel& channel)
{
    const TAudioID* id = channel.GetFirstAudioID();
    return id && id->IsOutput();
}

// Looks at provider 0 alone. The count is tested first, so a channel with no provider is reported
// as not in use.
bool IsInUse(TIOChannel& channel)
{
    IAudioIDProvider* signal = channel.GetProviderCount() > 0 ? channel.GetProvider(0) : nullptr;
    return signal && signal->IsUsed(false);
}

/// The part's logic definitions of one direction (0 inputs, 1 outputs) in the order of the
/// unit's logics of that direction. A logic's own look-up lists every definition of the part
/// again, so a listing over all of a unit's logics takes them once from here.
std::vector<Hwinfo_ns::IHWLogic*> PartLogics(TIOUnit& unit, std::int32_t direction)
{
    std::vector<Hwinfo_ns::IHWLogic*> found;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = unit.GetPartInfo();
    if (!part || !database)
        return found;
    TObjectsList logics;
    (void)database->ListLogics(part, unit.GetModeBits(), logics);
    for (const TListObject& entry : logics) {
        auto* info = entry.GetObject<IHWInfo>();
        // The result is used by position, so a definition that fails the cast still takes its
        // place as a null entry. Leaving it out would shift the later logics onto the wrong
        // definitions.
        if (info
            && info->AsPropertyManager()->GetPropValue<std::int32_t>(u"Direction", false)
                   == direction)
            found.push_back(dynamic_cast<Hwinfo_ns::IHWLogic*>(info));
    }
    return found;
}

/// The definition of a logic of the unit's own inputs or outputs out of PartLogics.
Hwinfo_ns::IHWLogic* LogicAt(const std::vector<Hwinfo_ns::IHWLogic*>& logics, IBlockObject* port)
{
    if (!port)
        return nullptr;
    // The port's index in its vector is its position among the definitions of its direction: input
    // index 2 reads the third input logic. An index outside the definitions gives null, and the
    // listing then skips that port.
    const std::int32_t index = port->GetIndexInParent();
    return index >= 0 && static_cast<std::size_t>(index) < logics.size()
               ? logics[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

// ---- Hardware signals with a port ----------------------------------------------------------

std::uint32_t TIOUnit::ListSignalPorts(std::uint32_t flags, TObjectsList& list, bool countOnly)
{
    // Without a database or a part nothing is listed. Channels and logics share the isNew test, so
    // an association found as a channel is not counted again as a logic.
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return 0;
    std::uint32_t found = 0;
    // A count-only listing appends nothing, so the associations it counted are kept apart:
    // each counts once either way.
    std::set<std::int32_t> counted;
    // The insert comes last, so an association is noted just when it is accepted. The look-up in
    // the list also covers entries the caller had put there before the call.
    const auto isNew = [&list, &counted](std::int32_t assoc) {
        return assoc != 0 && !ListsID(list, assoc) && counted.insert(assoc).second;
    };
    if ((flags & SelectInterfaces) != 0) {
        TObjectsList interfaces;
        found = database->ListInterfaces(part, FModeBits, interfaces, nullptr);
        for (const TListObject& entry : interfaces)
            list.Add(entry);
    } else {
        if ((flags & SelectChannels) != 0) {
            TObjectsList signalList;
            (void)database->ListSignals(part, FModeBits, signalList, flags);
            Hwinfo_ns::THWQChannels query;
            query.Flags = Hwinfo_ns::THWQChannels::qcfUniqueAssoc;
            // The query works on one signal at a time, and isNew drops what two signals share:
            // associations 3, 4 from one signal and 4, 5 from the next add 3 to found.
            for (const TListObject& signalEntry : signalList) {
                auto* signal =
                    dynamic_cast<Hwinfo_ns::IHWSignal*>(signalEntry.GetObject<IHWInfo>());
                TObjectsList channels;
                if (signal)
                    (void)database->ListSignalChannels(signal, channels, &query);
                for (const TListObject& entry : channels) {
                    IHWInfo* channel = entry.GetObject<IHWInfo>();
                    const auto assoc = static_cast<std::int32_t>(HWValue(channel, u"Assoc"));
                    if (!isNew(assoc))
                        continue;
                    ++found;
                    if (!countOnly)
                        list.Add(TListObject(channel, assoc, u"HWChannel", 0));
                }
            }
        }
        if ((flags & SelectLogics) != 0) {
            TObjectsList logics;
            (void)database->ListLogics(part, FModeBits, logics);
            for (const TListObject& entry : logics) {
                IHWInfo* logic = entry.GetObject<IHWInfo>();
                const bool outgoing = HWValue(logic, u"Direction") != 0;
                // A logic is taken when the bit of its own direction is set, so SelectLogics with
                // neither direction bit lists no logic.
                if ((outgoing && (flags & SelectOutputs) == 0)
                    || (!outgoing && (flags & SelectInputs) == 0))
                    continue;
                const auto assoc = static_cast<std::int32_t>(HWValue(logic, u"Assoc"));
                if (!isNew(assoc))
                    continue;
                ++found;
                if (!countOnly)
                    list.Add(TListObject(logic, assoc, u"HWLogic", 0));
            }
        }
    }
    if ((flags & OnlyConfigurable) != 0) {
        // Items that are no interfaces stay.
        for (std::uint32_t index = list.Count(); index-- > 0;) {
            // The walk runs from the back because an erase moves the later entries down; going
            // forward would skip the entry after each removed one.
            auto* port = dynamic_cast<Hwinfo_ns::IHWInterface*>(list[index].GetObject<IHWInfo>());
            if (port
                && !database->HasKeyTerm(u"ConfigurableIntfTypes",
                                         port->GetTypeName(this, nullptr)))
                (void)list.Erase(list.begin() + index);
        }
    }
    return found;
}

// ---- The channels and logic ports of a port ------------------------------------------------

std::uint32_t
TIOUnit::ListPortSignals(const TUnitItemIdent& ident, std::uint32_t filter, TObjectsList& list)
{
    // The item is cut to its low 16 bits as an unsigned number, so -1 becomes 65535. Port 0 stands
    // for any port: atPort then accepts whatever association it is given.
    const auto port = static_cast<std::uint32_t>(static_cast<std::uint16_t>(ident.Item));
    // The list may already hold entries, so the count at entry is kept and the return value covers
    // just what this call adds.
    const std::uint32_t before = list.Count();
    const bool inUse = (filter & PortInUse) != 0;
    const auto atPort = [port](std::uint32_t assoc) { return port == 0 || assoc == port; };
    if ((filter & PortAudio) != 0) {
        for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
            auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
            if (!channel || !atPort(channel->GetPropValue<std::uint32_t>(u"ASSOC", false)))
                continue;
            // The channel's own direction chooses the bit that must be set, so PortAudio with
            // neither direction bit yields no channels.
            const bool output = IsOutput(*channel);
            if ((filter & (output ? SelectOutputs : SelectInputs)) == 0)
                continue;
            if (inUse && !IsInUse(*channel))
                continue;
            if ((filter & PortStreamsOnly) != 0
                && channel->GetPropValue<std::uint32_t>(u"IOType", false) != StreamType)
                continue;
            // The pointer is converted to IQXMClass before it is stored, the type GetPortChannel
            // asks for when it takes the entry out again.
            list.Add(TListObject(static_cast<IQXMClass*>(channel),
                                 output ? OutputChannelItem : InputChannelItem,
                                 u"psfAudio/IQVChannel", 0));
        }
    }
    // A logic input of the type at the port, in use when that is asked for.
    std::vector<Hwinfo_ns::IHWLogic*> inputLogics;
    bool inputLogicsListed = false;
    const auto listInputs = [&](std::uint32_t type, const char16_t* caption) {
        // The definitions are read on first use and kept for the later calls, since one filter can
        // ask for switch, error and port logics together.
        if (!inputLogicsListed) {
            inputLogics = PartLogics(*this, 0);
            inputLogicsListed = true;
        }
        for (std::uint32_t index = 0; index < FGPIs.Size(); ++index) {
            auto* input = dynamic_cast<TInputLogic*>(FGPIs.GetByIndex(index));
            // LogicAt gives null for a null port, so the test on logic also catches a failed cast
            // before input is used further down.
            Hwinfo_ns::IHWLogic* logic = LogicAt(inputLogics, input);
            if (!logic || !atPort(HWValue(logic->AsHWInfo(), u"Assoc"))
                || HWValue(logic->AsHWInfo(), u"Type") != type)
                continue;
            if (inUse && !(input->GetProvider() && input->GetProvider()->IsReferenced()))
                continue;
            list.Add(TListObject(static_cast<IQXMClass*>(input), InputLogicItem, caption, 0));
        }
    };
    if ((filter & PortLogic) != 0 && (filter & SelectInputs) != 0)
        listInputs(SwitchLogicType, u"psfGPIO/IIOLogic");
    // Outputs are not told apart by hardware type as inputs are, and one counts as in use when its
    // Source is not 0.
    if ((filter & PortLogic) != 0 && (filter & SelectOutputs) != 0) {
        const std::vector<Hwinfo_ns::IHWLogic*> outputLogics = PartLogics(*this, 1);
        for (std::uint32_t index = 0; index < FGPOs.Size(); ++index) {
            auto* output = dynamic_cast<TIOLogic*>(FGPOs.GetByIndex(index));
            Hwinfo_ns::IHWLogic* logic = LogicAt(outputLogics, output);
            if (!logic || !atPort(HWValue(logic->AsHWInfo(), u"Assoc")))
                continue;
            if (inUse && output->GetPropValue<std::uint32_t>(u"Source", false) == 0)
                continue;
            list.Add(TListObject(static_cast<IQXMClass*>(output), OutputLogicItem,
                                 u"psfOutput/IIOLogic", 0));
        }
    }
    // Error logics and logic ports come from the inputs but are listed without SelectInputs; the
    // direction bits govern just the PortAudio and PortLogic parts.
    if ((filter & PortErrors) != 0)
        listInputs(ErrorLogicType, u"psfError/IIOLogic");
    if ((filter & PortLogicPorts) != 0)
        listInputs(PortLogicType, u"psfLogicPort/IIOLogic");
    Qxminfo_ns::LogMessage(ListingLogFlags,
                           u"IOUnit::ListPortSignals of Ident=%d.%d, Filter=%08X Res-Count: %u",
                           static_cast<std::int32_t>(ident.Unit), static_cast<std::int32_t>(port),
                           filter, list.Count());
    return list.Count() - before;
}

// The index counts the channels whose IO type is in ioTypes, not the port's channels as a whole.
// With types 5, 37, 5 at the port and ioTypes holding 5, index 1 passes over the 37 and returns
// the third channel. An empty ioTypes matches nothing and gives null.
IQVChannel* TIOUnit::GetPortChannel(const TUnitItemIdent& ident,
                                    std::uint32_t index,
                                    const std::vector<std::uint32_t>& ioTypes)
{
    TObjectsList channels(u"IOU_PortChannels", nullptr);
    (void)ListPortSignals(ident, SelectOutputs | SelectInputs | PortAudio, channels);
    for (const TListObject& entry : channels) {
        auto* channel = dynamic_cast<TIOChannel*>(entry.GetObject<IQXMClass>());
        const auto type = channel ? channel->GetPropValue<std::uint32_t>(u"IOType", false) : 0u;
        if (std::find(ioTypes.begin(), ioTypes.end(), type) == ioTypes.end())
            continue;
        if (index-- == 0)
            return channel;
    }
    return nullptr;
}

// ---- Filtered channels ---------------------------------------------------------------------

void TIOUnit::UpdateFilteredChannels(TChannelFilter filter)
{
    // The list is kept while the filter is the same and no channel change is pending. Calls that
    // alternate between two filters therefore rebuild it each time.
    if (filter == FChannelFilter && FChannelsChanged == 0)
        return;
    FChannelFilter = filter;
    FFilteredChannels.clear();
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        if (!channel)
            continue;
        const TAudioID* id = channel->GetFirstAudioID();
        const bool output = id && id->IsOutput();
        const auto type = channel->GetPropValue<std::uint32_t>(u"IOType", false);
        if (type == StreamType && !filter.Has(FilterWithStreams))
            continue;
        // An output passes with FilterOutputs or with FilterWithStreams, while an input needs
        // FilterInputs whatever the stream bit says.
        if (output && !filter.Has(FilterOutputs) && !filter.Has(FilterWithStreams))
            continue;
        if (!output && !filter.Has(FilterInputs))
            continue;
        // FilterTypeEleven turns the test round: with it just type 11 stays, without it type 11 is
        // what drops out. Streams have type 37, so they fail here when the bit is set, even
        // together with FilterWithStreams.
        if (filter.Has(FilterTypeEleven) ? type != TypeEleven : type == TypeEleven)
            continue;
        FFilteredChannels.push_back(channel);
        // A channel whose first id has format 1 is entered twice in a row, and counts and indexes
        // include both places. Channels A (format 1) and B (format 0) give A, A, B.
        if (type != StreamType && filter.Has(FilterStereoTwice) && id && id->GetFormat() == 1)
            FFilteredChannels.push_back(channel);
    }
    FChannelsChanged = 0;
}

// The count, like the two look-ups below, brings the list up to date first. An index is therefore
// good just for the same filter and until the channels change.
std::uint32_t TIOUnit::GetFilteredChannelCount(TChannelFilter filter)
{
    UpdateFilteredChannels(filter);
    return static_cast<std::uint32_t>(FFilteredChannels.size());
}

// An index at or beyond the end gives null.
IQVChannel* TIOUnit::GetFilteredChannel(std::uint32_t index, TChannelFilter filter)
{
    UpdateFilteredChannels(filter);
    return index < FFilteredChannels.size() ? FFilteredChannels[index] : nullptr;
}

// Gives the first place of the channel: in A, A, B it is 0 for A and 2 for B. A channel the filter
// leaves out gives -1.
std::int32_t TIOUnit::GetFilteredChannelIndex(const IQVChannel* channel, TChannelFilter filter)
{
    UpdateFilteredChannels(filter);
    const auto found = std::find(FFilteredChannels.begin(), FFilteredChannels.end(), channel);
    return found == FFilteredChannels.end()
               ? -1
               : static_cast<std::int32_t>(found - FFilteredChannels.begin());
}

// The position in the unit's own channel vector, independent of the filter; the cached list is
// neither read nor rebuilt.
std::int32_t TIOUnit::GetChannelIndex(const IQVChannel* channel) const
{
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        if (dynamic_cast<IQVChannel*>(FChannels.GetByIndex(index)) == channel)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

// Provider and address must both match, and just the first audio id of a channel is compared.
// Channels without an id or with no provider found are passed over, and the first match is
// returned.
IQVChannel* TIOUnit::FindChannelByAudioID(std::uint32_t providerID, std::uint32_t address)
{
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr;
        IAudioIDProvider* provider = id ? id->FindProvider() : nullptr;
        if (provider && provider->AsBlockObject()->GetID() == providerID
            && id->GetAddress() == address)
            return channel;
    }
    return nullptr;
}

}  // namespace Qvd_ns
