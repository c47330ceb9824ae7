#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Mixing/Ctrlpgmrules.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace BitFieldEdit {
class TQXMBitFieldEdit;
}  // namespace BitFieldEdit

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The PGM routing rules of the tree's mixer: their list, and the name and the denied PGM bus
/// routings of the selected rules, one box per PGM bus.
class TPGMRoutingFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;
    static constexpr std::uint32_t PGMBusCount = 48;
    static constexpr std::uint32_t BitColumns = 4;

    explicit TPGMRoutingFrm(QWidget* owner);
    ~TPGMRoutingFrm() override;

    Qvlogic_ns::TEditControllerPGMRules& GetController() { return FController; }
    BitFieldEdit::TQXMBitFieldEdit& GetDeniedBuses() { return *FDeniedBuses; }

    /// The controller's selection: the first selected rule into "Edit PGM Routing Rule".
    void Refresh(const Bo_ns::TObjectsList& objects);
    /// The edit's mask into every selected rule.
    void DeniedBusesChange();

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTRules = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* AddRule1 = nullptr;
    QAction* RemoveRule1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* EditRuleName = nullptr;
    QWidget* Panel2 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerPGMRules FController;
    BitFieldEdit::TQXMBitFieldEdit* FDeniedBuses = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPGMRoutingFrm;

}  // namespace Quorvel_ns
