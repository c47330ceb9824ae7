#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace Progressmontree {
class TProgressMonTreeFrm;
}

namespace Progressdlg {

/// The form of the progress dialog: time left, the task monitor and the cancel row, stacked
/// from the bottom. The user cannot close it while it is shown, except through Cancel.
class TProgressFrm : public QDialog
{
public:
    static constexpr int TimePanelHeight = 55;
    static constexpr int CancelPanelHeight = 33;
    static constexpr int FormWidth = 360;

    explicit TProgressFrm(QWidget* parent = nullptr);
    ~TProgressFrm() override;

    QWidget* PnlTime() const { return FPnlTime; }
    QLabel* TimeLeft() const { return FTimeLeft; }
    QLabel* ImageClock() const { return FImageClock; }
    Progressmontree::TProgressMonTreeFrm* MonBar() const { return FMonBar; }
    QWidget* PnlCancel() const { return FPnlCancel; }
    QPushButton* CancelBtn() const { return FCancelBtn; }
    QToolButton* BitBtn1() const { return FBitBtn1; }

    bool Abort() const { return FAbort; }
    /// Whether the Cancel button was pressed since the last hide; the hide clears it.
    bool TakeCancelPressed();

    /// Fit to the parts that are shown.
    void AdjustToParts();

    // Hooks of the dialog that owns the form.
    std::function<void()> OnShow;
    std::function<void()> OnHide;

    void CancelBtnClick();
    void BitBtn1Click();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* FPnlTime = nullptr;
    QLabel* FTimeLeft = nullptr;
    QLabel* FImageClock = nullptr;
    Progressmontree::TProgressMonTreeFrm* FMonBar = nullptr;
    QWidget* FPnlCancel = nullptr;
    QPushButton* FCancelBtn = nullptr;
    QToolButton* FBitBtn1 = nullptr;
    bool FAbort = false;
    bool FCancelPressed = false;
};

}  // namespace Progressdlg
