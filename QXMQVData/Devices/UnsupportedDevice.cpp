/*
 * Stands in for a device of a system that is not supported: it registers itself under its own
 * class ID with the class name "DummyDev", and otherwise only gives the text of its label value as
 * info text.
 */
#include <QXMQVData/Devices/UnsupportedDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TUnsupportedDevice::TUnsupportedDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetDeviceClass(ClassID_TUnsupportedDevice, u"DummyDev");
}

TUnsupportedDevice::~TUnsupportedDevice() = default;

std::unique_ptr<Bo_ns::IQXMClass> TUnsupportedDevice::Create(Bo_ns::IBlockObject* parent,
                                                             Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TUnsupportedDevice>(parent, 0);
}

Platform::UString TUnsupportedDevice::GetInfoText() const
{
    return GetLabelValue()->GetText();
}

}  // namespace Qvd_ns
