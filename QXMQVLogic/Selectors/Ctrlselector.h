#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the rotary selectors of a device's audio system, within
/// "RESOURCE.MAX_ROTARY_SELECTORS"; at the limit Add is off without a message. The selectors
/// keep their ids, since selector logics name them.
class TEditControllerSelector : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSelector;

    TEditControllerSelector(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSelector() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSelector";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
};

}  // namespace Qvlogic_ns
