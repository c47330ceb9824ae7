// The checks of a new link, the repairs of what they find, and the matching of the channels
// of linked units.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWQChannels.h>
#include <Platform/Base/Exception.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinkEnds.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <algorithm>
#include <array>

namespace Qvd_ns {

using namespace Bo_ns;
using namespace DeviceLinkEnds;

namespace {

// The MADI channels of a part: audio type 63, IO type 14, on signals with the IO flag. A
// port lists 32 of them in its 64-channel format and 28 in its 56-channel one.
constexpr std::array<Hwinfo_ns::TAudioType, 1> MADIAudioTypes = {63};
constexpr std::array<Hwinfo_ns::TIOType, 1> MADIIOTypes = {14};
constexpr std::int32_t MADIDirection = static_cast<std::int32_t>(0x80000000u);
constexpr std::uint32_t MADI64Entries = 32;
constexpr std::uint32_t MADI56Entries = 28;

// Inputs and outputs are counted under the same FilterStereoTwice rule. The checks, the repair and
// the choice of message all compare these two counts, so a change to one filter has to be made to
// the other.
const TChannelFilter InputsStereoTwice = {IIOUnit::FilterStereoTwice, IIOUnit::FilterInputs};
const TChannelFilter OutputsStereoTwice = {IIOUnit::FilterStereoTwice, IIOUnit::FilterOutputs};
// Covers both directions in one index range; a user that wants one direction has to test the id of
// each channel.
const TChannelFilter AllChannels = {IIOUnit::FilterInputs, IIOUnit::FilterOutputs};

// A null mode, or one of another class, gives 0 bits.
std::uint32_t ActiveBitsOf(Hwinfo_ns::IHWPartMode* mode)
{
    auto* known = dynamic_cast<Hwinfo_ns::THWPartMode*>(mode);
    return known ? known->GetActiveFctBlockBits() : 0;
}

IBaseDevice* DeviceOf(IIOUnit& unit)
{
    IQVObject* object = unit.AsQVO();
    return object ? object->GetDevice() : nullptr;
}

}  // namespace

// The ends are tested first, then the formats for a MADI link or the channel counts for any other
// type. Nothing is changed or stored here: RunCheck stores the result, PrepareLink does the
// repairs. For a MADI link the call can throw, since IsMADI64 needs a unit behind each channel.
std::int32_t TDeviceLinks::CheckLink(IDeviceLink* candidate)
{
    TDeviceLink* link = AsLink(candidate);
    if (!link)
        return CheckNoEnds;
    TAudioID* source = link->GetEnd(TDeviceLink::SourceName);
    TAudioID* target = link->GetEnd(TDeviceLink::TargetName);
    // Comes before the ends are looked at, so a link once stored as sound stays sound even if a
    // channel goes later.
    if (link->GetCheckResult() == CheckSound)
        return CheckSound;
    // An end whose channel is gone is checked as none: it is never followed.
    IQVChannel* sourceChannel = ChannelOf(source);
    IQVChannel* targetChannel = ChannelOf(target);
    const bool hasSource = sourceChannel != nullptr;
    const bool hasTarget = targetChannel != nullptr;
    // With only a source the result is CheckNoTarget, with only a target CheckNoSource, with
    // neither CheckNoEnds.
    if (!hasSource || !hasTarget) {
        if (hasSource)
            return CheckNoTarget;
        return hasTarget ? CheckNoSource : CheckNoEnds;
    }
    // Only the formats are compared for MADI. A source listing 32 entries and a target listing 28
    // give CheckMADI64To56; the reverse gives CheckMADI56To64.
    if (LinkTypeOf(*link) == TDeviceLink::TypeMADI) {
        const bool target64 = IsMADI64(targetChannel);
        const bool source64 = IsMADI64(sourceChannel);
        if (target64 == source64)
            return CheckSound;
        return source64 ? CheckMADI64To56 : CheckMADI56To64;
    }
    IIOUnit* sourceUnit = UnitOf(sourceChannel);
    IIOUnit* targetUnit = UnitOf(targetChannel);
    // An end without a unit counts as 0 channels. The counts must match exactly: 8 outputs on 8
    // inputs are sound, 8 on 4 give CheckCountsDiffer.
    const std::uint32_t inputs =
        targetUnit ? targetUnit->GetFilteredChannelCount(InputsStereoTwice) : 0;
    const std::uint32_t outputs =
        sourceUnit ? sourceUnit->GetFilteredChannelCount(OutputsStereoTwice) : 0;
    return inputs == outputs ? CheckSound : CheckCountsDiffer;
}

// Checks the link, tries one repair that fits the result, and checks again. True means the link
// can be added as it now stands. A repair changes the mode of a unit, and that change stays even
// when the link is then refused.
bool TDeviceLinks::PrepareLink(IDeviceLink* candidate)
{
    TDeviceLink* link = AsLink(candidate);
    if (!link)
        return false;
    const std::int32_t found = link->RunCheck(*this);
    if (found == CheckSound)
        return true;
    TAudioID* source = link->GetEnd(TDeviceLink::SourceName);
    TAudioID* target = link->GetEnd(TDeviceLink::TargetName);
    bool passes = false;
    // Repairs need both ends and their devices; otherwise the link is refused without touching a
    // unit.
    if (source && target && source->GetDevice() && target->GetDevice()) {
        if (found == CheckMADI64To56 || found == CheckMADI56To64) {
            // The target takes the format of the source, never the other way round. The answer of
            // SetMADI64 is not needed, because the check below decides.
            IQVChannel* sourceChannel = ChannelOf(source);
            (void)SetMADI64(ChannelOf(target), IsMADI64(sourceChannel));
        } else if (found == CheckCountsDiffer) {
            AdjustUnitModes(link);
        }
        // The link keeps the result of its first check.
        passes = CheckLink(link) == CheckSound;
    }
    if (passes)
        return true;
    // The editor shows the message of the refusal; a refusal for a missing end or device
    // has none of its own.
    if (found == CheckMADI64To56 || found == CheckMADI56To64) {
        // The message follows the first result, not that of the second check.
        FLastMessageID = found == CheckMADI64To56 ? QV_MSG_MADI_64_TO_56 : QV_MSG_MADI_56_TO_64;
    } else if (found == CheckCountsDiffer && source && target) {
        IIOUnit* sourceUnit = UnitOf(ChannelOf(source));
        IIOUnit* targetUnit = UnitOf(ChannelOf(target));
        // Counted anew, after the repair was tried. With 8 outputs left against 4 inputs the
        // message is QV_MSG_STEREO_TO_MONO, with 4 against 8 it is QV_MSG_MONO_TO_STEREO.
        const std::uint32_t outputs =
            sourceUnit ? sourceUnit->GetFilteredChannelCount(OutputsStereoTwice) : 0;
        const std::uint32_t inputs =
            targetUnit ? targetUnit->GetFilteredChannelCount(InputsStereoTwice) : 0;
        FLastMessageID = outputs > inputs ? QV_MSG_STEREO_TO_MONO : QV_MSG_MONO_TO_STEREO;
    }
    return false;
}

// ---- MADI formats ----------------------------------------------------------------------------

IIOUnit& TDeviceLinks::MADIUnitOf(IQVChannel* channel)
{
    // Goes from the channel to its first audio id, from there to the channel providing that id,
    // and then to the unit. A miss at any step, or an id of another IO type, ends in the
    // exception, so callers get a unit and need no null test.
    TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr;
    IQVChannel* providing = id && id->IsSet() && id->IsIOType13Or14() ? ChannelOf(id) : nullptr;
    IIOUnit* unit = UnitOf(providing);
    if (!unit)
        throw Platform::EArgumentException(MADIFailure);
    return *unit;
}

// The function block bits are a parameter so that a mode can be tried without setting it on the
// unit: IsMADI64 passes the active bits, SetMADI64 those of each mode it considers. A part that is
// not in the database counts 0.
std::uint32_t TDeviceLinks::CountMADIEntries(IIOUnit& unit, std::uint32_t fctBlockBits)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(unit.GetTypeID()) : nullptr;
    if (!part)
        return 0;
    Hwinfo_ns::THWQChannels query;
    query.SetAudioTypes(MADIAudioTypes);
    query.SetIOTypes(MADIIOTypes);
    query.SetDirection(MADIDirection);
    // The list only receives the entries found; the answer is the count that the query returns.
    TObjectsList entries(u"DLMadiChannels", this);
    return database->ListPartChannels(part, fctBlockBits, entries, &query);
}

