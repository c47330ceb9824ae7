#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class QPushButton;

namespace Bo_ns {
struct TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxm_ctrls {
class IQXMEC_Container;
class IQXMEditControllerFactory;
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {
class TCtrlKeyFunctionTree;
class TQVCtrlFactory;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Qxmfunctionframe {

/// The frame of the "Key Functions" tool window: the key-function tree for the key that the
/// key editor edits, Re-Read Ini, Select and Cancel, and the switch between the central and
/// the channel list.
class TQXMFunctionFrm : public QWidget
{
public:
    static constexpr int FrameWidth = 364;
    static constexpr int FrameHeight = 511;
    static constexpr int MinimumWidth = 242;
    static constexpr int MinimumHeight = 300;

    explicit TQXMFunctionFrm(QWidget* parent = nullptr);
    ~TQXMFunctionFrm() override;

    Qvlogic_ns::TCtrlKeyFunctionTree* Controller() const { return FController; }

    // The form.
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* ReloadFunctions = nullptr;
    QPushButton* Select = nullptr;
    QPushButton* Cancel = nullptr;
    QWidget* pnExternalCarrierMode = nullptr;
    Controls::TRadioGroup* rgExternalCarrierMode = nullptr;

    // The handlers of the form.
    void SelectClick();
    void VSTDblClick();
    void CancelClick();
    void rgExternalCarrierModeClick();
    /// After the controller's context changed or a key edit started.
    void Refresh(Qxm_ctrls::TQXMEditControllerBase* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateForm();
    void PlaceControls();
    void CreateController();
    /// Shown without taking the focus from the key editor.
    void ShowHost();
    /// A multiple selection resolves the current key's function list again.
    void ResolveFunctionList();

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FInit;
    /// The application's, else the frame's own.
    Qxm_ctrls::IQXMEditControllerFactory* FFactory = nullptr;
    std::unique_ptr<Qvlogic_ns::TQVCtrlFactory> FOwnFactory;
    Qxm_ctrls::IQXMEC_Container* FContainer = nullptr;
    Qvlogic_ns::TCtrlKeyFunctionTree* FController = nullptr;
    bool FSwitching = false;
};

}  // namespace Qxmfunctionframe
