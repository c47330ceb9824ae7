#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Keys/CtrlFlexKeyPositions.h>

#include <QWidget>

#include <functional>

namespace Qxm_ctrls {
class IQXMEC_Container;
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The flexible key positions of the TFT view another controller shows, each with the TFT
/// button it shows, chosen in place in the "TFT Button" column. It sits in the TFT
/// configuration frame, whose container holds its controller.
class TFlexKeyPosFrm : public QWidget
{
public:
    TFlexKeyPosFrm(QWidget* parent, Qxm_ctrls::IQXMEC_Container* container);
    ~TFlexKeyPosFrm() override;

    /// The positions follow the view the controller shows; none: they follow nothing.
    void Follow(Qxm_ctrls::TQXMEditControllerBase* viewController);

    Qvlogic_ns::TEditControllerFlexKeyPositions& GetController() { return FController; }

    /// The positions' selection changed.
    std::function<void()> OnSelectionChange;

    Vtfilterablestringtree::TVTFilterableStringTree* VSTFlexKeyPosBtns = nullptr;

private:
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerFlexKeyPositions FController;
};

}  // namespace Quorvel_ns