bool TDeviceLinks::IsMADI64(IQVChannel* channel)
{
    IIOUnit& unit = MADIUnitOf(channel);
    // Exactly 32 entries mean the 64-channel format. Any other count is taken as not 64, be it 28
    // or the 0 of an unknown part.
    return CountMADIEntries(unit, ActiveBitsOf(unit.GetMode())) == MADI64Entries;
}

// True comes only from a mode change that the unit accepted. False covers both a unit that needs
// no change and one that could not be changed, so a caller has to check the format again to tell
// them apart.
bool TDeviceLinks::SetMADI64(IQVChannel* channel, bool want64)
{
    IIOUnit& unit = MADIUnitOf(channel);
    const std::uint32_t current = CountMADIEntries(unit, ActiveBitsOf(unit.GetMode()));
    // With 28 entries and want64 false, both sides are false and nothing is done. With 32 entries
    // and want64 false they differ, and a mode with 28 entries is looked for.
    if ((current == MADI64Entries) == want64)
        return false;
    const std::uint32_t wanted = want64 ? MADI64Entries : MADI56Entries;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(unit.GetTypeID()) : nullptr;
    if (!part)
        return false;
    TObjectsList modes(u"DLPartModes", this);
    (void)database->ListPartModes(part, modes);
    // The first mode with the wanted count is taken. If the unit refuses it, later modes are not
    // tried.
    for (std::uint32_t i = 0; i < modes.Count(); ++i) {
        auto* mode = dynamic_cast<Hwinfo_ns::THWPartMode*>(modes[i].GetObject<IHWInfo>());
        if (!mode || CountMADIEntries(unit, mode->GetActiveFctBlockBits()) != wanted)
            continue;
        return unit.SetModeBits(mode->GetActiveFctBlockBits(), mode->GetBitFilter());
    }
    return false;
}

