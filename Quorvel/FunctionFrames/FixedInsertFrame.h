#pragma once

#include <QXMQVLogic/Dsp/Ctrlfixedinsert.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QPushButton;

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Fixed Inserts" page of a virtual mixer: every fader layer with its fixed insert
/// source, which the link edit shows and takes as one undoable property change.
class TFixedInsertFrm : public TBaseFrame
{
public:
    explicit TFixedInsertFrm(QWidget* owner);
    ~TFixedInsertFrm() override;

    /// The controller's selection: the first selected layer's "InsertSource" into the link
    /// edit, or the group disabled and the link emptied without a layer.
    void Refresh(const Bo_ns::TObjectsList& objects);
    /// The link edit took a dropped source: "InsertSource" of the selected layer.
    void FixedInsertSourceIDChange();

    Qvlogic_ns::TEditControllerFixedInsert& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* FIList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Qxmaudiofrm::TQXMAudioLink* FixedInsertSource = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource FInit;
    Qvlogic_ns::TEditControllerFixedInsert FController;
    /// Set while the link edit is refreshed from the layer.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TFixedInsertFrm;

}  // namespace Quorvel_ns
