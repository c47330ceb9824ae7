/*
 * Holds one audio signal as a 32-bit number and caches a record of the range that provides it. The
 * number is authoritative; the record is found by taking the device number to the project, the
 * project's device to its range list, and the matching range to the object two parents above it.
 * SetValue wraps the store between a notice that saves undo data and one that refreshes the
 * record, whereas the single-field setters store raw bits and, except for the device number, leave
 * the record as it was. Project and providing object are plain pointers, tested for liveness
 * before use. Validate turns the state into a code, and Fix turns that code into a message and an
 * emptied id.
 */
#include "AudioID.h"

#include "AudioIDInternal.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <atomic>
#include <initializer_list>

namespace Qvd_ns {

using AudioIDDetail::FirstIDMask;
using AudioIDDetail::FormatOf;
using AudioIDDetail::IntProperty;
using AudioIDDetail::IsOneOf;
using AudioIDDetail::UnknownText;
using Bo_ns::IBlockObject;
using Bo_ns::TQXMClassInfo;
using Platform::UString;
using Platform::UStringView;

namespace {

// Raised once per constructor, either in Init or directly in those that bypass it, and lowered in
// the destructor. A new constructor must do exactly one of the two, or LiveCount drifts.
std::atomic<int> LiveAudioIDs{0};

// The code NotifyApplication carries when an audio id goes away.
constexpr std::int32_t NotifyAudioIDGone = 5;
// Repairs, as the message generator's errors.
constexpr std::uint32_t RepairLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
// Value changes, written from formatter level 5 on.
constexpr std::uint32_t ChangeLogFlags = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelDebug;

bool IsLive(const IBlockObject* object)
{
    // Null answers false, so cached pointers can be passed in as they are. They may outlive their
    // targets, which is why this test precedes any call through them.
    return object && IBlockObject::IsBlockObject(object, "TAudioID");
}

// Whether the providing object is a channel of one of the I/O types.
bool IsChannelOfIOType(IBlockObject* providing, std::initializer_list<std::uint32_t> ioTypes)
{
    // The cast of a null pointer yields null, so an id whose providing object is absent or gone
    // belongs to no I/O type.
    auto* channel = dynamic_cast<IQVChannel*>(providing);
    if (!channel)
        return false;
    IQVObject* object = channel->AsQVO();
    // A channel without an object or without the property counts as type 1. None of the type lists
    // asked for below contains 1, so such a channel answers false to them all.
    const std::int32_t ioType = object ? IntProperty(*object, u"IOType", 1) : 1;
    return IsOneOf(static_cast<std::uint32_t>(ioType), ioTypes);
}

}  // namespace

namespace AudioIDDetail {

bool IsOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values)
{
    for (const std::uint32_t candidate : values)
        if (candidate == value)
            return true;
    return false;
}

std::uint32_t FormatOf(std::uint32_t dataAddr)
{
    // For example 0x05800010 masked gives 0x00800000, and shifted right by 22 that is 2.
    return (dataAddr & TAudioID::FormatMask) >> TAudioID::FormatShift;
}

// An integer property of the object; the default when it has none or it holds nothing.
std::int32_t IntProperty(IQVObject& object, UStringView name, std::int32_t defaultValue)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Bo_ns::IQXMProperty* property = properties ? properties->FindProperty(name, true) : nullptr;
    Bo_ns::TQXMPropertyData value;
    // The default stands in for a missing value, not for a zero one: a property that holds 0
    // returns 0.
    if (!property || !property->GetValue(value))
        return defaultValue;
    return value.AsInt();
}

}  // namespace AudioIDDetail

TQXMAudioIDDef::TQXMAudioIDDef()
    : TBaseQXMDataTypeDef(&ClassID_TAudioID, PropertyType)
{}

TAudioID::TAudioID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TAudioID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<Bo_ns::TValueRegister>(GetClassInfo(), 0))
    , FName(ClassParamText(GetClassInfo(), 1))
    , FFlags(ClassParamUInt(GetClassInfo(), 3, DefaultFlags))
    , FPreferredSubChannel(static_cast<std::uint8_t>(ClassParamUInt(GetClassInfo(), 2, 0)))
{
    // The value is still 0 here, so Init finds no device and the record ends up empty. The project
    // is kept for the values that arrive later.
    ResolveProject(nullptr);
    Init();
}

