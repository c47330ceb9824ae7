/*
 * Turns an audio id into the texts shown for it: alone, as one half of a pair, or by the unit that
 * provides it. GetDisplayText is the centre: it settles empty ids and ids without a family device,
 * lets FamilyText choose the wording by provider kind, then adds channel name and device prefix.
 * FamilyText passes the channels of I/O units on to ChannelText. GetPairText builds on
 * GetDisplayText, using GetPairPartner or shifted copies of the id for the second half. Objects
 * that cannot be resolved mostly end in UnknownText rather than an error.
 */
#include "AudioID.h"
#include "AudioIDInternal.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <iterator>

namespace Qvd_ns {

using AudioIDDetail::FirstIDMask;
using AudioIDDetail::FormatOf;
using AudioIDDetail::IntProperty;
using AudioIDDetail::IsOneOf;
using AudioIDDetail::UnknownText;
using Bo_ns::IBlockObject;
using Platform::UString;
using Platform::UStringView;

namespace {

// The fader's position among its mixer's faders; -1 for a fader the mixer does not show.
// The view answers 0 for a stranger, so the element there must be the fader itself.
std::int32_t ShownFaderPosition(IVirtualMixer& mixer, IBlockObject* fader)
{
    IQVRedirector* faders = mixer.GetFaders();
    auto* element = dynamic_cast<Bo_ns::IQXMEditObject*>(fader);
    if (!faders || !element)
        return -1;
    const std::uint32_t position = faders->IndexOf(element);
    return faders->GetElement(position) == element ? static_cast<std::int32_t>(position) : -1;
}

constexpr char16_t UnassignedKey[] = u"STR_UNASSIGNED";

UString TextProperty(IQVObject& object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

UString LabelValueText(IQVObject& object)
{
    Bo_ns::TQXMEditObject* edit = object.AsEditObject();
    Bo_ns::TBBaseStringIntf* label = edit ? edit->GetLabelValue() : nullptr;
    return label ? label->GetAsText() : UString();
}

}  // namespace

// Texts.

UString TAudioID::DevicePrefix(bool withDevice) const
{
    // Gives an empty string when no device is wanted or found, so callers can put the prefix in
    // front unconditionally. The dot is part of the prefix and appears only together with a name.
    IBaseDevice* device = withDevice ? GetDevice() : nullptr;
    IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->GetConfigPartName() + u"." : UString();
}

// Sets complete only when the text already says everything, which stops GetDisplayText from adding
// a channel name; on the other paths the caller's value is left as it was.
UString
TAudioID::ChannelText(IBlockObject& providing, bool shortForm, bool withSubChannel, bool& complete)
{
    auto* channel = dynamic_cast<IQVChannel*>(&providing);
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    if (!object)
        return UnknownText;
    const std::int32_t ioType = IntProperty(*object, u"IOType", 1);
    const UString label = LabelValueText(*object);
    const UString hwLabel = TextProperty(*object, u"HWLabel");
    IIOUnit* unit = object->GetIOUnit();
    if (ioType == 37) {
        complete = true;
        IQVObject* unitObject = unit ? unit->AsQVO() : nullptr;
        IBaseDevice* unitDevice = unitObject ? unitObject->GetDevice() : nullptr;
        IQVObject* projectObject = FProject ? FProject->AsQVO() : nullptr;
        return Platform::Format(
            u"%s@%s.%s.%s", label.empty() ? hwLabel : label, LabelOf(unitObject),
            LabelOf(unitDevice ? unitDevice->AsQVO() : nullptr),
            projectObject ? TextProperty(*projectObject, u"ProjectID") : UString());
    }
    UString text;
    // The short form is the bare label, but without a label it falls back to the long form so that
    // the signal can still be told apart. An output labelled "Mic" of type 13 with hardware label
    // "3" reads "Mic" in short form, and "OUT", the interface text, then ".3 : Mic" in long form.
    if (!shortForm || label.empty()) {
        const std::int32_t association = IntProperty(*object, u"Assoc", 1);
        text = Platform::Format(u"%s %s", IsOutput() ? u"OUT" : u"IN",
                                unit ? unit->GetInterfaceText(association) : UString());
        if (IsOneOf(static_cast<std::uint32_t>(ioType), {13, 14, 15, 16, 20, 21, 29, 30, 36, 37}))
            text += u"." + hwLabel;
        if (withSubChannel && GetFormat() != 0)
            text += GetSubChannel() == 1 ? u" R" : u" L";
        text += u" : ";
    }
    return text + (label.empty() ? hwLabel : label);
}

// The provider kind selects the branch, and each branch still checks the providing object with a
// dynamic_cast, because the kind is only a number taken from the id's record. A mismatch gives
// UnknownText, as does a kind that no branch handles.
UString TAudioID::FamilyText(bool shortForm, bool withSubChannel, bool withMixer, bool& complete)
{
    IBlockObject* providing = LiveProvidingObject();
    IBaseDevice* device = GetDevice();
    const std::uint32_t kind = GetProviderKind();
    if (!providing || !device)
        return UnknownText;
    if (IsOneOf(kind, {AudioKindPFL, AudioKindPgmBus, AudioKindAuxBus, AudioKindCleanFeed})) {
        auto* bus = dynamic_cast<ISumBus*>(providing);
        if (!bus || !bus->AsQVO())
            return UnknownText;
        IVirtualMixer* mixer = device->GetVirtualMixer(bus->AsVirtualMixerChild()->GetMixerID());
        UString text;
        if (withMixer && device->GetVirtualMixers().Size() == 1 && mixer)
            text = LabelOf(mixer->AsBO()) + u".";
        return text + bus->AsQVO()->GetInfoText();
    }
    if (IsOneOf(kind,
                {AudioKindOutputFct, AudioKindSuperOutputFct, AudioKindFixedProc, AudioKindSelector,
                 AudioKindTalkbackOutput, AudioKindSwitchInsert, AudioKindDownmix})) {
        const auto* object = dynamic_cast<const IQVObject*>(providing);
        return object ? object->GetInfoText() : UString(UnknownText);
    }
    struct TSystemSignal
    {
        std::uint32_t Kind;
        std::uint32_t Provider;
        const char16_t* Format;
    };
    // Pairs each system kind with the index of its provider in the audio object and with its text;
    // a new system signal needs all three.
    static constexpr TSystemSignal SystemSignals[] = {
        {AudioKindMIDI, IAudio::ProviderMIDI, u"MIDI %d"},
        {AudioKindMasterPgm, IAudio::ProviderMasterPgm, u"Master PGM %d"},
        {AudioKindMasterAux, IAudio::ProviderMasterAux, u"Master AUX %d"},
        {AudioKindVCAFader, IAudio::ProviderVCA, u"VCA %d"},
    };
    for (const TSystemSignal& signal : SystemSignals) {
        if (kind != signal.Kind)
            continue;
        auto* audio = dynamic_cast<IAudio*>(providing);
        ISignalProvidingObject* signals = audio ? audio->AsSignalProvidingObject() : nullptr;
        IAudioIDProvider* range = signals ? signals->GetProvider(signal.Provider) : nullptr;
        if (!range)
            return UnknownText;
        // Numbers count from 1 relative to the start of the range: in a VCA range starting at
        // 0x7C00, address 0x7C02 reads "VCA 3". Both operands are made signed first, so that an
        // address below the start gives a small or negative number instead of a huge unsigned one.
        const auto number = static_cast<std::int32_t>(GetAddress())
                            - static_cast<std::int32_t>(range->GetFirstAddress()) + 1;
        return Platform::Format(signal.Format, number);
    }
    if (kind == AudioKindPreFader) {
        auto* layer = dynamic_cast<ILayer*>(providing);
        IFader* fader = layer ? layer->GetFader() : nullptr;
        if (!fader || !layer->AsQVO())
            return UnknownText;
        IVirtualMixerVirtualChild* member = fader->AsVirtualMixerChild();
        IVirtualMixer* mixer = device->GetVirtualMixer(member ? member->GetMixerID()
                                                              : IVirtualMixerVirtualChild::NoMixer);
        UString text;
        if (mixer && (withMixer || device->GetVirtualMixers().Size() > 1))
            text = LabelOf(mixer->AsBO()) + u".";
        IBlockObject* faderNode = fader->AsBO();
        // Position -1 stands for a fader that is not shown or has no mixer, and it prints as 0
        // because of the + 1 below. Shown faders therefore start at 1.
        const std::int32_t position = mixer ? ShownFaderPosition(*mixer, faderNode) : -1;
        // Layers are lettered by their block id: id 0 gives A, id 1 gives B. The third shown
        // fader's first layer reads "PreFader 3 A".
        const auto letter = static_cast<char16_t>(u'A' + layer->AsQVO()->AsBO()->GetID());
        return text
               + Platform::Format(u"%s %d ", AudioKindNames[AudioKindPreFader].Short, position + 1)
               + UString(1, letter);
    }
    if (kind == AudioKindUnitIO) {
        // This kind covers both a whole unit and a single channel of it, so the object's type
        // decides. A unit is named by its configuration text, direction and sub-channel number;
        // anything else is tried as a channel.
        if (auto* unit = dynamic_cast<IIOUnit*>(providing)) {
            UString text =
                Platform::Format(u"%s %s", unit->GetConfigPartText(1), IsOutput() ? u"OUT" : u"IN");
            if (withSubChannel)
                text += Platform::Format(u" %d", GetSubChannel());
            return text;
        }
        return ChannelText(*providing, shortForm, withSubChannel, complete);
    }
    return UnknownText;
}

// The empty test comes first because an unassigned id has its own text. An id whose device is
// missing or not of the family kind gets plain UnknownText without device prefix, whereas an
// unknown text from FamilyText still receives the prefix.
UString
TAudioID::GetDisplayText(bool shortForm, bool withSubChannel, bool withDevice, bool withMixer)
{
    if (IsEmpty())
        return DatabaseText(UnassignedKey);
    (void)LiveProvidingObject();
    if (!GetDevice() || FDeviceKind != IBaseDevice::KindFamily)
        return UnknownText;
    bool complete = false;
    UString text = FamilyText(shortForm, withSubChannel, withMixer, complete);
    const std::uint32_t count = FDataInfo & TAudioRangeWords::CountMask;
    const std::uint32_t ownFormat = FormatOf(GetValue());
    // Only stereo and surround ids get a channel name, and a count of 0 is excluded because it
    // divides below. In a range starting at 0x0100 with count 2, address 0x0101 gives index 1 and
    // adds " R". An index past the eight names adds nothing.
    if (withSubChannel && !complete && count != 0 && (ownFormat == 1 || ownFormat == 2)) {
        const std::uint32_t index =
            ((GetAddress() - (FDataAddr & AddressMask)) & AddressMask) % count;
        if (index < std::size(AudioChannelNames))
            text += UString(u" ") + AudioChannelNames[index].Short;
    }
    return DevicePrefix(withDevice) + text;
}

// Makes an id for the given sub-channel counted from the start of the providing range, not from
// this id's own address. Direction, format and device number stay as they are, since only the
// address bits are replaced, and the project and range record are copied so that the copy can
// produce texts by itself.
TAudioID TAudioID::CopyAt(std::uint32_t subChannel) const
{
    TAudioID copy(GetValue(), FlagInternal);
    copy.FProject = FProject;
    copy.FProjectNode = FProjectNode;
    copy.CopyRecord(*this);
    const std::uint32_t address = ((FDataAddr & FirstIDMask) + subChannel) & AddressMask;
    copy.StoreRaw((GetValue() & ~AddressMask) | address);
    return copy;
}

// The partner on a family device is the first id of the sibling whose block id is one higher in
// the same vector, so object 4 pairs with object 5. Elsewhere it is simply the next id value. The
// answer does not tell whether partner was written: that second case fills it and still answers
// false, while an unsuitable kind answers false and leaves it alone. A null partner gives false in
// every case.
bool TAudioID::GetPairPartner(TAudioID* partner)
{
    if (!IsOneOf(GetProviderKind(), {AudioKindOutputFct, AudioKindSuperOutputFct, AudioKindUnitIO}))
        return false;
    if (FDeviceKind != IBaseDevice::KindFamily) {
        if (partner) {
            partner->FProject = FProject;
            partner->FProjectNode = FProjectNode;
            partner->ReInit(nullptr, GetValue() + 1);
        }
        return false;
    }
    IBlockObject* providing = LiveProvidingObject();
    IBlockObject* parent = providing ? providing->GetParent() : nullptr;
    const auto* vector = dynamic_cast<const Bo_ns::IBOBaseVector*>(parent);
    IBlockObject* sibling = vector ? vector->GetByID(providing->GetID() + 1) : nullptr;
    if (!partner)
        return false;
    if (!sibling) {
        partner->Clear();
        return true;
    }
    auto* signals = dynamic_cast<ISignalProvidingObject*>(sibling);
    // A sibling without a usable provider leaves the partner as the caller passed it, and the
    // answer is still true. GetPairText therefore starts from an empty partner and checks IsSet.
    if (signals && signals->GetProviderCount() > 0) {
        if (IAudioIDProvider* first = signals->GetProvider(0)) {
            partner->FProject = FProject;
            partner->FProjectNode = FProjectNode;
            partner->ReInit(first, first->GetDataAddr());
        }
    }
    return true;
}

// The order of the branches matters: a stereo id needs no partner and is settled first, then the
// kinds whose halves belong to separate objects, then fixed processors and empty ids. What remains
// is taken as two sub-channels of one range. The branches leave the device name out, because it is
// added once at the end.
UString TAudioID::GetPairText(bool shortForm, bool withDevice, bool withMixer)
{
    (void)LiveProvidingObject();
    const std::uint32_t kind = GetProviderKind();
    const bool family = FDeviceKind == IBaseDevice::KindFamily;
    const bool pairKind =
        IsOneOf(kind, {AudioKindOutputFct, AudioKindSuperOutputFct, AudioKindUnitIO});
    UString text;
    if (IsSet() && GetFormat() == 1) {
        text = GetDisplayText(shortForm, false, false, withMixer) + u" (Stereo)";
    } else if (pairKind && family) {
        // Each half of a family pair shows its side when the device is asked for; the
        // device itself goes in front of the whole pair once.
        TAudioID partner(0u, FlagInternal);
        (void)GetPairPartner(&partner);
        text = GetDisplayText(shortForm, withDevice, false, false) + u" + "
               + (partner.IsSet() ? partner.GetDisplayText(shortForm, withDevice, false, false)
                                  : UString(UnknownText));
    } else if ((pairKind || kind == AudioKindFixedProc) && !family) {
        TAudioID partner = CopyAt(0);
        // CopyAt(0) serves only to carry over project and record; the address is then replaced by
        // the one after this id's own. Masking the sum wraps 0x7FFF to 0 and keeps a carry out of
        // bit 15, which holds the direction.
        partner.StoreRaw((GetValue() & ~AddressMask) | ((GetAddress() + 1) & AddressMask));
        text = GetDisplayText(shortForm, false, false, false) + u" + "
               + partner.GetDisplayText(shortForm, false, false, false);
    } else if (kind == AudioKindFixedProc) {
        auto* fixed = dynamic_cast<IFixedProc*>(LiveProvidingObject());
        text = fixed ? fixed->GetFirstElementName(shortForm, withDevice) : UString(UnknownText);
    } else if (IsEmpty()) {
        text = GetDisplayText(shortForm, false, false, false);
    } else {
        // Both halves are counted from the start of the range, so either id of a pair gives the
        // same text: with a range at 0x0100, the ids 0x0100 and 0x0101 both show the first and
        // then the second signal.
        text = CopyAt(0).GetDisplayText(shortForm, false, false, withMixer) + u" + "
               + CopyAt(1).GetDisplayText(shortForm, false, false, withMixer);
    }
    return DevicePrefix(withDevice) + text;
}

// Only a channel of an I/O unit on a family device has a unit name here. An unassigned id reads
// "(none)", which keeps it apart from one that cannot be resolved.
UString TAudioID::GetUnitName()
{
    if (IsEmpty())
        return u"(none)";
    auto* channel = dynamic_cast<IQVChannel*>(LiveProvidingObject());
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    IIOUnit* unit = object ? object->GetIOUnit() : nullptr;
    if (FDeviceKind == IBaseDevice::KindFamily && unit)
        return unit->GetConfigPartText(0);
    return UnknownText;
}

// Differs from GetUnitName in giving the unit's own label instead of its configuration text, and
// in not asking for a family device.
UString TAudioID::GetProviderUnitText()
{
    if (IsEmpty())
        return u"(none)";
    auto* channel = dynamic_cast<IQVChannel*>(LiveProvidingObject());
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    IIOUnit* unit = object ? object->GetIOUnit() : nullptr;
    IQVObject* unitObject = unit ? unit->AsQVO() : nullptr;
    return unitObject ? unitObject->AsEditObject()->GetLabel() : UString(UnknownText);
}

UString TAudioID::GetOwnerText() const
{
    return OwnerInfoText(GetOwner(), FName, UnknownText);
}

UString TAudioID::GetLabel() const
{
    // GetDisplayText is not const, hence the cast. The label is the short form with sub-channel,
    // without device or mixer.
    return const_cast<TAudioID*>(this)->GetDisplayText(true, true, false, false);
}

}  // namespace Qvd_ns
