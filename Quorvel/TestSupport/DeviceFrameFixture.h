#pragma once

// The device frames on the controller fixture's project: its family device "TestCore" with
// one mixer, selected in the project tree, the name fields bound through the toolkit.

#include <PlatformQt/ActionBinder.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/FrameClass.h>

#include <memory>

namespace Testing {

class DeviceFrameFixture : public TControllerFixture
{
protected:
    DeviceFrameFixture();
    ~DeviceFrameFixture() override;

    /// A frame of the class, enabled on the selected device.
    template <class TFrame>
    std::unique_ptr<TFrame> Make(const Qvd_ns::TQVFrameClass& frameClass)
    {
        std::unique_ptr<TFrame> frame(dynamic_cast<TFrame*>(frameClass.Create(nullptr)));
        frame->resize(560, 420);
        frame->EnableFrame();
        return frame;
    }
    /// The project tree selects the device.
    void SelectDevice(Qvd_ns::IBaseDevice* device);
    /// A device property's value as a number.
    std::int32_t Value(const char16_t* name, Qvd_ns::IBaseDevice* device = nullptr);
    /// Writes a device property past every controller.
    void Store(const char16_t* name, std::int32_t value, Qvd_ns::IBaseDevice* device = nullptr);

    /// The frames' buttons and menu items run their controllers' actions through it.
    PlatformQt::TQtActionBinder Binder;

private:
    Platform::Ui::IActionBinder* FPreviousBinder = nullptr;
};

}  // namespace Testing
