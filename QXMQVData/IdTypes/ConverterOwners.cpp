/*
 * Answers what converters of older data need to know before they touch a value. One question
 * concerns the read in progress, the others the object that owns the value. The owner tests rest
 * on dynamic_cast, so a null owner or one of another kind gives false or no value.
 */
#include "ConverterOwners.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;

bool ReadsDataBelow(const TBlockFilter* filter, std::uint32_t version)
{
    // The state is tested before the version, so the version is asked for only during a read.
    return filter && filter->GetIOState() == ioRead && filter->IsFileVersionLess(version);
}

std::optional<std::uint32_t> KeyFunctionOf(const IBlockObject* owner)
{
    if (!IsA<IKey>(owner))
        return std::nullopt;
    // Reading a property goes through the manager's non-const face; it changes nothing.
    auto* properties = dynamic_cast<IQXMPropertyManager*>(const_cast<IBlockObject*>(owner));
    if (!properties)
        return std::nullopt;
    return properties->GetPropValue<unsigned int>(u"FunctionID", false);
}

bool IsKeyOnFader(const IBlockObject* owner)
{
    auto* key = dynamic_cast<IKey*>(const_cast<IBlockObject*>(owner));
    // A key without a carrier counts as not being on a fader.
    IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
    return carrier && carrier->GetKeyLogicMode() == 2;
}

bool IsTFTControl(const IBlockObject* owner, std::initializer_list<std::uint32_t> types)
{
    const auto* control = dynamic_cast<const ITFTControl*>(owner);
    if (!control)
        return false;
    // An empty list lets every TFT control through; with {3, 5} element type 5 passes and 4 does
    // not.
    return types.size() == 0
           || std::find(types.begin(), types.end(), control->GetElemType()) != types.end();
}

std::optional<std::uint32_t> DeviceNumberOf(const IBlockObject* owner)
{
    const auto* object = dynamic_cast<const IQVObject*>(owner);
    IBaseDevice* device = object ? object->GetDevice() : nullptr;
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    // The number is the ID of the device's block object, so a device that cannot be reached as one
    // gives no number.
    if (!deviceObject || !deviceObject->AsBO())
        return std::nullopt;
    return deviceObject->AsBO()->GetID();
}

}  // namespace Qvd_ns
