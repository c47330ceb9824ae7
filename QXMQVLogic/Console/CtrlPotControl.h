#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// The edit controller of the pot controls of a device's logic container, limited by the
/// container's "RESOURCE.MAX_POTCONTROLS_ENH". The logic-source picker of a single-logic init
/// record is pointed at the selected pot control's "LogicID"; without one, selecting the
/// source does nothing.
class TEditControllerPotCtrl : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerPotCtrl;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceSelectAction = 100;

    TEditControllerPotCtrl(Qxm_ctrls::IQXMEC_Container* owner,
                           const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerPotCtrl";
    }

    /// A pot control stands for the vector that holds it.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;

    /// Prepares the picker for the first selected pot control's "LogicID" on the owning
    /// device, then lets the picker show or hide its window.
    void SelectSource() override;

    IQXMLogicPicker* GetLogicFrame() const { return FLogicFrame; }

private:
    IQXMLogicPicker* FLogicFrame = nullptr;
    Platform::Ui::TControlHandle FLinkParameter;
};

}  // namespace Qvlogic_ns
