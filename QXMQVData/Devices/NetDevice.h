#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A device of the console family. Its fitter exists from the start.
class TNetDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TNetDevice")

    TNetDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TNetDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The family device's whole stored form.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override { DoIOFamilyDevice(filter); }
    std::int32_t GetDeviceClassCode() const override { return 2; }
    /// A wizard-made device shows no children.
    std::int32_t GetTreeChildCount() const override;
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;
    /// The device name.
    Platform::UString GetInfoText() const override;
    /// "ProjectID", the name "Device_%d", the levels and the wizard logic-id lists.
    void SetDefaultName() override;
    /// The DSP frame's sync settings and the console type; a hand-made device also gets its
    /// frame type, an input pool, five mute logics, the controller unit, its snapshot
    /// positions and a first mixer; then the meter times and the TFT auto assignment.
    void SetNewDeviceDefaults() override;
    /// The run of the device's DSP fitter; false without one.
    bool DoDSPFitting() override;
    /// Every unit that carries DSPs.
    void GetDSPModules(std::vector<TDSPModule*>& list) override;
};

}  // namespace Qvd_ns
