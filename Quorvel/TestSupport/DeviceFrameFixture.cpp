/*
 * Sets up the toolkit hooks that device frames need, selects the fixture's device and gives tests
 * direct access to its properties. The hooks must be in place before Make creates a frame.
 */
#include "DeviceFrameFixture.h"

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Testing {

DeviceFrameFixture::DeviceFrameFixture()
{
    Qxm_ctrls::InstallLabelEditFieldFactory();
    FPreviousBinder = Platform::Ui::GetActionBinder();
    Platform::Ui::SetActionBinder(&Binder);
    SelectDevice(Device);
}

// Restores the earlier binder before the member Binder is destroyed. The label factory is emptied,
// not put back to an earlier one.
DeviceFrameFixture::~DeviceFrameFixture()
{
    Platform::Ui::SetActionBinder(FPreviousBinder);
    Qxm_ctrls::SetLabelEditFieldFactory({});
}

void DeviceFrameFixture::SelectDevice(Qvd_ns::IBaseDevice* device)
{
    // A null device clears all three selection fields, which always change together.
    Bo_ns::IBlockObject* block = device ? device->AsQVO()->AsBO() : nullptr;
    App.SelectedDevice = device;
    App.FakeNavigator.Node = block;
    App.FakeNavigator.Selected = block;
}

std::int32_t DeviceFrameFixture::Value(const char16_t* name, Qvd_ns::IBaseDevice* device)
{
    Bo_ns::TQXMPropertyData value;
    // A null device stands for the fixture's own Device.
    Bo_ns::IQXMPropertyManager* properties =
        (device ? device : Device)->AsQVO()->AsPropertyManager();
    // A failed expectation does not end the function: the result then comes from a value that was
    // never successfully read.
    EXPECT_TRUE(properties->GetPropertyValue(name, value)) << Platform::UStringToUtf8(name);
    return value.AsInt();
}

void DeviceFrameFixture::Store(const char16_t* name,
                               std::int32_t value,
                               Qvd_ns::IBaseDevice* device)
{
    Bo_ns::IQXMPropertyManager* properties =
        (device ? device : Device)->AsQVO()->AsPropertyManager();
    // 0 is an unchanged value.
    EXPECT_GE(properties->SetPropValue(name, value), 0) << Platform::UStringToUtf8(name);
}

}  // namespace Testing
