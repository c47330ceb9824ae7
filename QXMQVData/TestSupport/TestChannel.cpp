/*
 * Implements test channels and the part of the test unit that lists them and keeps its mode. A
 * channel enters its audio-id range in the device's provider list while it is being built and
 * takes it out when destroyed. The unit's filtered count, access and index all work on the same
 * freshly built list, so their indexes agree as long as channels and filter stay the same. The
 * mode is looked up in the hardware database from the unit's mode bits.
 */
#include "TestChannel.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <array>

namespace Testing {

namespace {

constexpr std::array<const char16_t*, 3> PartnerSettings = {u"HeadRoom", u"Dither", u"AES"};

// The device's object id, which goes into the top byte of the range address; 0 for a unit without
// a device.
std::uint32_t DeviceNumberOf(const TTestUnit& unit)
{
    Qvd_ns::IBaseDevice* device = unit.GetDevice();
    return device ? device->AsQVO()->AsBO()->GetID() : 0;
}

void AddNumber(Qvd_ns::TQVObject& object, const char16_t* name, int value)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    // The value is set only if AddProperty hands back a property.
    if (Bo_ns::IQXMProperty* property = object.AddProperty(info, Qvd_ns::TQVObject::FixedGroupName))
        (void)property->SetValue(Bo_ns::TQXMPropertyData(value));
}

// With neither direction bit set the filter does not restrict direction and admits every channel.
// With only FilterInputs set an input passes and an output does not; with both set, both pass.
bool Admits(Qvd_ns::TChannelFilter filter, const TTestChannel& channel)
{
    const bool inputs = filter.Has(Qvd_ns::IIOUnit::FilterInputs);
    const bool outputs = filter.Has(Qvd_ns::IIOUnit::FilterOutputs);
    if (!inputs && !outputs)
        return true;
    return channel.IsOutput() ? outputs : inputs;
}

// The channels the filter admits, a stereo one twice when the filter asks for it.
std::vector<TTestChannel*> Listed(const std::vector<std::unique_ptr<TTestChannel>>& channels,
                                  Qvd_ns::TChannelFilter filter)
{
    const bool twice = filter.Has(Qvd_ns::IIOUnit::FilterStereoTwice);
    std::vector<TTestChannel*> listed;
    for (const auto& channel : channels) {
        if (!Admits(filter, *channel))
            continue;
        // The second entry follows directly on the first. With mono A, stereo B and mono C the
        // list is A, B, B, C: the count is 4 and indexes 1 and 2 both give B.
        listed.push_back(channel.get());
        if (twice && channel->Stereo)
            listed.push_back(channel.get());
    }
    return listed;
}

}  // namespace

// The range words follow from the arguments: device 3, address 5, output and stereo give
// 0x03000000, 0x00400000, 0x8000 and 5, together 0x03408005, with a count of 2. Members are
// initialized in the order of their declaration, whatever the order here: FRange must come before
// FValue, whose initializer enters it in the device's list, and FValue before FirstID, which is
// built from it.
TTestChannel::TTestChannel(TTestUnit& unit,
                           std::uint32_t id,
                           std::uint32_t address,
                           bool output,
                           std::int32_t ioType,
                           bool stereo)
    : TQVObject(&unit, id, false, 0)
    , Stereo(stereo)
    , FRange(this,
             TTestAudioRange::Addr(DeviceNumberOf(unit), address, output, stereo ? 1 : 0),
             TTestAudioRange::Info(stereo ? 2 : 1, Qvd_ns::AudioKindUnitIO))
    , FValue(Enter(FRange.Words.DataAddr))
    , FirstID(unit.GetProject(), FValue)
{
    AddNumber(*this, u"IOType", ioType);
    for (const char16_t* name : PartnerSettings)
        AddNumber(*this, name, 0);
    // From here on the range answers this id for every index.
    FRange.FirstID = &FirstID;
}

TTestChannel::~TTestChannel()
{
    // The provider list refers to this channel's own member, so the entry must go before the
    // channel does. With no live device there is no list to clean up.
    if (Qvd_ns::IBaseDevice* device = LiveDevice())
        (void)device->GetAudioIDProviders().Erase(&FRange);
}

// Passes the value through unchanged, so that entering the range can take place inside the
// initializer list, before the id is built.
std::uint32_t TTestChannel::Enter(std::uint32_t value)
{
    if (Qvd_ns::IBaseDevice* device = LiveDevice())
        (void)device->GetAudioIDProviders().Append(&FRange);
    return value;
}

Qvd_ns::IBaseDevice* TTestChannel::LiveDevice() const
{
    // A unit its device destroys goes while the device is half gone: a parent is asked
    // only while it is still a block object.
    for (Bo_ns::IBlockObject* node = GetParent(); node && Bo_ns::IBlockObject::IsBlockObject(node);
         node = node->GetParent()) {
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return device;
    }
    return nullptr;
}

