/*
 * Gives a placeholder device its class id and class name on top of the base device, and uses its
 * label as the info text.
 */
#include <QXMQVData/Io/ThirdPartyDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TThirdPartyDevice::TThirdPartyDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetDeviceClass(ClassID_TThirdPartyDevice, u"ThirdPartyDev");
}

TThirdPartyDevice::~TThirdPartyDevice() = default;

std::unique_ptr<Bo_ns::IQXMClass> TThirdPartyDevice::Create(Bo_ns::IBlockObject* parent,
                                                            Bo_ns::TQXMClassInfo** /*info*/)
{
    // A device made here starts with id 0, since the factory receives none.
    return std::make_unique<TThirdPartyDevice>(parent, 0);
}

Platform::UString TThirdPartyDevice::GetInfoText() const
{
    return GetLabelValue()->GetText();
}

}  // namespace Qvd_ns
