#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t LastDeviceNumber = 0xFF;

const ttyp& ProjectIDType()
{
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(TBaseDevice::ProjectIDMaxLength)),
                     TQXMPropertyData(static_cast<unsigned int>(vsoFixedSize))));
    return type;
}

// A device's two allocators span its whole address space of each direction.
constexpr std::uint32_t AllocatorCount = 0x7FFF;
constexpr std::uint32_t InputAllocatorID = 64;
constexpr std::uint32_t OutputAllocatorID = 65;
constexpr std::uint32_t VirtualMixersID = 12;

TAudioIDCreationInfo AllocatorInfo(bool output)
{
    return TAudioIDCreationInfo(0, AudioFormatBaseAddrRange, AllocatorCount, output, 0, 0, false);
}

// Both name the same signal: device, address and direction, and neither range spans a base
// address.
bool SameSignal(const TAudioID& reference, const TAudioID& id)
{
    return reference.GetDeviceID() == id.GetDeviceID() && reference.GetAddress() == id.GetAddress()
           && reference.IsOutput() == id.IsOutput()
           && reference.GetFormat() != AudioFormatBaseAddrRange
           && id.GetFormat() != AudioFormatBaseAddrRange;
}

IBOBaseVector* AllDevicesOf(const TQVObject& device)
{
    IQVProject* project = device.GetProject();
    return project ? project->GetAllDevices() : nullptr;
}

}  // namespace

TBaseDevice::TBaseDevice(IBlockObject* parent, std::uint32_t id, std::uint8_t options)
    : TAllocProvider(parent, id, options)
    , FVirtualMixers(&ClassID_TVirtualMixer, this, VirtualMixersID, u"VMixer", 0)
{
    SetClassID(&ClassID_TBaseDevice, TQXMVarParam());
    TQXMPropertyInfoTypesEx properties[] = {
        {u"ProjectID", ProjectIDType(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"LastChange", ttypUInt32(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"WizMode", ttypUInt8(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"SendLogicControl", ttypBool(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"Draft", ttypUInt32(), tstorProperty(), taccReadWrite(), tpresDefault()},
        {u"WizType", ttypUInt8(), tstorProperty(), taccReadWrite(), tpresDefault()},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, FixedGroupName);
    const TAudioIDCreationInfo input = AllocatorInfo(false);
    const TAudioIDCreationInfo output = AllocatorInfo(true);
    FInputAllocator = std::make_unique<TAudioIDProvider>(this, &input, InputAllocatorID);
    FOutputAllocator = std::make_unique<TAudioIDProvider>(this, &output, OutputAllocatorID);
    IBOBaseVector* allDevices = AllDevicesOf(*this);
    if (!allDevices)
        return;
    auto* space = dynamic_cast<IIDSpace*>(allDevices);
    if (GetID() == 0 && space)
        (void)TAllocProvider::SetID(space->GetHighestUniqueID(1, LastDeviceNumber), sidQuiet);
    (void)allDevices->InsertElem(END, this, false);
}

TBaseDevice::~TBaseDevice()
{
    FOutputAllocator.reset();
    FInputAllocator.reset();
    auto* allDevices = dynamic_cast<TBOBaseVector*>(AllDevicesOf(*this));
    if (!allDevices)
        return;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelAll,
                           u"Remove from AllDevs");
    (void)allDevices->Remove(*static_cast<IBlockObject*>(this));
}

IAudioIDProvider* TBaseDevice::GetOutputIDProvider()
{
    return FOutputAllocator.get();
}

IAudioIDProvider* TBaseDevice::GetInputIDProvider()
{
    return FInputAllocator.get();
}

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
        const bool typed = reference->GetProviderKind() != 0 || !reference->GetDataName().empty();
        if (!(typed && SameSignal(*reference, id)) && reference->GetValue() != id.GetValue())
            return true;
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
    IBOBaseVector* allDevices = AllDevicesOf(*this);
    if (allDevices && allDevices != dynamic_cast<IBOBaseVector*>(GetParent()))
        allDevices->OnChildIDChanged(this, oldID);
    return true;
}

std::unique_ptr<IQXMClass> TBaseDevice::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TBaseDevice>(parent, 0);
}

void TBaseDevice::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

void TBaseDevice::SetDefaultName()
{
    IQVProject* project = GetProject();
    const Platform::UString projectID =
        project ? project->AsQVO()->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u"")
                : Platform::UString();
    (void)SetPropValue(u"ProjectID", projectID);
}

void TBaseDevice::ResetHWFittingState()
{
    if (FHWFittingState == 3 || FHWFittingState == FittingDone)
        FHWFittingState = 0;
}

std::int32_t TBaseDevice::DoUpdateHWFitting(std::uint8_t /*option*/)
{
    if (FHWFittingState != 0)
        return FHWFittingState;
    auto* fitter = dynamic_cast<Hwinfo_ns::THWFitter*>(GetCurrentFitter());
    if (!fitter)
        return FHWFittingState;
    FHWFittingState = 2;
    FHWFittingState = fitter->Run();
    return FHWFittingState;
}

bool TBaseDevice::SetHWFittingCallback(THWFittingProgress callback)
{
    if (callback == FFittingProgress)
        return false;
    FFittingProgress = callback;
    return true;
}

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

bool TBaseDevice::IsWizTypeOneProperty() const
{
    return const_cast<TBaseDevice*>(this)->GetPropValue<unsigned char>(u"WizType", false) == 1;
}

}  // namespace Qvd_ns
