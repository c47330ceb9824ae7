#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace Bo_ns {
struct TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class IQXMEC_Container;
class IQXMEditControllerFactory;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IPotID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TCtrlPotSourceTree;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Qxmpotfrm {

/// The frame of the "Potentiometers/Encoders" tool window: the pot-source tree in a
/// container of its own, an Assign button and the "Auto Select" menu item bound to the
/// tree's actions, and a Close button that hides the window.
class TQXMPotFrm : public QWidget
{
public:
    static constexpr int FrameWidth = 320;
    static constexpr int FrameHeight = 240;

    explicit TQXMPotFrm(QWidget* parent = nullptr);
    ~TQXMPotFrm() override;

    /// Binds the tree to the destination: the owner of the current value is the destination
    /// object; the parent's caption becomes the tree's name.
    void Setup(const Qvlogic_ns::TPickerTarget& destination, Qvd_ns::IPotID* currentValue);
    /// Unbinds the tree when the controller asked through it or the control is its source;
    /// whether it did.
    bool Release(const Qvlogic_ns::TPickerRelease& pair);
    /// Switches the tree between cmEdit and cmOff, only while it is in one of them; the frame
    /// keeps its own enabled state.
    void SetEnabled(bool enabled);
    void CloseClick();

    Qvlogic_ns::TCtrlPotSourceTree* Tree() const { return FTree; }
    Platform::HWND Handle() const { return FMessageWindow.Handle(); }

    // The form.
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* Assign = nullptr;
    QPushButton* Close = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuFollowDestination = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateForm();
    void PlaceButtons();
    void RegisterMessages(bool on);
    void WndMethod(Platform::TMessage& message);
    /// The frame is shown, and so is its parent when it has one.
    bool IsShownWithParent() const;
    bool DropOnControl(Platform::Ui::TControlHandle control,
                       Qxm_ctrls::TQXMEditCtrlDragObject& dragObject);

    std::unique_ptr<Qxm_ctrls::IQXMEditControllerFactory> FOwnFactory;
    Qxm_ctrls::IQXMEditControllerFactory* FFactory = nullptr;
    Qxm_ctrls::IQXMEC_Container* FContainer = nullptr;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FInit;
    Qvlogic_ns::TCtrlPotSourceTree* FTree = nullptr;
    Platform::TMessageWindow FMessageWindow;
};

}  // namespace Qxmpotfrm
