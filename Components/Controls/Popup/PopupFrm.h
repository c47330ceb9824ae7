#pragma once

#include <Platform/Text/UString.h>

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <vector>

class QFrame;
class QPushButton;
class QTimer;
class QWidget;

namespace Popupform {

/// A modal tool window around one control, with a row of standard buttons below it whose
/// enabled state the hosted frame decides.
class TPopupFrm : public QDialog
{
public:
    static constexpr int BarHeight = 41;

    /// Buttons: one letter per button (A, C, L, N, O, R, Y); "!" before one makes it the
    /// default button, or before L the button that answers Escape.
    TPopupFrm(QWidget* owner, const Platform::UString& buttons, QWidget* control);
    ~TPopupFrm() override;

    virtual void UpdateCaption();
    /// Enables each button exactly when the hosted frame lists its modal result.
    void UpdateActions();

    QFrame* TabControl1() const { return FTabControl; }
    QFrame* Panel1() const { return FPanel; }
    const std::vector<QPushButton*>& Buttons() const { return FButtons; }
    QWidget* HostedControl() const { return FControl; }
    QWidget* PreviousParent() const { return FPreviousParent; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateButtons(const Platform::UString& buttons);
    void Detach();

    QFrame* FTabControl = nullptr;
    QFrame* FPanel = nullptr;
    QTimer* FIdleTimer = nullptr;
    std::vector<QPushButton*> FButtons;
    std::vector<int> FRightOffsets;
    QPushButton* FCancelButton = nullptr;
    QPointer<QWidget> FControl;
    QPointer<QWidget> FPreviousParent;
    QRect FPreviousGeometry;
    bool FWasShown = false;
};

/// Shows the control in a popup and answers the modal result.
int ShowInPopup(QWidget* control, const Platform::UString& buttons);

}  // namespace Popupform
