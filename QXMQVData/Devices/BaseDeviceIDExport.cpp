// The device's id lists, as the project manager writes them into the two id exports.

#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

using Platform::UString;

namespace {

// The block id of the device's "VMixer" vector.
constexpr std::uint32_t VirtualMixersID = 12;

// Sizes the table and bounds the lookup in LogicTypeText. More than 30 texts do not compile, but
// fewer do: the places left over would be null pointers that the lookup still hands out. The
// position is the type number, so type 5 reads "PFL (Ch)", and types 2 and 27 both read "GPI".
constexpr std::size_t LogicTypeCount = 30;
// "SL " keeps its blank: readers of the list split at the ";" only.
constexpr const char16_t* LogicTypeTexts[LogicTypeCount] = {
    u"Unassigned",   u"Key",         u"GPI",        u"FS (Ch)", u"FF (Ch)", u"PFL (Ch)",
    u"LF",           u"PFL (Fader)", u"FF (Fader)", u"Sys Fct", u"MX Fct",  u"LC",
    u"LD",           u"LV",          u"CFPrep",     u"CFTalk",  u"CFOff",   u"CF Out Sel",
    u"RotSelSource", u"FS (Fader)",  u"TB Src",     u"TB Dest", u"GR Sub",  u"FF2 (Ch)",
    u"GL",           u"FaderChOff",  u"SL ",        u"GPI",     u"CL",      u"State"};

constexpr std::size_t AudioKindCount = 21;
// The position is the kind number, so obsolete kinds keep their places; removing one would shift
// the texts of the kinds after it.
constexpr const char16_t* AudioKindTexts[AudioKindCount] = {
    u"",           u"PFL",      u"PGM", u"AUX",  u"(obsolete)", u"(obsolete)", u"(obsolete)",
    u"OF",         u"CF",       u"SOF", u"MIDI", u"Master Pgm", u"Master Aux", u"FP",
    u"(obsolete)", u"PreFader", u"SEL", u"TALK", u"SI",         u"VCA",        u"DMX"};

// ExportIDLists indexes this with the format masked by 3, so the table needs four entries.
constexpr const char16_t* AudioFormatTexts[] = {u"Mono", u"Stereo", u"Surround 5.1",
                                                u"BaseAddrRange"};

constexpr char16_t UnknownTypeText[] = u"(unknown)";
// An audio id whose kind is this one is typed by its direction alone.
constexpr std::uint32_t DirectionOnlyKind = 63;
constexpr std::uint32_t BaseAddrRangeFormat = 3;

/// A logic range's logic id, with the range's owner, so that its texts find the range. It is
/// nobody's value: it takes its number without undo and announces no end.
struct TExportLogic
{
    // A range without an owner gives the id a null owner. The qualified SetValue call runs the
    // THexUint version directly, even if a class derived from it overrides the method.
    explicit TExportLogic(const ILogicProviderID& range)
        : ID(range.GetOwner() ? range.GetOwner()->AsBO() : nullptr,
             static_cast<Bo_ns::TValueRegister*>(nullptr),
             {},
             TLogicID::FlagInternal)
    {
        (void)ID.Bo_ns::THexUint::SetValue(range.GetLogicID());
    }

