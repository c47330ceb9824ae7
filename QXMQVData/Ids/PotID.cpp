/*
 * Implements a 32-bit reference to a pot: the top byte names a device, the address part a range
 * registered in that device's allocation provider or in the project's. Edits go through SetValue,
 * which wraps the raw store in a notification before and after it; loading, clearing and cloning
 * store the number directly and leave no undo entry. Questions about the source, such as its kind,
 * mixer or encoder, are answered by searching for the range anew through FindProvider. Acceptance,
 * validation and localisation build on that search, and Fix clears what Validate rejects. FProject
 * is derived from the owner and has to be renewed whenever the owner changes.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;

namespace {

constexpr std::uint32_t PotChangeFlags = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t PotRepairFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t PotDeviceByteMask = 0xFF000000;
// LocalizeIDs treats this first kind differently from the other three.
constexpr std::uint32_t FirstBalanceKind = 16;
constexpr std::uint32_t LastBalanceKind = 19;

// Each constructor here has to count up, the copy constructor included, because the destructor
// counts down for all of them.
std::int32_t LivePotIDs = 0;

// Bit k stands for kind k, split into bytes from the lowest up: 0x00010002 becomes 02 00 01 00 and
// accepts kinds 1 and 16. Without data no kind is accepted.
TPotFilter KindsOf(const TPotIDDefData* data)
{
    TPotFilter kinds{};
    const std::uint32_t bits = data ? data->AcceptedKinds : 0;
    for (std::size_t byte = 0; byte < kinds.size(); ++byte)
        kinds[byte] = static_cast<std::uint8_t>(bits >> (8 * byte));
    // Kinds beyond 25 are never accepted.
    kinds[3] = static_cast<std::uint8_t>(kinds[3] & 0x03);
    return kinds;
}

bool IsBalanceKind(std::uint32_t kind)
{
    return kind >= FirstBalanceKind && kind <= LastBalanceKind;
}

}  // namespace

// The converter is passed on as a pointer to the ids made from this definition, so it must outlive
// them. Null selects the plain four-byte stored form.
TQXMPotIDDef::TQXMPotIDDef(std::uint32_t acceptedKinds, const IItemIDConverter* converter)
    : TBaseQXMDataTypeDef(&ClassID_TPotID, PropertyType)
    , FData{acceptedKinds, converter}
{}

// --- Construction ---

TPotID::TPotID(std::uint32_t value)
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
{
    ++LivePotIDs;
}

// Class parameter 0 is the value register, 1 the name and 2 the definition data. The IQXMClass
// base has to be initialised first, since the later initialisers read their parameters from its
// class info.
TPotID::TPotID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TPotID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<TValueRegister>(GetClassInfo(), 0))
    , FName(ClassParamText(GetClassInfo(), 1))
    , FAcceptedKinds(KindsOf(ClassParamPointer<const TPotIDDefData>(GetClassInfo(), 2)))
    , FProject(ProjectOfOwner(owner))
{
    if (const auto* data = ClassParamPointer<const TPotIDDefData>(GetClassInfo(), 2))
        FConverter = data->Converter;
    ++LivePotIDs;
}

TPotID::TPotID(IBlockObject* owner, TValueRegister* valueRegister)
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(0, owner, valueRegister)
    , FProject(ProjectOfOwner(owner))
{
    ++LivePotIDs;
}

// The copy gets the same owner, register and converter, but neither the name nor the accepted
// kinds. Acceptance must therefore be asked of the original with the copy as argument, as
// PasteFrom does.
TPotID::TPotID(const TPotID& other)
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
    , TQXMEditObject(other)
    , IPotID()
    , INamedDataSink()
    , TQXMPropertyLink()
    , IValidateData()
    , IIDLocalize()
    , TOwnerDataID<TPotID>()
    , FProject(ProjectOfOwner(other.GetOwner()))
    , FConverter(other.FConverter)
{
    ++LivePotIDs;
}

TPotID& TPotID::operator=(const TPotID& other)
{
    if (this == &other)
        return *this;
    // Registration and project are renewed before the value, so that the undo entry made by
    // SetValue goes to the project of the new owner. Unlike Assign, no acceptance is checked here.
    AssignRegistration(other);
    FProject = ProjectOfOwner(GetOwner());
    (void)SetValue(other.GetValue());
    return *this;
}

TPotID::~TPotID()
{
    --LivePotIDs;
}

std::unique_ptr<IQXMClass> TPotID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TPotID>(owner, classInfo ? *classInfo : nullptr);
}

// Level -101 stands for "Off" and other levels are printed in dB. An assigned pot is appended in
// both cases, as in "-10 dB + " and the pot's text; a null pot is allowed.
Platform::UString TPotID::GetLevelText(const TPotID* pot, std::int8_t level)
{
    constexpr std::int8_t LevelOff = -101;
    Platform::UString text =
        level == LevelOff ? Platform::UString(u"Off") : Platform::Format(u"%d dB", int{level});
    if (pot && pot->IsAssigned())
        text += u" + " + pot->GetText(0, false);
    return text;
}

std::int32_t TPotID::GetInstanceCount()
{
    return LivePotIDs;
}

bool TPotID::SetOwner(IBlockObject* owner)
{
    const bool changed = TRegisteredValue::SetOwner(owner);
    // Without this, devices and undo would still be looked up in the project of the former owner.
    FProject = ProjectOfOwner(GetOwner());
    return changed;
}

// --- Class identity and edit face ---

bool TPotID::Assign(const IQXMClass& source)
{
    // Takes the value as it is, without the localisation PasteFrom does. The result tells whether
    // the source was accepted, not whether the value changed.
    const auto* other = dynamic_cast<const TPotID*>(&source);
    if (!other || !IsAccepted(*other))
        return false;
    (void)SetValue(other->GetValue());
    return true;
}

std::unique_ptr<IQXMClass> TPotID::Clone() const
{
    // The clone gets class info of its own, because an object may take ownership of the info it is
    // created with.
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* given = info.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(given->GetClassID(), GetOwner(), &given);
    if (!clone)
        return nullptr;
    // The new object adopted the copy, or copied it and left this one to be freed here.
    if (clone->GetClassInfo() == info.get())
        (void)info.release();
    // Stored raw, so that making a clone leaves no undo entry and no change message.
    if (auto* potID = dynamic_cast<TPotID*>(clone.get()))
        potID->StoreRaw(GetValue());
    return clone;
}

void TPotID::SetToDefault()
{
    (void)SetValue(0);
}

void TPotID::Clear()
{
    // Silent, in contrast to SetToDefault, which reaches the same 0 as a recorded edit.
    StoreRaw(0);
}

bool TPotID::PasteFrom(const IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TPotID*>(&source);
    if (!other)
        return false;
    // The copy is localised where it is pasted: in the device of this id's owner.
    TPotID copy(*this);
    // Localising has to come before the check, because acceptance compares devices: a source that
    // follows its owner would otherwise be judged by the device it was copied from.
    copy.StoreRaw(other->GetValue());
    (void)copy.LocalizeIDs();
    if (!IsAccepted(copy))
        return false;
    (void)SetValue(copy.GetValue());
    return true;
}

void TPotID::AssignEditObject(const IQXMEditObject& source)
{
    (void)PasteFrom(source);
}

// --- Value ---

bool TPotID::SetValue(unsigned int value)
{
    // An equal value ends here, without an undo entry or notification.
    if (value == GetValue())
        return false;
    TQXMPropertyData data;
    // Must run before the store, since the undo entry records the old number. The same data object
    // then goes to the second notification.
    NotifyPropertyChanging(data);
    StoreRaw(value);
    NotifyPropertyChanged(data);
    return true;
}

bool TPotID::SetDeviceID(std::uint32_t deviceID)
{
    const std::uint32_t old = GetValue();
    // Only the device byte is replaced: 0x02000010 with device 5 becomes 0x05000010.
    return SetValue((old & ~PotDeviceByteMask) | (deviceID << DeviceShift));
}

bool TPotID::SetAddress(std::uint16_t address)
{
    const std::uint32_t old = GetValue();
    return SetValue((old & ~AddressMask) | address);
}

void TPotID::NotifyPropertyChanging(TQXMPropertyData& data)
{
    // When the property link has recorded the change, no second entry is made; otherwise the owner
    // is saved with the old value as eight hex digits.
    if (RecordInProperty(data))
        return;
    if (!FProject || !GetOwner())
        return;
    if (IUndoManager* undo = FProject->GetUndoManager())
        undo->SaveObject(GetOwner(), u"PotID BeforeUpdate", FName,
                         Platform::Format(u"%08X", GetValue()));
}

void TPotID::NotifyPropertyChanged(const TQXMPropertyData& data)
{
    // Comes before the log level is tested, so that the property hears of the change even when
    // nothing is logged.
    TellProperty(data);
    if (!Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        return;
    IBlockObject* owner = GetOwner();
    // Stays for an id without an owner. An owner that is an edit object gives its name, another
    // one its class name.
    UString ownerText = u"(TEMPVALUE)";
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(owner))
        ownerText = edit->GetName();
    else if (owner)
        ownerText = owner->GetClassName();
    Qxminfo_ns::LogMessage(PotChangeFlags, u"PotID '%s.%s' changed to %08x (%s)", ownerText, FName,
                           GetValue(), GetText(0, false));
}

// --- Devices and providers ---

IBaseDevice* TPotID::GetDevice() const
{
    return FProject ? FProject->GetDevice(GetDeviceID()) : nullptr;
}

IBaseDevice* TPotID::GetOwnerDevice() const
{
    return OwnerDeviceOf(GetOwner());
}

// Searches the registered ranges in list order and returns the first one at the address. An id
// whose device is not found is looked up among the project's ranges. Each call searches anew, so
// the pointer is not to be kept beyond changes to the ranges.
IPotProviderID* TPotID::FindProvider() const
{
    if (!IsAssigned() || !FProject)
        return nullptr;
    IBaseDevice* device = GetDevice();
    IAllocProvider* provider = device ? device->AsAllocProvider() : FProject->AsAllocProvider();
    if (!provider)
        return nullptr;
    const std::uint16_t address = GetAddress();
    for (IPotProviderID* range : provider->GetRegisteredPotProviders()) {
        if (range->GetEncoderAddr() == address)
            return range;
    }
    return nullptr;
}

IQVObject* TPotID::GetProviderOwner() const
{
    IPotProviderID* provider = FindProvider();
    return provider ? provider->GetOwner() : nullptr;
}

std::uint32_t TPotID::GetProviderKind() const
{
    IPotProviderID* provider = FindProvider();
    // 0 also means that no range was found, so callers cannot tell the two apart.
    return provider ? provider->GetKind() : 0;
}

IVirtualMixer* TPotID::GetMixer() const
{
    IQVObject* owner = GetProviderOwner();
    return owner ? MixerOfProviding(owner->AsBO(), GetDevice()) : nullptr;
}

IEncoder* TPotID::GetEncoder() const
{
    IPotProviderID* provider = FindProvider();
    return provider ? provider->FindEncoder() : nullptr;
}

bool TPotID::IsSourceKind() const
{
    if (!IsAssigned())
        return false;
    const std::uint32_t kind = GetProviderKind();
    return kind == 1 || kind == 2 || kind == 3 || kind == IPotProviderID::KindGlobal;
}

bool TPotID::IsDisplayOnly() const
{
    IQVObject* owner = IsAssigned() ? GetProviderOwner() : nullptr;
    TQXMPropertyManager* properties = owner ? owner->AsPropertyManager() : nullptr;
    // An owner without the property counts as not display-only.
    return properties && properties->HasProperty(u"displayonly", false)
           && properties->GetPropValue<bool>(u"displayonly", false);
}

// --- Acceptance ---

bool TPotID::IsAccepted(const TPotID& other) const
{
    TPotAcceptContext context;
    const std::uint32_t kind = other.GetProviderKind();
    // For a missing or global provider the context keeps its defaults, as such a source has no
    // providing device or mixer to pass on.
    if (kind != 0 && kind != IPotProviderID::KindGlobal) {
        context.Device = other.GetDevice();
        context.Mixer = other.GetMixer();
    }
    return IsAcceptedFrom(other, context);
}

bool TPotID::IsSourceAllowed(const TPotID& other, bool ownerAccepts) const
{
    IBaseDevice* ownerDevice = GetOwnerDevice();
    IBaseDevice* otherDevice = other.GetDevice();
    if (ownerAccepts && ownerDevice == otherDevice)
        return true;
    if (other.GetProviderKind() == IPotProviderID::KindGlobal)
        return true;
    // What remains is a source of some device. A destination inside a device is refused here, so
    // only one outside all devices goes on to the question to the source's device.
    if (ownerDevice || !otherDevice)
        return false;
    IQVObject* device = otherDevice->AsQVO();
    TQXMPropertyManager* properties = device ? device->AsPropertyManager() : nullptr;
    // A device without the property reads as one that sends.
    return !properties || properties->GetPropValue<bool>(u"SendLogicControl", false);
}

bool TPotID::IsAcceptedFrom(const TPotID& other, const TPotAcceptContext& context) const
{
    TQVObject* owner = dynamic_cast<TQVObject*>(GetOwner());
    if (!owner)
        return true;
    // The owner's answer is not final: IsSourceAllowed uses it only when source and owner share a
    // device. The clipboard and the value 0 pass whatever it says.
    const bool ownerAccepts = owner->AcceptPotID(*this, other, context);
    if (InIDClipboard(GetOwner()))
        return true;
    if (other.GetValue() == 0)
        return true;
    return IsSourceAllowed(other, ownerAccepts)
           && IsPotProviderKindIn(FAcceptedKinds, other.GetProviderKind());
}

// --- Validation, repair, localisation ---

std::int32_t TPotID::Validate()
{
    // 1 means valid; -1 an unsupported device, -2 no range at the address, -3 not accepted at this
    // place, -4 an unknown device. The value 0 is valid, being the empty reference.
    if (GetValue() == 0)
        return 1;
    if (IBaseDevice* device = GetDevice()) {
        if (device->DeviceKind() == IBaseDevice::KindUnsupported)
            return -1;
        if (!FindProvider())
            return -2;
        // Checks the id against its own place, taking itself as the source.
        if (!IsAccepted(*this))
            return -3;
        return 1;
    }
    // Without a device only the device number is judged; number 0 passes, and the project's ranges
    // are not searched.
    return GetDeviceID() != 0 ? -4 : 1;
}

std::int32_t TPotID::Fix(IQXMResultInfo& result, std::int32_t code)
{
    // Code 0 asks for a validation first; any other code is taken from the caller unchecked.
    if (code == 0)
        code = Validate();
    // Text and value are read before Clear, after which they could no longer be reported.
    const UString text = GetText(0, false);
    const std::uint32_t value = GetValue();
    UString message;
    switch (code) {
    case -4:
        message =
            Platform::Format(u"PotID %s (%08x) refers to an unknown device with ID %d (Cleared)",
                             text, value, static_cast<std::int32_t>(GetDeviceID()));
        break;
    case -3:
        message = Platform::Format(u"PotID %s (%08x) is not accepted here (Cleared)", text, value);
        break;
    case -2:
        message = Platform::Format(u"PotID %s (%08x) does not exist (Cleared)", text, value);
        break;
    // This case is only logged and never enters the result, which the return value 2 tells the
    // caller. The device is tested again because the code may have come from outside.
    case -1: {
        IBaseDevice* device = GetDevice();
        const UString provider = device ? LabelOf(device->AsQVO()) : UString();
        Qxminfo_ns::LogMessage(
            PotRepairFlags, u"PotID %s (%08x) was provided by %s and is not longer valid (Cleared)",
            text, value, provider);
        Clear();
        return 2;
    }
    // Covers the valid code 1 and unknown codes: nothing is cleared.
    default:
        return 0;
    }
    (void)result.SetResult(3, message);
    Qxminfo_ns::LogMessage(PotRepairFlags, u"%s", message);
    Qxminfo_ns::LogMessage(PotRepairFlags, u"%s", result.GetMessageText({}));
    Clear();
    return 1;
}

bool TPotID::LocalizeIDs()
{
    const std::uint32_t kind = GetProviderKind();
    IBaseDevice* ownerDevice = GetOwnerDevice();
    // Kinds 17 to 19 follow the owner everywhere and get device number 0 outside a device; kind 16
    // follows only into a device. In device 5, an id 0x02000010 of kind 17 becomes 0x05000010.
    const bool follows = (IsBalanceKind(kind) && kind != FirstBalanceKind)
                         || (kind == FirstBalanceKind && ownerDevice);
    if (!follows)
        return false;
    return SetDeviceID(ownerDevice ? DeviceNumberOf(*ownerDevice) : 0);
}

std::int32_t TPotID::LocalizeID(std::int32_t /*mode*/)
{
    (void)LocalizeIDs();
    // The result is 0 whether or not the id was changed.
    return 0;
}

