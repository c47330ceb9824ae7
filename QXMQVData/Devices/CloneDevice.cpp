#include <Platform/Io/Stream.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Devices/CloneDeviceFinalizer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <span>

namespace Qvd_ns {

TCloneDevice::TCloneDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetDeviceClass(ClassID_TCloneDevice, u"CloneDev");
    SetCloneConfig(std::make_unique<TCloneDeviceConfig>(this));
}

TCloneDevice::~TCloneDevice()
{
    SetCloneConfig(nullptr);
}

std::unique_ptr<Bo_ns::IQXMClass> TCloneDevice::Create(Bo_ns::IBlockObject* parent,
                                                       Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TCloneDevice>(parent, 0);
}

void TCloneDevice::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPlaceholderValues(filter);
    ICloneConfig* clone = GetCloneConfig();
    Bo_ns::IBlockObject* config = clone ? clone->AsQVO()->AsBO() : nullptr;
    if (config && (filter->GetFlags() & Bo_ns::bffValuesOnly) == 0)
        (void)filter->DoIONamedBO(u"FCloneCfg", config, 0);
}

Platform::UString TCloneDevice::GetInfoText() const
{
    return GetLabelValue()->GetText();
}

std::int32_t TCloneDevice::GetControllerPartNumber() const
{
    auto* config =
        dynamic_cast<TCloneDeviceConfig*>(const_cast<TCloneDevice*>(this)->GetCloneConfig());
    // The draft's own unit 1 answers, never its override: two clones may name each other.
    const auto* draft = dynamic_cast<const TBaseDevice*>(config ? config->GetDraft() : nullptr);
    return draft ? draft->TBaseDevice::GetControllerPartNumber() : 0;
}

IBaseDevice* TCloneDevice::GetTransferDevice()
{
    auto* config = dynamic_cast<TCloneDeviceConfig*>(GetCloneConfig());
    return config ? config->GetDraft() : nullptr;
}

bool TCloneDevice::PrepareDeviceConfig(Platform::TStream& stream,
                                       const Bo_ns::TFilterProgressCallback& /*progress*/,
                                       void* /*userData*/)
{
    IQVProject* project = GetProject();
    ICloneDeviceFinalizer* finalizer = project ? project->GetCloneDeviceFinalizer() : nullptr;
    ICloneConfig* config = GetCloneConfig();
    if (!finalizer || !config)
        return false;
    finalizer->ClearPending();
    (void)finalizer->SetPending(GetID(), true);
    if (finalizer->CloneDrafts(false) != 1)
        return false;
    // A clone counted as current from a draft that was never captured has no configuration
    // to send.
    const std::span<const std::uint8_t> bytes = config->GetConfigStream().GetStream().Bytes();
    if (bytes.empty())
        return false;
    (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return true;
}

}  // namespace Qvd_ns