    TLogicID ID;
};

UString LogicTypeText(std::uint32_t type)
{
    // The type is unsigned, so one comparison covers every value outside the table: 29 reads
    // "State", 30 reads "(unknown)".
    return type < LogicTypeCount ? LogicTypeTexts[type] : UnknownTypeText;
}

// Kinds 21 and above have no entry in the kind table and read "(unknown)", as logic types
// beyond theirs do.
UString AudioKindText(std::uint32_t kind)
{
    return kind < AudioKindCount ? AudioKindTexts[kind] : UnknownTypeText;
}

UString AudioTypeText(TAudioID& id)
{
    const char16_t* direction = id.IsOutput() ? u"OUT" : u"IN";
    // Must come before the table lookup: 63 lies beyond the 21 kinds, so an input would otherwise
    // read "(unknown) IN" instead of "IN". An output of kind 2 passes on and reads "PGM OUT".
    if (id.GetProviderKind() == DirectionOnlyKind)
        return direction;
    return Platform::Format(u"%s %s", AudioKindText(id.GetProviderKind()), direction);
}

// Kinds the extended list leaves to the plain one: MIDI, the masters and VCA faders.
bool IsExtendedAudio(TAudioID& id)
{
    const std::uint32_t kind = id.GetProviderKind();
    // The numbers are positions in AudioKindTexts. An id must pass both tests, so a PGM id is
    // still left out when its format is the address range one.
    return kind != 10 && kind != 11 && kind != 12 && kind != 19
           && id.GetFormat() != BaseAddrRangeFormat;
}

// The first audio id of each of the device's ranges, by value.
std::vector<TAudioID*> AudioIDsOf(TBaseDevice& device)
{
    std::vector<TAudioID*> ids;
    for (const TAudioRangeList::TEntry& entry : device.GetAudioIDProviders()) {
        // Entries without a range, and ranges that give no first id, are skipped, so the sort and
        // the exports can dereference each pointer unchecked. The vector only borrows the ids.
        if (TAudioID* id = entry.Range ? entry.Range->GetAudioID(0) : nullptr)
            ids.push_back(id);
    }
    // Ids of equal value keep the order of the device's range list, so repeated exports of an
    // unchanged list come out alike.
    std::stable_sort(ids.begin(), ids.end(), [](const TAudioID* a, const TAudioID* b) {
        // Compares as signed numbers: a value with the top bit set is negative and sorts first,
        // 0x80000001 before 0x00000001.
        return static_cast<std::int32_t>(a->GetValue()) < static_cast<std::int32_t>(b->GetValue());
    });
    return ids;
}

// The registration list is sorted in place: the order stays for those who read it next.
TLogicProviderIDs& SortedLogicRanges(TBaseDevice& device)
{
    TLogicProviderIDs& ranges = device.GetRegisteredLogicProviders();
    SortLogicProviderIDs(ranges);
    // Callers loop over the device's own list, not a copy, so a loop body must not register or
    // remove ranges.
    return ranges;
}

std::vector<IVirtualMixer*> MixersOf(const TBaseDevice& device)
{
    std::vector<IVirtualMixer*> mixers;
    // A missing child and a child of another type both end as null here, which gives a count of 0
    // and an empty result.
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(device.GetChildByID(VirtualMixersID));
    const std::uint32_t count = vector ? vector->Size() : 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (auto* mixer = dynamic_cast<IVirtualMixer*>(vector->GetByIndex(index)))
            mixers.push_back(mixer);
    }
    return mixers;
}

std::uint32_t ChannelLogicValue(IFaderCh& channel, std::uint32_t index)
{
    // Index 0 fills the fader start column and index 1 the PFL column of the channel section. A
    // channel without that range is written as 0x00000000.
    const ILogicProviderID* range = channel.GetLogicProvider(index, false);
    return range ? range->GetLogicID() : 0;
}

std::uint32_t ChannelSourceValue(IFaderCh& channel)
{
    const TAudioID* source = channel.GetSource();
    return source ? source->GetValue() : 0;
}

// Both exports use this, so their pot lines are alike. Unlike the logic and audio lines, these
// keep the registration order.
void AddPotLines(TBaseDevice& device, Platform::TStringList& lines)
{
    for (IPotProviderID* range : device.GetRegisteredPotProviders())
        (void)lines.Add(
            Platform::Format(u"0x%08x=%s", range->GetPotID().GetValue(), range->GetText(0, false)));
}

