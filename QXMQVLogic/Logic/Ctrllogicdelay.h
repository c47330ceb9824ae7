#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// The edit controller of the logic delays of a device's logic container, limited by the
/// container's "RESOURCE.MAX_LOGIC_DELAYS"; each new delay needs a free logic address. The
/// logic-source picker of its init record is pointed at the selected delay's "Source".
class TEditControllerLogicDelay : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLogicDelay;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceSelectAction = 100;

    TEditControllerLogicDelay(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLogicDelay";
    }

    /// A logic delay stands for the vector that holds it.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Every logic delay, of whatever device.
    bool IsObjectListed(Bo_ns::IBlockObject* object) override;

    /// Adds one logic delay after the logic-address and limit checks, each failure with its
    /// message.
    void AddLogicDelay();
    /// Prepares the picker for the first selected delay's "Source" and the link control,
    /// then lets the picker show its window; nothing without a selected delay.
    void SelectSource() override;

    IQXMLogicPicker* GetLogicFrame() const { return FLogicFrame; }

protected:
    TActionHandler GetAddHandler() override;

private:
    IQXMLogicPicker* FLogicFrame = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
};

}  // namespace Qvlogic_ns