TAudioID::TAudioID(IBlockObject* owner,
                   Bo_ns::TValueRegister* valueRegister,
                   UStringView name,
                   std::uint8_t preferredSubChannel,
                   std::uint32_t flags)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(0, owner, valueRegister)
    , FName(name)
    , FFlags(flags)
    , FPreferredSubChannel(preferredSubChannel)
{
    ResolveProject(nullptr);
    Init();
}

TAudioID::TAudioID(IQVProject* project, std::uint32_t value)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
{
    // Must come before Init: the value may already name a device, and Init's refresh can reach
    // that device only through the project.
    ResolveProject(project);
    Init();
}

TAudioID::TAudioID(IQVProject* project, IAudioIDProvider* provider, std::uint32_t flags)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(
          provider ? provider->GetDataAddr() & DeviceMask : 0, nullptr, nullptr)
    , FFlags(flags)
{
    ++LiveAudioIDs;
    ResolveProject(project);
    // The record is read straight from the given provider. A search would start from address 0 and
    // could settle on a different range, or on none.
    TakeRecord(provider, GetDevice());
}

TAudioID::TAudioID(std::uint32_t value, std::uint32_t flags)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
    , FFlags(flags)
{
    ++LiveAudioIDs;
}

TAudioID::TAudioID(const TAudioID& other)
    : IQXMClass(other)
    , THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
    , TQXMEditObject(other)
    , FFlags(other.FFlags)
{
    ++LiveAudioIDs;
    FProject = other.FProject;
    FProjectNode = other.FProjectNode;
    // Copying the record avoids a device lookup and a walk through the ranges for each copied id.
    CopyRecord(other);
}

TAudioID::TAudioID(IAudioID& other)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(
          other.GetValue(),
          other.AsRegisteredValue() ? other.AsRegisteredValue()->GetOwner() : nullptr,
          nullptr)
{
    ++LiveAudioIDs;
    // Another TAudioID lends its project and record directly. Any other implementation supplies
    // just value and owner, so below the project is derived from the owner and the record is
    // searched; the flags then stay at their default.
    if (const auto* audioID = dynamic_cast<const TAudioID*>(&other)) {
        FProject = audioID->FProject;
        FProjectNode = audioID->FProjectNode;
        FFlags = audioID->FFlags;
        CopyRecord(*audioID);
        return;
    }
    ResolveProject(nullptr);
    FDeviceKind = 0;
    Refresh(nullptr);
}

TAudioID& TAudioID::operator=(const TAudioID& other)
{
    // Without this exit, assigning an id to itself would erase its name and its preferred
    // sub-channel.
    if (&other == this)
        return *this;
    AssignClassInfo(other);
    AssignRegistration(other);
    // Bypasses this class's SetValue, so the old phase is not kept and neither property notice
    // runs.
    StoreRaw(other.GetValue());
    FName.clear();
    FFlags = other.FFlags;
    FProject = other.FProject;
    FProjectNode = other.FProjectNode;
    FPreferredSubChannel = 0;
    CopyRecord(other);
    return *this;
}

TAudioID::~TAudioID()
{
    // The liveness test comes last but before the call, because an id can be destroyed after its
    // project or while the application is going down. The cast hands over the address of the
    // IAudioID base, which with several bases need not equal this.
    if (FProject && !HasFlag(FlagInternal) && GetProcessQXMApp() && IsLive(FProjectNode))
        FProject->NotifyApplication(NotifyAudioIDGone, static_cast<const IAudioID*>(this));
    --LiveAudioIDs;
}

std::unique_ptr<Bo_ns::IQXMClass> TAudioID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TAudioID>(owner, classInfo ? *classInfo : nullptr);
}

int TAudioID::LiveCount()
{
    return LiveAudioIDs.load();
}

void TAudioID::Init()
{
    ++LiveAudioIDs;
    ClearRecord();
    FDeviceKind = 0;
    // A 0 here means "keep the value", so this just refreshes the record for the number given to
    // the constructor.
    ReInit(nullptr, 0);
}

void TAudioID::ResolveProject(IQVProject* project)
{
    FProject = project ? project : ProjectOfOwner(GetOwner());
    // The view is taken now because the cast itself needs a living project; later the stored
    // pointer can be tested without touching the project.
    FProjectNode = FProject ? dynamic_cast<IBlockObject*>(FProject) : nullptr;
}

