#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Objects/QVClassIDs.h>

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
    Bo_ns::IBlockObject* config = GetCloneConfig();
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

}  // namespace Qvd_ns
