#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace Bo_ns {
class IBlockObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class IQXMEditorContainerProvider;
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

/// The group "Common" the device frames share: the device's name (at most 16 characters can
/// be typed), its number and its last change, the last two only shown.
struct TDeviceCommonGroup
{
    static constexpr int MaxNameLength = 16;

    explicit TDeviceCommonGroup(QWidget* parent);

    /// Fills the fields from the device; "Name" only when the device has it, and a stored name
    /// longer than the edit takes is shown whole.
    void Show(Qvd_ns::IBaseDevice& device);

    QGroupBox* Group = nullptr;
    QLineEdit* DeviceName = nullptr;
    QLineEdit* DeviceNumber = nullptr;
    QLineEdit* LastChanged = nullptr;
};

/// The device's type text, a blank and its label in double quotes.
Platform::UString DeviceFrameCaption(Qvd_ns::IBaseDevice& device);

/// The first listed object when it is a live device of a project; none otherwise.
Qvd_ns::IBaseDevice* FirstListedDevice(const Bo_ns::TObjectsList& objects);

/// The device of the object the project tree selected (the object itself or the one it
/// belongs to); none without one.
Qvd_ns::IBaseDevice* TreeSelectedDevice();

/// Lets the controller take the device of the project tree's selection as its context, so
/// that a page shows its device whatever object below the device the tree selected.
void FollowTreeSelectedDevice(Qxm_ctrls::TQXMEditControllerBase& controller);

/// Binds the property controller of a frame that shows one device: it follows the tree's
/// device, answers the device controller's type id, hands each selection to the refresh
/// and edits the device's name in the group. The frame unbinds it before it goes.
void BindDeviceController(Qxm_ctrls::TQXMEditControllerBase& controller,
                          TDeviceCommonGroup& common,
                          std::function<void(const Bo_ns::TObjectsList&)> refresh);
void UnbindDeviceController(Qxm_ctrls::TQXMEditControllerBase& controller);

/// The device's block object; none without one.
Bo_ns::IBlockObject* DeviceBlock(Qvd_ns::IBaseDevice* device);

/// The value of a device's numeric property; none without the property.
std::optional<std::int32_t> DeviceIntProperty(Qvd_ns::IBaseDevice& device,
                                              Platform::UStringView name);

/// The value of a constant of the device's part; none when the part lacks it.
std::optional<std::int32_t> DeviceConst(Qvd_ns::IBaseDevice& device, Platform::UStringView name);

}  // namespace Quorvel_ns