void AddChannelSection(const UString& deviceText,
                       IVirtualMixer& mixer,
                       Platform::TStringList& lines)
{
    (void)lines.Add(u"\n\n[Channels." + deviceText + u"." + LabelOf(mixer.AsBO()) + u"]");
    (void)lines.Add(u"; ID = Name; FaderStartLogic; PFL Logic; Input AudioID");
    // The heading and the column line are already in the list, so a mixer without channels still
    // gets its section, with no entries.
    IQVRedirector* channels = mixer.GetFaderChannels();
    const std::uint32_t count = channels ? channels->Count() : 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        // Elements that are no fader channel, or have no object behind them, are skipped. A
        // channel with id 5, fader start logic 0x01000010, no PFL logic and no source ends in
        // "0x0005=", its label, then ";0x01000010;0x00000000;0x00000000".
        auto* channel = dynamic_cast<IFaderCh*>(channels->GetElement(index));
        IQVObject* object = channel ? channel->AsQVO() : nullptr;
        if (!object)
            continue;
        (void)lines.Add(Platform::Format(u"0x%04x=%s;0x%08x;0x%08x;0x%08x", object->AsBO()->GetID(),
                                         LabelOf(object), ChannelLogicValue(*channel, 0),
                                         ChannelLogicValue(*channel, 1),
                                         ChannelSourceValue(*channel)));
    }
}

UString DeviceText(TBaseDevice& device)
{
    return device.GetPropertyText(u"Name", nullptr, u"");
}

}  // namespace

// Appends without clearing the list, so several devices can share one. Each audio id found is
// written here, including those ExportIDLists leaves out. The call also reorders the device's
// registered logic ranges.
void TBaseDevice::ExportIDNames(Platform::TStringList& lines)
{
    const UString device = DeviceText(*this);
    (void)lines.Add(u"[Logic." + device + u"]");
    for (const ILogicProviderID* range : SortedLogicRanges(*this)) {
        TExportLogic logic(*range);
        (void)lines.Add(Platform::Format(u"0x%08x=%s", logic.ID.GetValue(),
                                         logic.ID.GetDisplayText(false, true)));
    }
    (void)lines.Add(u"\n[Audio." + device + u"]");
    for (TAudioID* id : AudioIDsOf(*this))
        (void)lines.Add(
            Platform::Format(u"0x%08x=%s", id->GetValue(), id->GetPairText(true, false, true)));
    (void)lines.Add(u"\n[Potentiometer." + device + u"]");
    AddPotLines(*this, lines);
}

void TBaseDevice::ExportIDLists(Platform::TStringList& lines)
{
    const UString device = DeviceText(*this);
    (void)lines.Add(u"\n\n[Logic." + device + u"]");
    (void)lines.Add(u"; ID = Name;Type");
    for (const ILogicProviderID* range : SortedLogicRanges(*this)) {
        // Built anew for each range and gone after its line; the display text and source type are
        // asked of this temporary id, not of the range.
        TExportLogic logic(*range);
        (void)lines.Add(Platform::Format(u"0x%08x=%s;%s", logic.ID.GetValue(),
                                         logic.ID.GetDisplayText(false, true),
                                         LogicTypeText(logic.ID.GetSourceType())));
    }
    (void)lines.Add(u"\n\n[Audio." + device + u"]");
    (void)lines.Add(u"; ID = Name;Type;Format");
    // Filtering happens after the sort, so the remaining ids keep the relative order they have in
    // the plain export.
    for (TAudioID* id : AudioIDsOf(*this)) {
        if (!IsExtendedAudio(*id))
            continue;
        (void)lines.Add(Platform::Format(u"0x%08x=%s;%s;%s", id->GetValue(),
                                         id->GetPairText(true, false, true), AudioTypeText(*id),
                                         AudioFormatTexts[id->GetFormat() & 3]));
    }
    (void)lines.Add(u"\n\n[Potentiometer." + device + u"]");
    (void)lines.Add(u"; ID = Name");
    AddPotLines(*this, lines);
    // Channel sections come last, one for each mixer, in the order of the mixer vector.
    for (IVirtualMixer* mixer : MixersOf(*this))
        AddChannelSection(device, *mixer, lines);
}

}  // namespace Qvd_ns