// ---- Channel counts --------------------------------------------------------------------------

std::int32_t TDeviceLinks::RoutedIndex(IIOUnit* unit, IBaseDevice* device)
{
    // The answer is -1 whenever there is no routed channel to speak of: no unit, device or audio,
    // no channel found, or an empty id. As the lowest value it drops out of the std::max of the
    // callers.
    IAudio* audio = unit && device ? device->GetAudio() : nullptr;
    if (!audio)
        return -1;
    // The device number is narrowed to 8 bits and the unit id to 16, so both have to fit: a device
    // number of 256 would become 0.
    const TUnitItemIdent ident(static_cast<std::uint8_t>(DeviceNumberOf(*device)),
                               static_cast<std::uint16_t>(UnitID(*unit)));
    IQVChannel* routed = audio->FindRoutedChannel(ident);
    const TAudioID* id = routed ? routed->GetFirstAudioID() : nullptr;
    if (!id || id->IsEmpty())
        return -1;
    // The index is counted under the output filter, the same one that gives the number of outputs
    // it is compared with in AdjustUnitModes.
    return unit->GetFilteredChannelIndex(routed, OutputsStereoTwice);
}

// Evens out the channel counts by giving one unit the mode bits of the other. Normally the target
// follows the source; routing on the source can turn this round. Whether the counts then match is
// left to the check in PrepareLink.
void TDeviceLinks::AdjustUnitModes(IDeviceLink* candidate)
{
    TDeviceLink* link = AsLink(candidate);
    if (!link)
        return;
    IIOUnit* sourceUnit = UnitOf(ChannelOf(link->GetEnd(TDeviceLink::SourceName)));
    IIOUnit* targetUnit = UnitOf(ChannelOf(link->GetEnd(TDeviceLink::TargetName)));
    if (!sourceUnit || !targetUnit)
        return;
    const std::uint32_t inputs = targetUnit->GetFilteredChannelCount(InputsStereoTwice);
    const std::uint32_t outputs = sourceUnit->GetFilteredChannelCount(OutputsStereoTwice);
    if (inputs == outputs)
        return;
    const std::int32_t sourceIndex = RoutedIndex(sourceUnit, DeviceOf(*sourceUnit));
    // Routing at the target matters only when the link runs both ways; otherwise -1 leaves the
    // decision to the source.
    const std::int32_t targetIndex =
        link->IsBidirectional() ? RoutedIndex(targetUnit, DeviceOf(*targetUnit)) : -1;
    const std::int32_t highest = std::max(sourceIndex, targetIndex);
    // A routed channel beyond the source's outputs keeps the target's mode.
    if (highest > static_cast<std::int32_t>(outputs))
        (void)sourceUnit->SetModeBits(targetUnit->GetModeBits(), 0xFFFFFFFFu);
    else
        (void)targetUnit->SetModeBits(sourceUnit->GetModeBits(), 0xFFFFFFFFu);
}