// --- Stored form ---

std::int32_t TPotID::GetSize(TBlockFilter* filter, bool /*wide*/) const
{
    // The full number is stored when no converter sets another size.
    if (!FConverter)
        return 4;
    return static_cast<std::int32_t>(FConverter->GetSize(filter, GetOwner()));
}

std::uint8_t* TPotID::GetBinary(TBlockFilter* filter,
                                bool /*wide*/,
                                std::uint8_t& /*byte*/,
                                std::uint8_t* buffer,
                                std::size_t bufferSize)
{
    const auto size = static_cast<std::size_t>(GetSize(filter, false));
    // Nothing is written when the size is 0, exceeds the four bytes of the value or does not fit
    // the buffer; a negative size turns huge in the cast and is caught as well.
    if (!buffer || size == 0 || size > 4 || bufferSize < size)
        return nullptr;
    const std::uint32_t value = GetValue();
    // Highest byte first: 0x05000010 is written as 05 00 00 10 at size 4, but as 00 10 at size 2,
    // where the device byte is dropped.
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
    return buffer;
}

void TPotID::SetBinary(TBlockFilter* filter,
                       bool /*wide*/,
                       std::uint8_t /*byte*/,
                       bool reading,
                       const std::uint8_t* image)
{
    const auto size = static_cast<std::size_t>(GetSize(filter, false));
    // The old value stays when nothing can be read. No length is passed, so the image must hold at
    // least size bytes.
    if (!reading || !image || size == 0 || size > 4)
        return;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | image[i];
    // Conversion comes after the bytes are joined, as the converter works on the whole number and
    // its result replaces it.
    if (FConverter)
        value = FConverter->ConvertID(filter, GetOwner(), &value);
    // Loading is not an edit, so the number is stored without undo or notification.
    StoreRaw(value);
}

}  // namespace Qvd_ns