// The record.

void TAudioID::ClearRecord() const
{
    // The device kind is left alone on purpose of the callers' split: TakeRecord sets it before
    // clearing, so an id on a known device without a matching range still reports that device's
    // kind. Callers that want it gone reset it themselves.
    FDataInfo = 0;
    FDataAddr = 0;
    FProvidingObject = nullptr;
}

void TAudioID::CopyRecord(const TAudioID& other)
{
    FDeviceKind = other.FDeviceKind;
    FDataInfo = other.FDataInfo;
    FDataAddr = other.FDataAddr;
    FProvidingObject = other.FProvidingObject;
}

void TAudioID::Refresh(IAudioIDProvider* provider)
{
    IBaseDevice* device = GetDevice();
    // A given provider is taken as it is, without checking that its range contains the address.
    // The device is fetched once and serves both the search and the device kind.
    TakeRecord(provider ? provider : FindProviderOn(device), device);
}

void TAudioID::TakeRecord(IAudioIDProvider* provider, IBaseDevice* device)
{
    FDeviceKind = device ? device->DeviceKind() : 0;
    if (!provider) {
        ClearRecord();
        return;
    }
    FDataInfo = provider->GetDataInfo();
    FDataAddr = provider->GetDataAddr();
    // The range's parent is the vector that holds it, and the vector's parent is the providing
    // object. A missing link leaves that object null while the two data words stay filled.
    IBlockObject* range = provider->AsBlockObject();
    IBlockObject* vector = range ? range->GetParent() : nullptr;
    FProvidingObject = vector ? vector->GetParent() : nullptr;
}

IBlockObject* TAudioID::LiveProvidingObject() const
{
    if (!FProvidingObject)
        return nullptr;
    if (IsLive(FProvidingObject))
        return FProvidingObject;
    // The whole record goes, not just the pointer: from here on format and provider kind read as 0
    // until the next refresh.
    ClearRecord();
    return nullptr;
}

void TAudioID::ReInit(IAudioIDProvider* provider, std::uint32_t value)
{
    // 0 cannot be stored this way; Clear is the route to an empty id.
    if (value != 0)
        StoreRaw(value);
    Refresh(provider);
}

IAudioIDProvider* TAudioID::FindProvider()
{
    return FindProviderOn(GetDevice());
}

IAudioIDProvider* TAudioID::FindProviderOn(IBaseDevice* device) const
{
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    if (!deviceObject || !IsLive(deviceObject->AsBO()))
        return nullptr;
    const std::uint32_t value = GetValue();
    const std::uint32_t address = value & AddressMask;
    IAudioIDProvider* kept = nullptr;
    std::uint32_t keptCount = 0;
    std::uint32_t keptFormat = 0;
    for (const TAudioRangeList::TEntry& entry : device->GetAudioIDProviders()) {
        const TAudioRangeWords& words = *entry.Words;
        // Inputs and outputs share the address numbers, so direction is compared first. Value
        // 0x05008012 against a range at 0x05000010 differs in bit 15 and is skipped, although the
        // address lies just 2 above the first one.
        if (((words.DataAddr ^ value) & OutputBit) != 0)
            continue;
        const std::uint32_t count = words.DataInfo & TAudioRangeWords::CountMask;
        const std::uint32_t format = FormatOf(words.DataAddr);
        // Below the first address the difference wraps past every width.
        if (address - (words.DataAddr & AddressMask) >= AudioRangeWidth(format, count))
            continue;
        // A later range of equal count wins; a narrower kept one stays.
        if (!kept || keptCount >= count) {
            kept = entry.Range;
            keptCount = count;
            keptFormat = format;
        }
        // An ordinary range ends the search at once; a base-address range is held while a better
        // one is sought. If one of count 64 is kept, a matching stereo range of count 2 replaces
        // it and is returned, but one of count 128 does not replace it and the loop goes on.
        if (keptFormat < AudioFormatBaseAddrRange)
            return kept;
    }
    return kept;
}

IBlockObject* TAudioID::GetProvidingObject()
{
    return LiveProvidingObject();
}

