#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMQVLogic/QVControls/TFTZoomSurfaceIntf.h>

#include <QPoint>
#include <QPointer>

class QWidget;

namespace Bo_ns {
class IQXMEditObject;
}

namespace Qvd_ns {
class ITFTControl;
}

namespace Qxmtftgui {
class TTFTConfigCtrl;
}

namespace Qxm_ctrls {

class TQXMEditCtrlDragObject;

/// The names of the two lists a selection made in the designer hands to the controller.
inline constexpr const char16_t* TFTViewSelectedListName = u"TFTV_SelTFTFs";
inline constexpr const char16_t* TFTViewDeselectedListName = u"TFTV_DesTFTFs";

/// Binds the TFT view designer to a controller whose context is a TFT view: the controller's
/// selected elements are the controls the designer shows selected, and a selection made in
/// the designer goes back to the controller. Keys and drops that change the view reach only
/// the TFT view-elements controller; with any other controller they are left alone. The
/// designer is not owned.
class TTFTViewVisualizer : public TVisualizerBase, public Qvlogic_ns::ITFTZoomSurface
{
public:
    /// The drag-start action of the framework, enabled or not by the controller.
    static constexpr std::int32_t DragStartAction = 54;

    TTFTViewVisualizer(TQXMEditControllerBase* controller, Qxmtftgui::TTFTConfigCtrl* control);
    ~TTFTViewVisualizer() override;

    void DetachController() override;
    Platform::Ui::TControlHandle GetControl() const override;
    /// The designer stops following its parent's size and opens its own update first.
    void BeginUpdateView(TQXMEditControllerBase* controller) override;
    void EndUpdateView(TQXMEditControllerBase* controller) override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    void DoClearView(TQXMEditControllerBase* controller) override;

    /// The designer's selection changed: its selected controls are selected in the
    /// controller, the others deselected.
    void SelectionChanged();
    /// A key the designer itself did not take; a key this visualizer takes becomes 0.
    void KeyDown(Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift);
    /// Whether the controller enables the drag-start action for its selection.
    bool CanBeginDrag();
    /// The point is in view units.
    void DragOver(TQXMEditCtrlDragObject* params,
                  QPoint point,
                  Platform::Ui::TDragState state,
                  bool& accept);
    void DragDrop(TQXMEditCtrlDragObject* params, QPoint point);

    Qxmtftgui::TTFTConfigCtrl* GetConfigCtrl() const { return FControl; }

    /// The designer's zoom; 1.0 and nothing set once the designer is gone.
    double GetZoom() const override;
    void SetZoom(double zoom) override;
    double GetPixelsPerInch() const override;

private:
    void Hook();
    /// The drag is over this controller's view at the point of the designer.
    void StoreTarget(TQXMEditCtrlDragObject& params, QPoint point);
    void Unhook();
    /// The TFT control an element of the controller stands for; null for another element.
    static Qvd_ns::ITFTControl* TFTControlOf(Bo_ns::IQXMEditObject* element);

    QPointer<Qxmtftgui::TTFTConfigCtrl> FControl;
};

}  // namespace Qxm_ctrls