Platform::UString TTestChannel::LabelText() const
{
    return GetLabelValue()->GetText();
}

// Copies the stereo flag, label and partner settings, and tells whether any of them changed on the
// partner. A partner of another channel class is left alone.
bool TTestChannel::CopySettingsTo(Qvd_ns::IQVChannel& partner)
{
    auto* other = dynamic_cast<TTestChannel*>(&partner);
    if (!other)
        return false;
    bool changed = false;
    // Only a channel at an even address passes its stereo flag on: one at address 4 does, one at 5
    // leaves the partner's flag as it is.
    if ((FirstID.GetAddress() & 1) == 0 && other->Stereo != Stereo) {
        other->Stereo = Stereo;
        changed = true;
    }
    // The setter stands left of the "or" so that it runs even when an earlier setting has already
    // changed; the other way round it would be skipped. The same holds for the loop below.
    if (other->LabelText() != LabelText())
        changed = other->GetLabelValue()->SetText(LabelText()) || changed;
    for (const char16_t* name : PartnerSettings) {
        const int value = GetPropValue<int>(name, false);
        changed = other->SetPropValue(name, value) == Bo_ns::prChanged || changed;
    }
    return changed;
}

// ---- The unit's channels and mode ---------------------------------------------------------

TTestChannel&
TTestUnit::AddChannel(std::uint32_t address, bool output, std::int32_t ioType, bool stereo)
{
    // Ids start at 1 and follow the order of adding.
    const auto id = static_cast<std::uint32_t>(IOChannels.size() + 1);
    IOChannels.push_back(
        std::make_unique<TTestChannel>(*this, id, address, output, ioType, stereo));
    // The reference stays valid when more channels are added, since the vector moves only the
    // owning pointers.
    return *IOChannels.back();
}

std::uint32_t TTestUnit::GetFilteredChannelCount(Qvd_ns::TChannelFilter filter)
{
    return static_cast<std::uint32_t>(Listed(IOChannels, filter).size());
}

Qvd_ns::IQVChannel* TTestUnit::GetFilteredChannel(std::uint32_t index,
                                                  Qvd_ns::TChannelFilter filter)
{
    const std::vector<TTestChannel*> listed = Listed(IOChannels, filter);
    // An index past the end, or any index on an empty list, gives null.
    return index < listed.size() ? listed[index] : nullptr;
}

std::int32_t TTestUnit::GetFilteredChannelIndex(const Qvd_ns::IQVChannel* channel,
                                                Qvd_ns::TChannelFilter filter)
{
    const std::vector<TTestChannel*> listed = Listed(IOChannels, filter);
    // A stereo channel listed twice is found at its first place, so for the list A, B, B, C the
    // index of B is 1. A channel the filter leaves out, or a null one, gives -1.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i] == channel)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool TTestUnit::SetModeBits(std::uint32_t number, std::uint32_t mask)
{
    // Saved before the bits change, so that undo gets the old state. This happens even if the new
    // bits turn out equal to the old ones.
    if (Bo_ns::IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Mode", Platform::Format(u"%u", number));
    // Bits outside the mask are kept and those inside are replaced: with ModeBits 0x35, mask 0x0F
    // and number 0x02 the result is 0x30 | 0x02 = 0x32. The number itself is not masked, so a bit
    // it has outside the mask is set too.
    const std::uint32_t bits = number | (ModeBits & ~mask);
    const bool changed = bits != ModeBits;
    ModeBits = bits;
    return changed;
}

// Null without a database, for a part type the database does not know, or when no mode matches.
Hwinfo_ns::IHWPartMode* TTestUnit::GetMode()
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(PartType) : nullptr;
    if (!part)
        return nullptr;
    Bo_ns::TObjectsList modes;
    (void)database->ListPartModes(part, modes);
    for (std::uint32_t i = 0; i < modes.Count(); ++i) {
        auto* mode = dynamic_cast<Hwinfo_ns::THWPartMode*>(modes[i].GetObject<Bo_ns::IHWInfo>());
        // The first match in the database's order wins; entries that are not a THWPartMode are
        // passed over.
        if (mode && mode->MatchesFctBlockBits(ModeBits))
            return mode;
    }
    return nullptr;
}

bool TTestUnit::SetChannelStereo(Qvd_ns::IQVChannel*& channel, bool stereo)
{
    auto* own = dynamic_cast<TTestChannel*>(channel);
    // False means nothing changed: the channel is null, of another class, or already in the wanted
    // state.
    if (!own || own->Stereo == stereo)
        return false;
    // Only the flag changes; the words of the channel's range keep the format and count given at
    // construction.
    own->Stereo = stereo;
    return true;
}

}  // namespace Testing
