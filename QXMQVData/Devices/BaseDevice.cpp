/*
 * Builds a device as an allocation space for logic and pot ranges, numbers it among all devices of
 * the project, exposes its state as named properties and streams it. The constructor makes the
 * member objects first, then the properties that point at them, then enters the device in the
 * project-wide list. Streaming runs from DoIOFamilyDevice through the values to the child objects,
 * and a successful read queues repairs that run after the load. The option words are shared by the
 * properties, the bit accessors and the stream. The hardware fitter belongs to the global
 * database, and the device remembers just its id.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/DataUpgradeInfo.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The numbers of the "Device" id scheme.
constexpr std::uint32_t FirstDeviceNumber = 64;
constexpr std::uint32_t LastDeviceNumber = 126;
// 126 - 64 + 1 = 63 numbers. DoIOIdentityValues compares the size of the project-wide list with
// this while a list is read.
constexpr std::uint32_t DeviceNumberCount = LastDeviceNumber - FirstDeviceNumber + 1;
// A read that meets more devices than there are numbers for them.
constexpr TFilterResult TooManyDevicesResult{1013};
constexpr std::uint32_t DeviceSchemeNumber = 6;
// Fixed size, object label, notify on change.
constexpr std::int32_t NameOptions = 0x2C;
constexpr std::int32_t ProjectIDOptions = vsoFixedSize;
constexpr std::int32_t LogicIDParameter = 2;

// A device's two providers span its whole address space of each direction.
constexpr std::uint32_t IDProviderCount = 0x7FFF;
constexpr std::uint32_t InputIDProviderID = 64;
constexpr std::uint32_t OutputIDProviderID = 65;

// The filter flags under which the identity values carry no time stamp.
constexpr std::uint16_t NoTimeFlags = 0x0010 | 0x0400 | bffValuesOnly | 0x1000;
constexpr std::uint16_t WizardConfigSaveFlag = 0x0200;

// The option bits.
constexpr std::int16_t WizModeShift = 0;
constexpr std::uint16_t WizModeWidth = 3;
constexpr std::int16_t WizTypeShift = 3;
constexpr std::uint16_t WizTypeWidth = 2;
// Must agree with the shift and width above: two bits from bit 3 give 3 << 3 = 0x18. GetWizType
// and SetWizType use the mask, while the WizType property uses shift and width.
constexpr std::uint8_t WizTypeMask = 0x18;

// Both device-wide providers get the base-address-range format, which SameSignal refuses, so such
// a range does not count as the same signal as a single address inside it.
TAudioIDCreationInfo IDProviderInfo(bool output)
{
    return TAudioIDCreationInfo(0, AudioFormatBaseAddrRange, IDProviderCount, output, 0, 0, false);
}

// Both name the same signal: device, address and direction, and neither range spans a base
// address.
bool SameSignal(const TAudioID& reference, const TAudioID& id)
{
    // The format is checked on both sides because a range that starts at an address would
    // otherwise equal the plain id of that address.
    return reference.GetDeviceID() == id.GetDeviceID() && reference.GetAddress() == id.GetAddress()
           && reference.IsOutput() == id.IsOutput()
           && reference.GetFormat() != AudioFormatBaseAddrRange
           && id.GetFormat() != AudioFormatBaseAddrRange;
}

IBOBaseVector* AllDevicesOf(const TQVObject& device)
{
    // A device without a project has no such list. Callers take null to mean that there are no
    // other devices to number against, compare with or inform.
    IQVProject* project = device.GetProject();
    return project ? project->GetAllDevices() : nullptr;
}

TValueRegister* LogicRegisterOf(const TQVObject& device)
{
    IQVProject* project = device.GetProject();
    return project ? project->GetRegisteredValues(1) : nullptr;
}

// The device is made by its list's read: its block names its number, so it draws none.
bool IsListBeingRead(const TBaseDevice& device)
{
    // The cast gives null for a missing parent as well as for a parent of another kind, so both
    // count as not being read.
    const auto* list = dynamic_cast<const TBOSortedBaseVector<0>*>(device.GetParent());
    return list && list->IsLoading();
}

const ttyp& ProjectIDType()
{
    // Made once and shared by every device. Its length and options repeat those given to
    // FProjectID in the constructor, so a change to one belongs in the other too.
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(TBaseDevice::ProjectIDMaxLength)),
                     TQXMPropertyData(static_cast<unsigned int>(ProjectIDOptions))));
    return type;
}

const ttyp& NameType()
{
    // The shared type is looked up on each call, so it wins as soon as it exists, even if the
    // local fallback has been handed out before. The fallback repeats the default text, length,
    // options and character filter of FName.
    if (const ttyp* shared = GetDeviceNameType())
        return *shared;
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u"Device"),
                     TQXMPropertyData(static_cast<unsigned int>(TBaseDevice::NameMaxLength)),
                     TQXMPropertyData(static_cast<unsigned int>(NameOptions)),
                     TQXMPropertyData(static_cast<const void*>(&CharFilterHostName()))));
    return type;
}

// A value type the broker does not know yet leaves its property out; the note is logged once
// per name, and the property joins the devices made once the type is registered.
bool IsKnownType(const ttyp& type, Platform::UStringView name)
{
    if (type.GetTypeCode() != Platform::VT_EMPTY)
        return true;
    static std::mutex guard;
    static std::set<Platform::UString> reported;
    // The set outlives the device and is shared by all of them, so finding and inserting a name
    // happen under one lock. A known type has returned before this and takes no lock.
    const std::lock_guard<std::mutex> lock(guard);
    if (reported.insert(Platform::UString(name)).second)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelAll,
                               u"TBaseDevice: no value type for property %s", name);
    return false;
}

}  // namespace

// The steps of the body depend on each other. The logic ids must exist before AddFixedProperties,
// which stores their raw pointers, and the class id is set before the properties are added. The
// number is drawn before the device enters the project-wide list, and the id provider is activated
// after both.
TBaseDevice::TBaseDevice(IBlockObject* parent, std::uint32_t id, std::uint8_t options)
    : TAllocProvider(parent, id, options)
    , FConsoles(this, BID_ConsoleNets, u"ConsoleNet")
    , FName(this, NameMaxLength, u"Device", NameOptions, &CharFilterHostName())
    , FProjectID(this, ProjectIDMaxLength, u"", ProjectIDOptions, nullptr)
    , FEncoderBusNames(this, BID_EncBusNames, u"EncBusName", 0)
    , FDSPChannels(this, BID_DSPChannels, u"DSPChannel", 0)
    , FVirtualMixers(&ClassID_TVirtualMixer, this, BID_VirtualMixers, u"VMixer", 0)
    , FMixerSnapshots(&ClassID_TMixerSnapshot, this, BID_MixerSnapshots, u"MXSnap", 128)
    , FSnapshotChannels(
          &ClassID_TMixerSnapshotChannel, this, BID_MixerSnapshotChannels, u"SnapshotChannel", 128)
    , FSnapshotChannelPositions(
          &ClassID_TSnapshotPosition, this, BID_SnapshotChannelPos, u"SnapshotChannelPos", 0)
    , FVirtualKeyCarriers(
          &ClassID_TVirtualKeysCarrier, this, BID_VirtualKeyCarriers, u"VIRTUALKEY", 0)
    , FIOUnits(&ClassID_TIOUnit, this, BID_IOUnits, u"IOUnit", 0)
    , FThirdPartyUnits(&ClassID_TThirdPartyUnit, this, BID_ThirdPartyUnits, u"ThirdPartyUnit", 0)
    , FFaderEncoders(&ClassID_TFaderEncoder, this, BID_FaderEncoders, u"FaderEncoder", 0)
{
    const TAudioIDCreationInfo input = IDProviderInfo(false);
    const TAudioIDCreationInfo output = IDProviderInfo(true);
    FInputIDProvider = std::make_unique<TAudioIDProvider>(this, &input, InputIDProviderID);
    FOutputIDProvider = std::make_unique<TAudioIDProvider>(this, &output, OutputIDProviderID);
    // Null without a project; the logic ids are made all the same, with no register.
    TValueRegister* logics = LogicRegisterOf(*this);
    FPrepWithFaderLogic = std::make_unique<TLogicID>(this, logics, u"Prepare With Fader Logic");
    FDUVU2OffLogic = std::make_unique<TLogicID>(this, logics, u"DUVU2 Off Logic");
    FMasterALogic = std::make_unique<TLogicID>(this, logics, u"MasterA Logic");
    FMasterBLogic = std::make_unique<TLogicID>(this, logics, u"MasterB Logic");
    FDSPFrame = std::make_unique<TDSPFrame>(this);
    FKeyCarrierCollector = std::make_unique<TKeyCarrierCollector>(this, &FVirtualKeyCarriers, 0);
    IQVProject* project = GetProject();
    // The device numbers are unique among all devices of the project.
    FDeviceIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(DeviceSchemeNumber),
        dynamic_cast<IIDSpace*>(AllDevicesOf(*this)));
    FHiddenWizardLogicIDs = std::make_unique<TObjectsList>();
    FAllowedTFTKeyLogics = std::make_unique<TObjectsList>();
    SetClassID(&ClassID_TBaseDevice, TQXMVarParam());
    AddFixedProperties();
    FLoadSetupOptions = 0;
    FOptions = 0;
    FOptions2 = 0;
    SetElemName(u"BaseDev");
    MarkBigBlock();
    CreateFamilyObjects();
    // Without a project the device joins no list and keeps the id it was made with.
    if (IBOBaseVector* allDevices = AllDevicesOf(*this)) {
        auto* space = dynamic_cast<IIDSpace*>(allDevices);
        // A device made with a number of its own, say 70, keeps it. One with id 0 draws from 64 to
        // 126, unless its parent list is being read and the number will come from the stream.
        if (GetID() == 0 && space && !IsListBeingRead(*this)) {
            // Above the last number lies the "no device" number: with all taken there is none.
            const std::uint32_t number =
                space->GetHighestUniqueID(FirstDeviceNumber, LastDeviceNumber);
            if (number <= LastDeviceNumber)
                (void)TAllocProvider::SetID(number, sidQuiet);
        }
        (void)allDevices->InsertElem(END, this, false);
    }
    // In place: references to the device's number find it until it leaves the project.
    FDeviceIDProvider->Activate();
    // Read while the object was no device yet, the capacity missed the device's own constants,
    // which the after-load correction holds its ranges to.
    ReadLogicCapacity();
}

// Registers the properties that a device of any kind has, from one table. StreamProperty and the
// typed getters find them later by name, so the names are a contract with the code that streams
// and reads them.
void TBaseDevice::AddFixedProperties()
{
    // The access callbacks get the device back through this number, so the descriptors stay tied
    // to this one object and cannot be shared between devices.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const tacc nameAccess(&TBaseDevice::NameChanging, self, nullptr, 0);
    const tacc sendLogicAccess(nullptr, 0, nullptr, 0);
    const tacc levelAccess(nullptr, 0, &TBaseDevice::LevelChanged, self);
    IQXMPropertyManager* source = nullptr;
    const ttyp serialType(u"QV5_SERIAL_PROTOCOL", this, source);
    const ttyp draftType(u"QV5_DEVICES_DRAFT", this, source);
    // The three DUVU2 and master roles and the unnamed prepare role differ in their role text
    // alone; all of them point at the project's logic register, or at null without a project.
    const auto logicType = [this](const char16_t* role) {
        return ttyp(u"QV5_LOGICID", this,
                    TQXMVarParam(TQXMPropertyData(static_cast<const void*>(LogicRegisterOf(*this))),
                                 TQXMPropertyData(role), TQXMPropertyData(LogicIDParameter)));
    };
    const ttyp prepType = logicType(u"");
    const ttyp duvuType = logicType(u"DUVU2 Off");
    const ttyp masterAType = logicType(u"Force Master A");
    const ttyp masterBType = logicType(u"Force Master B");
    const tpres& plain = tpresDefault();
    const tpres& logicText = QVPresentationOrDefault(TQVPresentation::PresLogicID);
    const tacc& readWrite = taccReadWrite();
    // Type, access and presentation are held by reference, so the types built above are named
    // locals that live until the loop has registered the last row.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    // Several rows share one word: in FOptions, WizMode takes bits 0 to 2, WizType 3 and 4,
    // ConsoleType 5 and 6, and LLRRSingleChannelMode bit 7. FOptions and FOptions2 are also
    // streamed whole, so moving or widening a field changes the meaning of stored data. Rows with
    // tstorProperty() name no member of the device, and DoIOFamilyValues streams those it stores
    // by name.
    const TRow rows[] = {
        {u"Name", NameType(), tstor(static_cast<IQXMClass*>(&FName)), nameAccess, plain},
        {u"ProjectID", ProjectIDType(), tstor(static_cast<IQXMClass*>(&FProjectID)), readWrite,
         plain},
        {u"LastChange", ttypUInt32(), tstorProperty(), readWrite,
         QVPresentationOrDefault(TQVPresentation::PresTimeStamp)},
        {u"WizMode", ttypUInt8(), tstor(&FOptions, WizModeShift, WizModeWidth), readWrite, plain},
        {u"WizType", ttypUInt8(), tstor(&FOptions, WizTypeShift, WizTypeWidth), readWrite, plain},
        {u"ConsoleType", ttypUInt8(), tstor(&FOptions, 5, 2), readWrite, plain},
        {u"LLRRSingleChannelMode", ttypUInt8(), tstor(&FOptions, 7, 1), readWrite, plain},
        {u"SendLogicControl", ttypUInt8(), tstor(&FOptions2, 0, 1), sendLogicAccess,
         QVPresentationOrDefault(TQVPresentation::PresOffOn)},
        {u"HNRedundancy", ttypUInt8(), tstor(&FOptions2, 1, 1), readWrite, plain},
        {u"TFTAutoAssignment", ttypUInt8(), tstor(&FOptions2, 2, 1), readWrite, plain},
        {u"InputMeterTimeAttack", ttypUInt8(), tstor(&FOptions2, 16, 8), readWrite, plain},
        {u"InputMeterTimeRelease", ttypUInt8(), tstor(&FOptions2, 24, 8), readWrite, plain},
        {u"Crossfade", ttypUInt8(), tstor(&FLoadSetupOptions, 7, 1), readWrite, plain},
        {u"WizardsConfigVersion", ttypUInt32(), tstor(&FWizardsConfigVersion, 0, 32), readWrite,
         plain},
        {u"LevelDigt", ttypInt8(), tstorProperty(), levelAccess, plain},
        {u"LevelAnlg", ttypInt8(), tstorProperty(), levelAccess, plain},
        {u"LevelR128", ttypInt8(), tstorProperty(), levelAccess, plain},
        {u"PrepWithFaderLogicID", prepType,
         tstor(static_cast<IQXMClass*>(FPrepWithFaderLogic.get())), readWrite, logicText},
        {u"DUVU2OffLogicID", duvuType, tstor(static_cast<IQXMClass*>(FDUVU2OffLogic.get())),
         readWrite, logicText},
        {u"MasterALogicID", masterAType, tstor(static_cast<IQXMClass*>(FMasterALogic.get())),
         readWrite, logicText},
        {u"MasterBLogicID", masterBType, tstor(static_cast<IQXMClass*>(FMasterBLogic.get())),
         readWrite, logicText},
        {u"SerialProtoType", serialType, tstorProperty(), readWrite, plain},
        {u"DraftDevice", draftType, tstorProperty(), readWrite, plain},
    };
    for (const TRow& row : rows) {
        // Skipping the row leaves the other properties intact. StreamProperty and PropertyObject
        // both allow for a property that is absent for this reason.
        if (!IsKnownType(row.Type, row.Name))
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)AddProperty(info, FixedGroupName);
    }
}

std::unique_ptr<IQXMClass> TBaseDevice::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TBaseDevice>(parent, 0);
}

TBBaseStringIntf* TBaseDevice::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FName);
}

Platform::UString TBaseDevice::GetLabel() const
{
    // An empty name falls back to the object's own name, so a label can be shown even then. Code
    // that needs the text as entered uses GetLabelValue.
    const Platform::UString& text = FName.GetText();
    return text.empty() ? GetName() : text;
}

bool TBaseDevice::SetLabel(Platform::UStringView label)
{
    // Saved before the text changes, so that the record holds the old name. It is made even if
    // SetText then answers false.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Label", label);
    return FName.SetText(label);
}

Platform::UString TBaseDevice::GetInfoText() const
{
    // The index counts from 0 and the text from 1, so the first device reads as 1. The name is
    // used as it stands, without GetLabel's fallback, and may be empty.
    return Platform::Format(u"%s %d %s", GetTypeText(), GetIndexInParent() + 1, FName.GetText());
}

IAudioIDProvider* TBaseDevice::GetOutputIDProvider()
{
    return FOutputIDProvider.get();
}

IAudioIDProvider* TBaseDevice::GetInputIDProvider()
{
    return FInputIDProvider.get();
}

IAudio* TBaseDevice::GetAudio()
{
    // A cast of null stays null, so the answer is null both before SetAudio was called and when
    // the stored object has no IAudio side.
    return dynamic_cast<IAudio*>(FAudio.get());
}

IEncoderList* TBaseDevice::GetEncoderList()
{
    auto* audio = dynamic_cast<TAudio*>(FAudio.get());
    return audio ? &audio->GetEncoderList() : nullptr;
}

ILogic* TBaseDevice::GetLogic()
{
    return dynamic_cast<ILogic*>(FLogic.get());
}

IItemIDProvider* TBaseDevice::GetItemIDProvider()
{
    // A project object with a provider takes the id of a copy read into it from the provider;
    // the device's provider does not follow the device's number before the device-number
    // operations exist, so until then the device answers none and keeps its number itself.
    return nullptr;
}

IIOUnit* TBaseDevice::GetIOUnit(std::uint32_t number)
{
    // The number is the unit's id, not its position in the list.
    return Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByID(number));
}

// Clears the project's references that mean the same audio id as the one given, and answers how
// many. The id itself is left alone even if it is registered, and 0 is the answer without a
// project or register.
std::int32_t TBaseDevice::RemoveAudioID(const TAudioID& id)
{
    IQVProject* project = GetProject();
    Bo_ns::TValueRegister* registered = project ? project->GetRegisteredValues(2) : nullptr;
    if (!registered)
        return 0;
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    // Clearing a reference may make the project's callbacks drop others.
    std::int32_t removed = 0;
    Bo_ns::ForEachStillRegistered(*registered, [&](Bo_ns::IRegisteredValue& value) {
        auto* reference = dynamic_cast<TAudioID*>(&value);
        if (!reference || !reference->IsSet() || reference == &id)
            return true;
        // A reference that has a provider kind or a data name also matches by device, address and
        // direction, even if its full value differs. One without either has to carry exactly the
        // same value.
        const bool typed = reference->GetProviderKind() != 0 || !reference->GetDataName().empty();
        if (!(typed && SameSignal(*reference, id)) && reference->GetValue() != id.GetValue())
            return true;
        // The owner is saved before the clearing, while it still holds the reference that an undo
        // has to bring back.
        if (undo)
            undo->SaveObject(reference->GetOwner(), u"Remove AudioID", u"", u"");
        reference->Clear();
        ++removed;
        return true;
    });
    return removed;
}

bool TBaseDevice::SetID(std::uint32_t id, int mode)
{
    const std::uint32_t oldID = GetID();
    if (!TAllocProvider::SetID(id, mode))
        return false;
    // The project-wide list has to learn the old number to find the device under it. It is told
    // here just when it is not the parent, and not at all when the base class refused the new
    // number.
    IBOBaseVector* allDevices = AllDevicesOf(*this);
    if (allDevices && allDevices != dynamic_cast<IBOBaseVector*>(GetParent()))
        allDevices->OnChildIDChanged(this, oldID);
    return true;
}

void TBaseDevice::StreamProperty(TBlockFilter& filter, Platform::UStringView name)
{
    // A property left out because its value type was unknown is passed over here without an error,
    // in reading and in writing alike.
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

void TBaseDevice::DoIOIdentityValues(TBlockFilter& filter)
{
    // All device lists of a project share the device numbers: the list read is refused at
    // its first device beyond them, before a hostile file makes the project's devices
    // without end.
    if (filter.GetIOState() == ioRead && IsListBeingRead(*this)) {
        IBOBaseVector* allDevices = AllDevicesOf(*this);
        // The constructor has already entered this device, so the size includes it: with 63
        // numbers, the read is refused at a size of 64. The filter's result carries the refusal to
        // the caller.
        if (allDevices && allDevices->Size() > DeviceNumberCount) {
            filter.SetResult(TooManyDevicesResult);
            return;
        }
    }
    StreamProperty(filter, u"Name");
    StreamProperty(filter, u"ProjectID");
    // One of these flags is enough. A placeholder then stands where the time would be, and
    // LastChange is neither written nor changed by a read.
    if ((filter.GetFlags() & NoTimeFlags) != 0) {
        std::uint32_t noTime = NoTime;
        (void)filter.DoIO(u"NO_TIME", noTime);
        return;
    }
    StreamProperty(filter, u"LastChange");
}

void TBaseDevice::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    DoIOIdentityValues(*filter);
}

// Carries out the upgrade of the device's tree and answers true in every case. The I/O units are
// told before and after it, and the virtual mixers refresh last, when the units have finished with
// the new data.
bool TBaseDevice::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    const TDataUpgradeInfo info(TDataUpgradeInfo::ukVersion, from, to);
    // Each unit keeps one list across both notifications, so what it collects before the upgrade
    // is there for it afterwards. The pointers are gathered once: a unit has to outlive
    // UpgradeTree, and one added meanwhile gets no second call.
    std::vector<std::pair<IIOUnit*, std::unique_ptr<TObjectsList>>> units;
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = dynamic_cast<IIOUnit*>(FIOUnits.GetByIndex(index)))
            units.emplace_back(unit, std::make_unique<TObjectsList>());
    }
    for (auto& [unit, collected] : units)
        unit->NotifyDataUpgrade(info, to, 1, *collected);
    UpgradeTree(from, to);
    for (auto& [unit, collected] : units)
        unit->NotifyDataUpgrade(info, to, 0, *collected);
    for (std::uint32_t index = 0; index < FVirtualMixers.Size(); ++index) {
        if (auto* mixer = dynamic_cast<IVirtualMixer*>(FVirtualMixers.GetByIndex(index)))
            mixer->RefreshAfterUpgrade();
    }
    return true;
}

// The database keeps its fitters in the vector of this element name; a fitter the database
// dropped (with its data set, say) is no longer found there.
static IBlockObject* ExistingFitter(IHWInfoDB* database, std::uint32_t id)
{
    // Each step passes a null on, so a missing database, a missing fitter list and an unknown id
    // all end in null.
    auto* root = database ? dynamic_cast<IBlockObject*>(database->AsHWInfo()) : nullptr;
    IBlockObject* fitters = root ? root->GetChildByElemName(u"Fitter") : nullptr;
    return fitters ? fitters->GetChildByID(id) : nullptr;
}

// The callers hold FFitterLock, since this reads the fitter id and may reset the fitting state.
IBlockObject* TBaseDevice::NamedFitter(IHWInfoDB* database)
{
    if (!FFitterID)
        return nullptr;
    if (IBlockObject* fitter = ExistingFitter(database, *FFitterID))
        return fitter;
    // A result whose fitter is gone answers nothing about the hardware any more. The name is
    // kept: fitter ids are never given twice, so it can name no other device's fitter.
    ResetHWFittingState();
    return nullptr;
}

// Finds the device's fitter or makes one, all under one lock, so that two threads asking at once
// do not both create one. FindFitter is the way to ask without creating.
Hwinfo_ns::IHWFitter* TBaseDevice::GetCurrentFitter()
{
    const Qxmutil_ns::TBAutoLock lock(&FFitterLock, true, QXM_LOCATION);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBlockObject* fitter = NamedFitter(database);
    if (!fitter && database) {
        // The label goes into the name at creation: a device labelled Desk gets HWFtr_Desk. Later
        // calls look for the stored id, so renaming the device does not lose its fitter.
        Bo_ns::IItemIDProvider* handle =
            database->CreateFitter(Platform::UString(u"HWFtr_") + GetLabel());
        // The id is remembered once there is an object behind the handle. After a failure the old
        // state stays and the next call tries again.
        fitter = handle ? handle->GetOwner() : nullptr;
        if (fitter)
            FFitterID = fitter->GetID();
    }
    return dynamic_cast<Hwinfo_ns::IHWFitter*>(fitter);
}

Hwinfo_ns::IHWFitter* TBaseDevice::FindFitter()
{
    const Qxmutil_ns::TBAutoLock lock(&FFitterLock, true, QXM_LOCATION);
    return dynamic_cast<Hwinfo_ns::IHWFitter*>(NamedFitter(Hwinfo_ns::GlobalHWInfoDB()));
}

void TBaseDevice::DelFitter()
{
    const Qxmutil_ns::TBAutoLock lock(&FFitterLock, true, QXM_LOCATION);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // NamedFitter answers null for a null database and for an unset id, so this one test covers
    // both uses in the next line.
    if (NamedFitter(database))
        (void)database->DeleteFitter(*FFitterID);
}

bool TBaseDevice::SetHWFittingCallback(THWFittingProgress callback)
{
    // False means that this callback was already set, not that it was refused.
    if (callback == FFittingProgress)
        return false;
    FFittingProgress = callback;
    return true;
}

// The kind follows from the project list that holds the device and is not stored, so it changes
// with the parent. Without a parent the id counts as 0.
std::int32_t TBaseDevice::DeviceKind() const
{
    const IBlockObject* vector = GetParent();
    switch (vector ? vector->GetID() : 0) {
    case BID_Project_FrameDevs:
    case BID_Project_RouterDevs:
        return KindUnsupported;
    case BID_Project_ThirdPartyDevs:
        return KindThirdParty;
    case BID_Project_NetDevices:
        return KindFamily;
    case BID_Project_CloneDevs:
        return KindClone;
    default:
        return 0;
    }
}

std::uint8_t TBaseDevice::GetWizType() const
{
    return static_cast<std::uint8_t>((FOptions & WizTypeMask) >> WizTypeShift);
}

bool TBaseDevice::SetWizType(std::uint8_t type)
{
    // Clears the two bits and sets them anew, leaving the others: type 1 turns 0x85 into 0x8D. A
    // type above 3 loses its upper bits: 5 becomes 0x28, masked 0x08, and is stored as 1.
    const auto options = static_cast<std::uint8_t>((FOptions & ~WizTypeMask)
                                                   | ((type << WizTypeShift) & WizTypeMask));
    if (options == FOptions)
        return false;
    FOptions = options;
    return true;
}

bool TBaseDevice::IsWizTypeOneProperty() const
{
    // Asks for the property by name, where GetWizType reads the bits directly. The cast is needed
    // because the property lookup is not const.
    return const_cast<TBaseDevice*>(this)->GetPropValue<unsigned char>(u"WizType", false) == 1;
}

// Gives null when the property is missing or yields no value. The typed getters below cast the
// result, so a property holding an object of another class gives null as well.
IQXMClass* PropertyObject(TQXMPropertyManager& manager, Platform::UStringView name)
{
    IQXMProperty* property = manager.FindProperty(name, false);
    TQXMPropertyData value;
    return property && property->GetValue(value) ? value.AsObject() : nullptr;
}

TLogicID* TBaseDevice::GetLogicIDProperty(Platform::UStringView name)
{
    return dynamic_cast<TLogicID*>(PropertyObject(*this, name));
}

IItemIDRefBase* TBaseDevice::GetItemIDRefProperty(Platform::UStringView name)
{
    return dynamic_cast<IItemIDRefBase*>(PropertyObject(*this, name));
}

IAudioID* TBaseDevice::GetAudioIDProperty(Platform::UStringView name)
{
    return dynamic_cast<IAudioID*>(PropertyObject(*this, name));
}

void TBaseDevice::SetIOConfig(std::unique_ptr<IBlockObject> config)
{
    // The device takes ownership and destroys the object it held before, so pointers obtained from
    // the old one end here. The same goes for SetLogic and SetAudio.
    FIOConfig = std::move(config);
}

void TBaseDevice::SetLogic(std::unique_ptr<IBlockObject> logic)
{
    FLogic = std::move(logic);
}

void TBaseDevice::SetAudio(std::unique_ptr<IBlockObject> audio)
{
    FAudio = std::move(audio);
}

// An empty text counts as unique, since several devices may go without a name, and so does any
// text without a project.
bool TBaseDevice::IsLabelUnique(Platform::UStringView text) const
{
    IBOBaseVector* devices = AllDevicesOf(*this);
    if (!devices || text.empty())
        return true;
    for (std::uint32_t index = 0; index < devices->Size(); ++index) {
        auto* other = dynamic_cast<const TQVObject*>(devices->GetByIndex(index));
        if (!other || other == this)
            continue;
        // Compares the entered name rather than GetLabel, so the fallback name of an unnamed
        // device does not block a text.
        const TBBaseStringIntf* label = other->GetLabelValue();
        if (label && label->GetText() == text)
            return false;
    }
    return true;
}

// ---- The family device's stored form -----------------------------------------------------

namespace {

// The texts of the wizard configuration save, by wizard mode.
const char16_t* WizardConfigSaveText(std::uint8_t mode)
{
    switch (mode) {
    case 4:
    case 5:
        return u"Save Configfile as the new PVconfig (Version: %d)";
    case 6:
        return u"Save Configfile as the new ZJconfig (Version: %d)";
    case 7:
        return u"Save Configfile as the new Vazeravire (Version: %d)";
    default:
        return nullptr;
    }
}

constexpr const char16_t* NoWizardModeText = u"No valid WizardMode!";
constexpr std::int32_t AfterLoadRepairKey = -1;
constexpr std::uint32_t IOChannelProviderKind = 63;

}  // namespace

void TBaseDevice::ShowWizardConfigSave()
{
    // Takes the low three bits, the width of WizMode: (1 << 3) - 1 = 7. Modes 4 to 7 have a text;
    // for the others the version stays as it is and the message says that the mode is not valid.
    const std::uint8_t mode = FOptions & ((1u << WizModeWidth) - 1);
    const char16_t* format = WizardConfigSaveText(mode);
    Platform::UString text = NoWizardModeText;
    if (format) {
        ++FWizardsConfigVersion;
        text = Platform::Format(format, FWizardsConfigVersion);
    }
    // The flag is tested before the formatter pointer is used. With no formatter ready the message
    // is dropped, but the version has already gone up.
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(0, text, u"");
}

// One sequence serves reading and writing, so both keep the same order of values. A value added to
// it or moved changes the stored form.
void TBaseDevice::DoIOFamilyValues(TBlockFilter& filter)
{
    DoIOIdentityValues(filter);
    (void)filter.DoIO(u"dummy", FDummy);
    (void)filter.DoIO(u"LoadSetupOptions.Value", FLoadSetupOptions);
    // A device with a wizard mode is written with wizard type 1. This has to come before the
    // options are streamed: 0x04 becomes 0x0C and is stored so. It changes the live device as
    // well.
    if (filter.GetIOState() == ioWrite && (FOptions & ((1u << WizModeWidth) - 1)) != 0)
        (void)SetWizType(1);
    (void)filter.DoIO(u"Options.Value", FOptions);
    // Raises the version before it is streamed below, so the message and the stored value agree:
    // in mode 6, version 7 is announced and written as 8.
    if ((filter.GetFlags() & WizardConfigSaveFlag) != 0 && filter.GetIOState() == ioWrite)
        ShowWizardConfigSave();
    (void)filter.DoIO(u"PrepWithFaderLogicID", static_cast<IBlockValue&>(*FPrepWithFaderLogic),
                      nullptr);
    (void)filter.DoIO(u"LogicCtrlType", FLogicCtrlType);
    StreamProperty(filter, u"SerialProtoType");
    (void)filter.DoIO(u"DUVU2OffLogicID", static_cast<IBlockValue&>(*FDUVU2OffLogic), nullptr);
    (void)filter.DoIO(u"MasterALogicID", static_cast<IBlockValue&>(*FMasterALogic), nullptr);
    (void)filter.DoIO(u"MasterBLogicID", static_cast<IBlockValue&>(*FMasterBLogic), nullptr);
    (void)filter.DoIO(u"WizardsConfigVersion", FWizardsConfigVersion);
    (void)filter.DoIO(u"WizardsConfigVersion2", FWizardsConfigVersion2);
    StreamProperty(filter, u"LevelDigt");
    StreamProperty(filter, u"LevelAnlg");
    StreamProperty(filter, u"LevelR128");
    (void)filter.DoIO(u"Options2", FOptions2);
}

void TBaseDevice::DoIOFamilySubObjects(TBlockFilter& filter)
{
    Qxminfo_ns::TFunctionProf profile(u"TBaseDevice::DoIOFamilySubObjects");
    const bool reading = filter.GetIOState() == ioRead;
    // A family object the device class has not made: its block, if any, is passed over.
    const auto member = [&](const char16_t* name, IBlockObject* object, std::uint32_t childID,
                            std::uint32_t optionalID, const char16_t* checkpoint) {
        if (object)
            (void)filter.DoIONamedBO(name, object, optionalID);
        else if (reading)
            filter.SkipBlock(childID, true);
        profile.Checkpoint(checkpoint);
    };
    member(u"&Frame", FDSPFrame.get(), BID_DSPFrame, 0, u"DOIO_BO(&Frame)");
    member(u"&GetLogic()", FLogic.get(), BID_Logic, 0, u"DOIO_BO(&GetLogic())");
    member(u"&GetAudio()", FAudio.get(), BID_Audio, 0, u"DOIO_BO(&GetAudio())");
    member(u"&VirtualMixers", &FVirtualMixers, BID_VirtualMixers, BID_VirtualMixers,
           u"DOIO_BO_OPTIONAL(&VirtualMixers, BID_BaseDevice_VirtualMixers)");
    // The DSP fitter is written for the device but never read back.
    if (reading)
        filter.SkipBlock(BID_DSPFitter, true);
    else if (IBlockObject* fitter = FDSPFitter.get())
        (void)filter.DoIONamedBO(u"&GetDSPFitter()", fitter, 0);
    member(u"&GetTFTScheme()", FTFTScheme.get(), BID_TFTScheme, 0, u"DOIO_BO(&GetTFTScheme())");
    member(u"&MixerSnapshots", &FMixerSnapshots, BID_MixerSnapshots, BID_MixerSnapshots,
           u"DOIO_BO_OPTIONAL(&MixerSnapshots, BID_BaseDevice_MixerSnapshots)");
    member(u"&MixerSnapshotChannels", &FSnapshotChannels, BID_MixerSnapshotChannels,
           BID_MixerSnapshotChannels,
           u"DOIO_BO_OPTIONAL(&MixerSnapshotChannels, BID_BaseDevice_MixerSnapshotChannels)");
    member(u"&SnapshotChannelPos", &FSnapshotChannelPositions, BID_SnapshotChannelPos,
           BID_SnapshotChannelPos,
           u"DOIO_BO_OPTIONAL(&SnapshotChannelPos, BID_BaseDevice_SnapshotChannelPos)");
    member(u"&VirtualKeyCarriers", &FVirtualKeyCarriers, BID_VirtualKeyCarriers, 0,
           u"DOIO_BO(&VirtualKeyCarriers)");
    member(u"&IOUnits", &FIOUnits, BID_IOUnits, BID_IOUnits,
           u"DOIO_BO_OPTIONAL(&IOUnits, BID_BaseDevice_IOUnits)");
    member(u"&EncoderBusNames", &FEncoderBusNames, BID_EncBusNames, BID_EncBusNames,
           u"DOIO_BO_OPTIONAL(&EncoderBusNames, BID_BaseDevice_EncBusNames)");
    member(u"&FaderEncoders", &FFaderEncoders, BID_FaderEncoders, BID_FaderEncoders,
           u"DOIO_BO_OPTIONAL(&FaderEncoders, BID_BaseDevice_FaderEncoders)");
    // The last place holds either the third-party units or the web configuration, as the device
    // class decides. The choice has to be the same when writing and when reading.
    if (StoresThirdPartyUnits())
        member(u"&ThirdPartyUnits", &FThirdPartyUnits, BID_ThirdPartyUnits, BID_ThirdPartyUnits,
               u"DOIO_BO(&ThirdPartyUnits)");
    else
        member(u"&GetWebConfig()", FWebConfig.get(), BID_WebConfig, 0, u"DOIO_BO(&GetWebConfig())");
}

void TBaseDevice::DoIOFamilyDevice(TBlockFilter*& filter)
{
    if (filter->GetIOState() == ioResetChildren)
        FIOUnits.Clear();
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        DoIOFamilyValues(*filter);
    }
    // A values-only pass stops short of the child objects; the after-load repairs are queued for
    // it all the same if it was a successful read.
    if ((filter->GetFlags() & bffValuesOnly) == 0)
        DoIOFamilySubObjects(*filter);
    // A write, a reset or a failed read queues nothing.
    if (filter->GetIOState() != ioRead || !IsFilterSuccess(filter->GetResult()))
        return;
    if (IQVProject* project = GetProject()) {
        // The signed -1 becomes 0xFFFFFFFF as the unsigned key. Both repairs use this key, and the
        // logic bases are queued first.
        const auto key = static_cast<std::uint32_t>(AfterLoadRepairKey);
        project->AddAfterLoadProc(
            key, TAfterLoadProc::Bind<TBaseDevice, &TBaseDevice::CorrectLogicBases>(this));
        project->AddAfterLoadProc(
            key,
            TAfterLoadProc::Bind<TBaseDevice, &TBaseDevice::RemoveInvalidOutputRoutings>(this));
    }
}

// ---- After-load repairs -------------------------------------------------------------------

void TBaseDevice::CorrectLogicBases()
{
    // Zero means that nothing had to change, a positive number counts the corrected addresses and
    // a negative one reports failure. An answer of 3 gives the text with 3 in it.
    const std::int32_t corrected = CompressLogicIDs(false);
    if (corrected == 0)
        return;
    IQVProject* project = GetProject();
    IExtraData* extra = project ? project->GetExtraData() : nullptr;
    // The entry goes to the project's result list, or to a null list without project or extra
    // data. If no entry comes back, the report is dropped but the corrections stand.
    IQXMResultInfo* info = TQXMResultInfos::Add(extra ? extra->GetResultInfos() : nullptr, this);
    if (!info)
        return;
    const Platform::UString name = FName.GetText();
    const Platform::UString text =
        corrected > 0
            ? Platform::Format(
                u"Corrected %d logic base address(es) in device %s  (see Ticket #2948)", corrected,
                name)
            : Platform::Format(u"Logic address correction failed in device %s. Please contact "
                               u"QXM Support. (see Ticket #2947)",
                               name);
    (void)info->SetResult(0, text);
}

// Deletes output routings whose output no range in FAudioRanges provides. The providers have to be
// in that list by then, as with an empty list every routing would go; hence the call after the
// load.
void TBaseDevice::RemoveInvalidOutputRoutings()
{
    IAudio* audio = GetAudio();
    if (!audio)
        return;
    // A routing is valid when an I/O channel of the device provides the output it names. Its
    // id is that output's address, which carries no output bit: read as an audio id it would
    // name an input, and every routed output would lose its routing on a load.
    const auto provided = [this](std::uint32_t routingID) {
        const std::uint32_t address = routingID & TAudioID::AddressMask;
        for (const TAudioRangeList::TEntry& entry : FAudioRanges) {
            const IAudioIDProvider* range = entry.Range;
            if (!range || range->GetKind() != IOChannelProviderKind || !range->IsOutput())
                continue;
            const std::uint32_t first = range->GetFirstAddress();
            // The end is exclusive: a range from address 10 with 4 addresses provides 10 to 13,
            // and 14 is not in it.
            if (address >= first && address < first + range->GetCount())
                return true;
        }
        return false;
    };
    IQVObjectVec* list = audio->GetOutputRoutings();
    if (!list)
        return;
    TBOBaseVector& routings = *list->AsVector();
    std::int32_t removed = 0;
    // Runs from the end because Delete moves the later entries down: after removing position 2,
    // positions 1 and 0 are still where they were. The unsigned index stays one above the
    // position, so the loop ends at 0 without wrapping. An empty entry is deleted and counted too.
    for (std::uint32_t index = routings.Size(); index > 0; --index) {
        const IBlockObject* routing = routings.GetByIndex(index - 1);
        if (routing && provided(routing->GetID()))
            continue;
        routings.Delete(index - 1);
        ++removed;
    }
    IQVProject* project = GetProject();
    // One history message gives the total, and a load that removed nothing leaves none.
    if (removed > 0 && project)
        project->AddHistoryMessage(Platform::Format(u"Device %s Removed %d invalid OutputRoutings",
                                                    FName.GetText(), removed),
                                   true);
}

}  // namespace Qvd_ns