IBaseDevice* TAudioID::GetDevice() const
{
    const std::uint32_t number = GetDeviceID();
    // The project is not called until its block-object view has proved alive. Device number 0
    // means no device and is never looked up.
    if (!FProject || number == 0 || !IsLive(FProjectNode))
        return nullptr;
    return FProject->GetDevice(number);
}

IBaseDevice* TAudioID::GetOwnerDevice() const
{
    return OwnerDeviceOf(GetOwner());
}

IVirtualMixer* TAudioID::GetMixer()
{
    // Searches the device's ranges afresh instead of using the cached providing object, so the
    // answer fits the present value even when the record does not.
    IAudioIDProvider* provider = FindProvider();
    IBlockObject* range = provider ? provider->AsBlockObject() : nullptr;
    IBlockObject* vector = range ? range->GetParent() : nullptr;
    return MixerOfProviding(vector ? vector->GetParent() : nullptr, GetDevice());
}

// The value.

bool TAudioID::SetValue(std::uint32_t value)
{
    if (value == GetValue())
        return false;
    Bo_ns::TQXMPropertyData data;
    // Has to run before the store, since the undo step it saves contains the old value.
    NotifyPropertyChanging(data);
    const std::uint32_t phase = GetValue() & PhaseBit;
    bool changed = true;
    if (GetProperty())
        StoreRaw(value);
    else
        changed = Bo_ns::THexUint::SetValue(value);
    // The phase belongs to the user of the signal, so the incoming phase bit is replaced. With
    // 0x05010012 held, setting 0x05000020 stores 0x05010020. For 0 this is skipped, as a lone
    // phase bit would make the id non-empty.
    if (value != 0)
        StoreRaw((GetValue() & ~PhaseBit) | phase);
    // Comes after the phase is restored, so that the record, the property and the log see the
    // final value.
    NotifyPropertyChanged(data);
    return changed;
}

void TAudioID::SetDefault()
{
    // Goes through Assign, so the owner may refuse the default; without a default the id stays
    // unchanged.
    if (const TAudioID* standard = GetDefaultAudioID())
        (void)Assign(*standard);
}

void TAudioID::Clear()
{
    StoreRaw(0);
    FDeviceKind = 0;
    ClearRecord();
}

void TAudioID::SaveChange(const char16_t* text) const
{
    // Without a live project or an undo manager nothing is recorded, and the calling setter still
    // stores its value. The setters call this before they compare, so a step can be saved for an
    // unchanged value.
    if (!FProject || !IsLive(FProjectNode))
        return;
    if (Bo_ns::IUndoManager* undo = FProject->GetUndoManager())
        undo->SaveObject(GetOwner(), text, u"", u"");
}

bool TAudioID::SetAddress(std::uint32_t address)
{
    SaveChange(u"Set AID Addr");
    const std::uint32_t old = GetValue();
    // Bits above 14 of the argument are dropped: setting 0x8123 on 0x05000010 gives 0x05000123 and
    // leaves the id an input.
    StoreRaw((old & ~AddressMask) | (address & AddressMask));
    return GetValue() != old;
}

bool TAudioID::SetDeviceID(std::uint32_t deviceID)
{
    SaveChange(u"Set AID DeviceID");
    const std::uint32_t old = GetValue();
    // Only the low eight bits count, so 0x105 selects device 5.
    StoreRaw((old & ~DeviceMask) | ((deviceID & 0xFF) << DeviceShift));
    Refresh(nullptr);
    return GetValue() != old;
}

bool TAudioID::SetPhase(std::uint32_t phase)
{
    SaveChange(u"Set AID Phase");
    const std::uint32_t old = GetValue();
    // Bit 0 alone decides; a phase of 2 clears the bit.
    StoreRaw((phase & 1) != 0 ? old | PhaseBit : old & ~PhaseBit);
    return GetValue() != old;
}

bool TAudioID::SetOutput(bool output)
{
    const std::uint32_t old = GetValue();
    // No undo step is saved here, unlike in the setters for address, device, phase and
    // sub-channel.
    StoreRaw(output ? old | OutputBit : old & ~OutputBit);
    return GetValue() != old;
}

std::uint32_t TAudioID::GetFormat() const
{
    // Reads the record's address word, not the format bits of the value. An id without a record
    // therefore reports 0, the same as mono.
    return FormatOf(FDataAddr);
}