// Unlike AdjustUnitModes, this looks at the routing of both units whatever the direction of the
// link. It answers -1 when neither has a routed channel.
std::int32_t TDeviceLinks::GetMaxRoutedChannelIndex(IDeviceLink* candidate)
{
    TDeviceLink* link = AsLink(candidate);
    if (!link)
        return -1;
    IIOUnit* sourceUnit = UnitOf(ChannelOf(link->GetEnd(TDeviceLink::SourceName)));
    IIOUnit* targetUnit = UnitOf(ChannelOf(link->GetEnd(TDeviceLink::TargetName)));
    const std::int32_t sourceIndex =
        sourceUnit ? RoutedIndex(sourceUnit, DeviceOf(*sourceUnit)) : -1;
    const std::int32_t targetIndex =
        targetUnit ? RoutedIndex(targetUnit, DeviceOf(*targetUnit)) : -1;
    return std::max(sourceIndex, targetIndex);
}

// ---- Linked channels -------------------------------------------------------------------------

IQVChannel* TDeviceLinks::GetLinkedChannel(IQVChannel* channel)
{
    // Linked channels are matched by position, not by name or id. The channel's index among those
    // of its direction in its own unit picks the channel of the opposite direction in the other
    // unit: the output at index 3 of the source unit belongs to the input at index 3 of the target
    // unit.
    TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr;
    IIOUnit* unit = UnitOf(channel);
    if (!id || !unit)
        return nullptr;
    const bool output = id->IsOutput();
    TDeviceLink* link = AsLink(FindLink(*id));
    if (!link)
        return nullptr;
    // An output sits at the source end, so its partner is found at the target end, and the reverse
    // for an input.
    IIOUnit* other =
        UnitOf(ChannelOf(link->GetEnd(output ? TDeviceLink::TargetName : TDeviceLink::SourceName)));
    if (!other)
        return nullptr;
    // The channel must be counted with its own direction and the partner fetched with the opposite
    // one; swapping the two would break the match by position.
    const std::int32_t index = unit->GetFilteredChannelIndex(channel, Direction(output));
    if (index < 0)
        return nullptr;
    return other->GetFilteredChannel(static_cast<std::uint32_t>(index), Direction(!output));
}

bool TDeviceLinks::ApplyLinkedChannel(IQVChannel* channel)
{
    // A null channel has no linked channel, so channel is not null where it is used below.
    IQVChannel* linked = GetLinkedChannel(channel);
    return linked && channel->CopySettingsTo(*linked);
}

