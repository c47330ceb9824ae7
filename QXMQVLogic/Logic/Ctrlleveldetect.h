#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>
#include <memory>

namespace Dspfunctions_ns {
class TDSPFunction;
}  // namespace Dspfunctions_ns

namespace Qvlogic_ns {

/// The edit controller of the level detects of a device's logic container, limited by the
/// container's "RESOURCE.MAX_LEVEL_DETECTS"; each new detect needs a free logic address
/// range. It keeps a copy of the device's loudness-meter DSP function, whose per-device
/// maximum decides whether a detect may use it.
class TEditControllerLevelDetect : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLevelDetect;
    /// The loudness meter's DSP function.
    static constexpr std::uint32_t MeterFunctionID = 52;
    static constexpr Qxm_ctrls::TQXMEditControllerAction MeterAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectedAction = 101;

    TEditControllerLevelDetect(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerLevelDetect() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLevelDetect";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;

    /// Adds one level detect after the logic-address and limit checks, each failure with its
    /// message.
    void AddLevelDetect();
    /// The meter function's entry for the device; "MaxPerDevice" 0 when the table has none.
    const Dspfunctions_ns::TDSPFunction& GetMeterFunction() const { return *FMeterFunction; }

protected:
    TActionHandler GetAddHandler() override;

private:
    bool CanUseMeter();

    std::unique_ptr<Dspfunctions_ns::TDSPFunction> FMeterFunction;
};

}  // namespace Qvlogic_ns