std::uint32_t TAudioID::GetSubChannel() const
{
    // Address 0x0012 in a range starting at 0x0010 gives 2. Without a record the first address is
    // 0, and the result is the address itself.
    return (GetAddress() - (FDataAddr & AddressMask)) & AddressMask;
}

void TAudioID::SetSubChannel(std::uint32_t subChannel)
{
    SaveChange(u"Set AID SubChannel");
    // The second mask keeps a carry out of the output bit: a sum of 0x8001 becomes address 1
    // rather than an output. The sub-channel is not compared with the range's count.
    const std::uint32_t address = ((FDataAddr & FirstIDMask) + subChannel) & AddressMask;
    StoreRaw((GetValue() & ~AddressMask) | address);
}

std::uint32_t TAudioID::GetMaxSubChannel() const
{
    const std::uint32_t count = FDataInfo & TAudioRangeWords::CountMask;
    // The test for 0 prevents the unsigned subtraction from wrapping to 0xFFFFFFFF; a count of 8
    // gives 7.
    return IsSet() && count != 0 ? count - 1 : 0;
}

std::uint32_t TAudioID::GetProviderKind() const
{
    return IsEmpty() ? 0 : (FDataInfo >> TAudioRangeWords::KindShift) & 0xFF;
}

bool TAudioID::AddFlags(std::uint32_t mask)
{
    // Tests for all bits of the mask, while HasFlag is satisfied by any one. Flags 1 with mask 3
    // become 3 and answer true; a second call answers false.
    if ((FFlags & mask) == mask)
        return false;
    FFlags |= mask;
    return true;
}

bool TAudioID::SetPreferredSubChannel(std::uint8_t subChannel)
{
    if (subChannel == FPreferredSubChannel)
        return false;
    FPreferredSubChannel = subChannel;
    return true;
}

// The I/O types of the providing channel.

bool TAudioID::IsIOType13Or14()
{
    return IsChannelOfIOType(LiveProvidingObject(), {13, 14});
}

bool TAudioID::IsIOType15Or16()
{
    return IsChannelOfIOType(LiveProvidingObject(), {15, 16});
}

bool TAudioID::IsIOType11()
{
    return IsChannelOfIOType(LiveProvidingObject(), {11});
}

bool TAudioID::IsIOType37Channel()
{
    if (GetProviderKind() != AudioKindUnitIO || FDeviceKind != IBaseDevice::KindFamily)
        return false;
    return IsChannelOfIOType(LiveProvidingObject(), {37});
}

bool TAudioID::IsInputIOType5Or17()
{
    if (IsOutput() || GetProviderKind() != AudioKindUnitIO)
        return false;
    // Outside family devices a unit input qualifies whatever its channel; the I/O type decides
    // only on a family device.
    if (FDeviceKind != IBaseDevice::KindFamily)
        return true;
    return IsChannelOfIOType(LiveProvidingObject(), {5, 17});
}

// Assignment.

bool TAudioID::AssignID(const TAudioID& other)
{
    // The value can be equal while the record is out of date, for instance after the device's
    // ranges changed, so it is refreshed even without a change. The flags are then not taken over.
    if (!SetValue(other.GetValue())) {
        Refresh(nullptr);
        return false;
    }
    if (!other.HasFlag(FlagInternal))
        FFlags = other.FFlags;
    return true;
}

bool TAudioID::Assign(const Bo_ns::IQXMClass& source)
{
    // The cast drops const because the acceptance test asks the candidate through non-const
    // methods; a source of another class becomes null and is refused.
    auto* other = const_cast<TAudioID*>(dynamic_cast<const TAudioID*>(&source));
    if (!other || !IsAccepted(other))
        return false;
    // Adopted before the value is assigned, since the refresh inside SetValue finds no device
    // without a project.
    if (!FProject) {
        FProject = other->FProject;
        FProjectNode = other->FProjectNode;
    }
    const bool changed = AssignID(*other);
    if (FProject)
        Refresh(nullptr);
    return changed;
}

void TAudioID::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TAudioID*>(&source);
    // Assign answers false for a refused source and for equal values, whose phase already agrees.
    // An empty id stops here too, because adding a phase bit to 0 would make it count as set.
    if (!other || !Assign(*other) || IsEmpty())
        return;
    StoreRaw((GetValue() & ~PhaseBit) | (other->GetValue() & PhaseBit));
}

