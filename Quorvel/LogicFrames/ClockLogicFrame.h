#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrlclocklogic.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimeEdit;

namespace BitFieldEdit {
class TQXMBitFieldEdit;
}  // namespace BitFieldEdit

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The clock logics of a device: their list, and the start and end time and week days of the
/// selected one.
class TClockLogicFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;
    static constexpr std::uint32_t DayCount = 7;

    explicit TClockLogicFrm(QWidget* owner);
    ~TClockLogicFrm() override;

    /// The controller's selection: the first selected clock logic into "Clock Logic".
    void Refresh(const Bo_ns::TObjectsList& objects);
    /// The start picker's time of day as "StartTime", in seconds after midnight.
    void DTStartChange();
    /// The end picker's time of day as "StopTime".
    void DTEndChange();

    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The tree's object as context, the actions bound again, the caption.
    void UpdateFrame();
    void InitFrame() override;

    Qvlogic_ns::TEditControllerClockLogic& GetController() { return FController; }
    BitFieldEdit::TQXMBitFieldEdit& GetStartDays() { return *FStartDays; }
    BitFieldEdit::TQXMBitFieldEdit& GetEndDays() { return *FEndDays; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* CLogics = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* CLLabel = nullptr;
    QTimeEdit* DTStart = nullptr;
    QWidget* Panel1 = nullptr;
    QTimeEdit* DTEnd = nullptr;
    QWidget* Panel2 = nullptr;

private:
    void CreateControls();
    void BindControllerActions();
    /// A day edit's value as the property's one byte.
    void DaysChange(BitFieldEdit::TQXMBitFieldEdit* edit);
    void TimeChange(QTimeEdit* picker, const char16_t* property);

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerClockLogic FController;
    BitFieldEdit::TQXMBitFieldEdit* FStartDays = nullptr;
    BitFieldEdit::TQXMBitFieldEdit* FEndDays = nullptr;
    /// Set while the controls are refreshed from the clock logic.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TClockLogicFrm;

}  // namespace Quorvel_ns