// Looks up the link for each channel on its own, so channels of one unit may lead to different
// links, and channels without a link are passed over.
void TDeviceLinks::ApplyLinkedChannelsOfUnit(IIOUnit* unit, bool outputs)
{
    // A null unit counts 0, which keeps the loop from touching it.
    const std::uint32_t count = unit ? unit->GetFilteredChannelCount(AllChannels) : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        IQVChannel* channel = unit->GetFilteredChannel(i, AllChannels);
        const TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr;
        if (!id || id->IsOutput() != outputs)
            continue;
        if (IQVChannel* linked = GetLinkedChannel(channel))
            (void)channel->CopySettingsTo(*linked);
    }
}

// Pairs the channels of two known units directly by index, with no search for a link. The settings
// go one way, from first to second.
void TDeviceLinks::PairInterlinkUnits(IIOUnit* first, IIOUnit* second, bool outputs)
{
    if (!first || !second)
        return;
    const TChannelFilter own = Direction(outputs);
    const TChannelFilter opposite = Direction(!outputs);
    const std::uint32_t count = first->GetFilteredChannelCount(own);
    (void)second->GetFilteredChannelCount(opposite);
    // The number of channels in the first unit sets the range; an index at which either unit has
    // no channel is skipped.
    for (std::uint32_t i = 0; i < count; ++i) {
        IQVChannel* channel = first->GetFilteredChannel(i, own);
        IQVChannel* partner = second->GetFilteredChannel(i, opposite);
        if (channel && partner)
            (void)channel->CopySettingsTo(*partner);
    }
}

// Carries the settings of a unit over to the unit it is linked with. The link is looked up by the
// unit's first channel, since the ends of a link name first channels.
void TDeviceLinks::FollowLinks(IIOUnit* unit, bool outputs)
{
    IQVChannel* first = FirstChannel(unit, outputs);
    const TAudioID* id = first ? first->GetFirstAudioID() : nullptr;
    if (!id)
        return;
    // When the outputs are followed the unit is the source of the link, otherwise its target; the
    // other unit is then at the opposite end.
    TDeviceLink* link = AsLink(outputs ? FindBySource(*id) : FindByTarget(*id));
    if (!link)
        return;
    IIOUnit* other = UnitOf(
        ChannelOf(link->GetEnd(outputs ? TDeviceLink::TargetName : TDeviceLink::SourceName)));
    if (!other)
        return;
    // For an interlink both units are known here and are paired by index. Other types go channel
    // by channel through GetLinkedChannel.
    if (LinkTypeOf(*link) == TDeviceLink::TypeInterlink)
        PairInterlinkUnits(unit, other, outputs);
    else
        ApplyLinkedChannelsOfUnit(unit, outputs);
}

bool TDeviceLinks::CanLinkTo(IAudioID* sourcePort,
                             std::int32_t sourceKind,
                             TAudioID candidate,
                             std::int32_t kind)
{
    // The cheap tests come first: equal kinds, two ids that are set, and one output facing one
    // input. Two outputs or two inputs are refused before any unit is looked up.
    if (sourceKind != kind)
        return false;
    if (!sourcePort || !sourcePort->IsSet() || !candidate.IsSet())
        return false;
    if (sourcePort->IsOutput() == candidate.IsOutput())
        return false;
    IIOUnit* sourceUnit = UnitOf(dynamic_cast<IQVChannel*>(sourcePort->GetProvidingObject()));
    IIOUnit* candidateUnit = UnitOf(ChannelOf(&candidate));
    // When either port has no unit there is nothing to ask the device about, and the tests above
    // are enough.
    if (!sourceUnit || !candidateUnit)
        return true;
    // The device of the source port has the last word; without one the answer is false.
    IBaseDevice* device = sourcePort->GetDevice();
    return device && device->IsConnectable(sourceUnit, *candidateUnit, u"", nullptr);
}

bool TDeviceLinks::SetChannelStereo(IQVChannel* channel, bool stereo)
{
    // The unit carries out the change, so a channel without a unit answers false.
    IIOUnit* unit = UnitOf(channel);
    return unit && unit->SetChannelStereo(channel, stereo);
}

}  // namespace Qvd_ns