std::unique_ptr<Bo_ns::IQXMClass> TAudioID::Clone() const
{
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* given = info.get();
    std::unique_ptr<Bo_ns::IQXMClass> clone =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(given->GetClassID(), GetOwner(), &given);
    if (!clone)
        return nullptr;
    // The new object adopted the copy, or copied it and left this one to be freed here.
    if (clone->GetClassInfo() == info.get())
        (void)info.release();
    // An object built from class info starts with value 0, so the state is copied in afterwards.
    // Name and preferred sub-channel are not part of Copy; they come from the class parameters.
    if (auto* audioID = dynamic_cast<TAudioID*>(clone.get()))
        Copy(*audioID, *this);
    return clone;
}

void Copy(TAudioID& target, const TAudioID& source)
{
    target.StoreRaw(source.GetValue());
    (void)target.SetOwner(source.GetOwner());
    target.FProject = source.FProject;
    target.FProjectNode = source.FProjectNode;
    target.CopyRecord(source);
    target.FFlags = source.FFlags;
}

// Acceptance.

TAudioAcceptRecord AcceptRecordOf(IAudioID* candidate)
{
    TAudioAcceptRecord record;
    // A candidate of kind 0 names no range, so device and mixer are not looked up and the record
    // stays as constructed.
    if (candidate && candidate->GetProviderKind() != 0) {
        record.Device = candidate->GetDevice();
        record.Mixer = candidate->GetMixer();
    }
    return record;
}

bool TAudioID::IsAccepted(IAudioID* candidate)
{
    return IsAcceptedWith(candidate, AcceptRecordOf(candidate));
}

bool TAudioID::IsAcceptedWith(IAudioID* candidate, const TAudioAcceptRecord& record)
{
    IBlockObject* owner = GetOwner();
    TQVObject* ownerObject = AcceptingOwnerOf(owner);
    const bool output = candidate && candidate->IsOutput();
    // Without an accepting owner there is nobody to ask: inputs and a null candidate pass, outputs
    // do not.
    if (!ownerObject)
        return !output;
    // An empty candidate names no signal of any device: clearing is never a device question.
    const bool named = candidate && candidate->IsSet();
    bool accepted = ownerObject->CheckSourceDevice(
        this, named ? dynamic_cast<const ISourceCandidate*>(candidate) : nullptr, &record);
    // An output can serve as a source only for a device link, even if the device check let it
    // through.
    if (output && !dynamic_cast<IDeviceLink*>(ownerObject))
        accepted = false;
    // The clipboard overrides a refusal from the checks above, so it must be tested before that
    // refusal is returned.
    if (InIDClipboard(owner))
        return true;
    if (!accepted || !candidate)
        return accepted;
    const std::uint32_t kind = candidate->GetProviderKind();
    if (kind == AudioKindSelector) {
        // For a key the function class alone settles the matter; the owner types listed below are
        // not tried.
        if (auto* key = dynamic_cast<IKey*>(ownerObject))
            return key->IsFunctionClass(u"MB") || key->IsFunctionClass(u"Routing.Input")
                   || key->IsFunctionClass(u"Routing.Direct");
        return dynamic_cast<ISelector*>(ownerObject) || dynamic_cast<IOFCondition*>(ownerObject)
               || dynamic_cast<ISOFSource*>(ownerObject)
               || dynamic_cast<IOutputRouting*>(ownerObject)
               || dynamic_cast<ISelSource*>(ownerObject);
    }
    if (IsOneOf(kind, {AudioKindMIDI, AudioKindMasterPgm, AudioKindMasterAux, AudioKindVCAFader}))
        return dynamic_cast<IFaderCh*>(ownerObject) != nullptr;
    return true;
}

// The property.

void TAudioID::NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data)
{
    // When the property records the change itself, the project's undo is left out, so one change
    // does not save two steps.
    if (RecordInProperty(data))
        return;
    if (!FProject || !GetOwner() || !IsLive(FProjectNode))
        return;
    if (Bo_ns::IUndoManager* undo = FProject->GetUndoManager())
        undo->SaveObject(GetOwner(), u"AudioID BeforeUpdate", FName,
                         Platform::Format(u"%08X", GetValue()));
}

