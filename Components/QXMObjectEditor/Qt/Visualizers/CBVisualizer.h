#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

#include <memory>

namespace Qxm_ctrls {

class TFocusInHook;

/// Shows a controller's top-level elements as the items of a combo box: each item shows the
/// element's own label and keeps its edit object as the item's data, and choosing an item
/// selects its element. The combo box is not owned; it is disabled while it has no items and
/// its drop-down is widened to the longest label.
class TCBVisualizer : public TVisualizerBase
{
public:
    TCBVisualizer(TQXMEditControllerBase* controller, QComboBox* comboBox);
    ~TCBVisualizer() override;

    /// Also removes the handlers from the combo box, which stays as it is.
    void DetachController() override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    void DoClearView(TQXMEditControllerBase* controller) override;
    /// The items; 0 without a combo box.
    std::uint32_t GetViewElementCount() override;
    Platform::Ui::TControlHandle GetControl() const override;

    /// The user chose an item: its element becomes the controller's selection. Without an
    /// item the combo box only drops its own text selection.
    void OnComboSelect();

    QComboBox* GetComboBox() const { return FComboBox; }

private:
    void Unhook();
    /// Selects the first selected element's item, enables the combo box and sizes its
    /// drop-down; closes the items' update at the outermost level.
    void FinishUpdate();

    QPointer<QComboBox> FComboBox;
    QMetaObject::Connection FSelectConnection;
    std::unique_ptr<TFocusInHook> FFocusHook;
    bool FUpdatesWereEnabled = true;
};

}  // namespace Qxm_ctrls