void TAudioID::NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data)
{
    // Refreshed first, so that whoever the property informs finds a record matching the new value.
    Refresh(nullptr);
    TellProperty(data);
    // Leaves early to avoid building the owner and display texts when the log would not take them.
    if (!Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        return;
    IBlockObject* owner = GetOwner();
    UString ownerText = u"(TEMPVALUE)";
    if (const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(owner))
        ownerText = edit->GetName();
    else if (owner)
        ownerText = owner->GetClassName();
    Qxminfo_ns::LogMessage(ChangeLogFlags, u"AudioID '%s.%s' changed to %08x (%s)", ownerText,
                           FName, GetValue(), GetDisplayText(false, false, false, false));
}

// Validation.

std::int32_t TAudioID::Validate()
{
    if (IsEmpty())
        return 1;
    if (IBaseDevice* device = GetDevice()) {
        // The checks run from device to range to owner, and the first failure decides the code;
        // acceptance is not asked for an id whose range is missing.
        if (device->DeviceKind() == IBaseDevice::KindUnsupported)
            return -1;
        if (!FindProvider())
            return -2;
        // The id is its own candidate here: its owner is asked whether it would take the signal
        // already held.
        if (!IsAccepted(this))
            return -3;
        return 1;
    }
    // A value without a device number, such as 0x00000012, passes as valid. With a number but no
    // device found, which includes an id without a project, the answer is -4.
    return GetDeviceID() != 0 ? -4 : 1;
}

std::int32_t TAudioID::Fix(Bo_ns::IQXMResultInfo& result, std::int32_t code)
{
    // Code 0 asks for validation here; another code is taken from the caller without checking it
    // again.
    if (code == 0)
        code = Validate();
    // Text and value are read before Clear, which would leave nothing to name in the message.
    const UString text = GetDisplayText(false, false, false, false);
    const std::uint32_t value = GetValue();
    UString message;
    switch (code) {
    case -3:
        message =
            Platform::Format(u"AudioID %s (%08x) is not accepted here (Cleared)", text, value);
        break;
    case -2:
        message = Platform::Format(u"AudioID %s (%08x) does not exist (Cleared)", text, value);
        break;
    case -4:
        message =
            Platform::Format(u"AudioID %s (%08x) refers to an unknown device with ID %d (Cleared)",
                             text, value, static_cast<std::int32_t>(GetDeviceID()));
        break;
    case -1: {
        IBaseDevice* device = GetDevice();
        // The device is looked up again because the code may come from the caller and the device
        // may be gone by now.
        const UString provider = device ? LabelOf(device->AsQVO()) : UString(UnknownText);
        Qxminfo_ns::LogMessage(
            RepairLogFlags,
            u"AudioID %s (%08x) was provided by %s and is not longer valid (Cleared)", text, value,
            provider);
        Clear();
        return 2;
    }
    default:
        return 0;
    }
    (void)result.SetResult(3, message);
    Qxminfo_ns::LogMessage(RepairLogFlags, u"%s", result.GetMessageText({}));
    Clear();
    return 1;
}

std::int32_t TAudioID::LocalizeID(std::int32_t /*mode*/)
{
    // The mode makes no difference: the value stays and the record is searched anew.
    ReInit(nullptr, 0);
    return 0;
}

// Comparisons.

bool SameRange(const TAudioID& a, const TAudioID& b)
{
    // Compares the records' first addresses, not the ids' own, so two sub-channels of one range
    // match. Ids without a record have first address 0 and format 0, and so match whenever their
    // device numbers agree.
    return a.GetDeviceID() == b.GetDeviceID()
           && (a.GetDataAddr() & FirstIDMask) == (b.GetDataAddr() & FirstIDMask)
           && a.GetFormat() != AudioFormatBaseAddrRange
           && b.GetFormat() != AudioFormatBaseAddrRange;
}

bool SharesSignal(const TAudioID& a, const TAudioID& b)
{
    if (!SameRange(a, b))
        return false;
    // Two mono ids share a signal only at the same sub-channel: positions 2 and 3 of one range do
    // not.
    if (a.GetFormat() == 0 && b.GetFormat() == 0)
        return a.GetSubChannel() == b.GetSubChannel();
    return b.GetSubChannel() <= a.GetMaxSubChannel() || a.GetSubChannel() <= b.GetMaxSubChannel();
}

}  // namespace Qvd_ns
