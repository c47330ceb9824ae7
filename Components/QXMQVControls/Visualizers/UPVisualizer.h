#pragma once

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <QXMData/Ids/UID.h>
#include <QXMQVLogic/QVControls/UnitPainterIntf.h>

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>

namespace Platform::Ui {
class TDragControlObject;
}

namespace Qvd_ns {
class TQXMUnitPainter;
class TQxmUPDataNode;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerQVIOUnit;
}

namespace Qxm_ctrls {

/// The painter's zoom and view position while one context was shown.
struct TUPVViewSetupData
{
    float Zoom = 1.0f;
    std::int32_t ViewPosY = 0;
    std::int32_t ViewPosX = 0;
};

/// The view setups by the context's identity, never by its address.
using TUPVData = std::map<Bo_ns::TUID, TUPVViewSetupData>;

/// What a linked data node stands for in the controller.
struct TUPVLinkRecord
{
    std::int32_t NodeIndex = 0;
    std::int32_t ObjectIndex = -1;
    Bo_ns::IQXMEditObject* Object = nullptr;
};

/// Binds the unit painter to an I/O-unit controller: the controller's context unit is shown
/// with the zoom and scroll position it had when last shown, the painter's data nodes are
/// linked to the controller's objects so selection runs both ways, and the painter's drags,
/// keys and focus reach the controller. The painter is not owned; a painter that goes leaves
/// the visualizer empty. Another kind of controller gets a painter that links nothing.
class TUPVisualizer : public TVisualizerBase, public Qvlogic_ns::IQXMUnitPainterVisualizer
{
public:
    TUPVisualizer(TQXMEditControllerBase* controller, Qvd_ns::TQXMUnitPainter* painter);
    ~TUPVisualizer() override;

    Platform::Ui::TControlHandle GetControl() const override;
    /// The painter the controller is drawn by, for the controller's own painter modes.
    Qvlogic_ns::IQXMUnitPainter* GetPainter() override;
    /// Empties the painter and forgets it with the controller.
    void DetachController() override;
    /// Whether a setup is kept for the controller's current context.
    bool HasViewSetup();
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    /// A selection the controller made in code is marked in the drawing as a click marks it.
    void UpdateSelection() override;
    /// Keeps the painter's zoom and position for the context shown so far, then empties the
    /// painter keeping its settings.
    void DoClearView(TQXMEditControllerBase* controller) override;
    const TUPVData& GetViewSetups() const { return FViewSetups; }

    // The painter's events.
    bool Handle_OnLinkedNodeInit(Qvd_ns::TQXMUnitPainter* sender, Qvd_ns::TQxmUPDataNode& node);
    bool Handle_OnLinkedNodeFree(Qvd_ns::TQXMUnitPainter* sender, Qvd_ns::TQxmUPDataNode& node);
    void Handle_OnLinkedNodeSelect(Qvd_ns::TQXMUnitPainter* sender);
    void Handle_OnDragOver(Qvd_ns::TQXMUnitPainter* sender,
                           Platform::Ui::TDragControlObject* source,
                           Basecontrol::TDragState state,
                           Platform::Ui::TShiftState shift,
                           bool& accept);
    void Handle_OnStartDrag(Basecontrol::TQXMBaseControl* sender,
                            Platform::Ui::TDragControlObject*& dragObject);
    void Handle_OnEndDrag(Basecontrol::TQXMBaseControl* sender,
                          Platform::Ui::TControlHandle target,
                          int x,
                          int y);
    /// The controller's GUI lock is held for the drop alone and released on every path.
    void Handle_OnDragDrop(Basecontrol::TQXMBaseControl* sender,
                           Platform::Ui::TDragControlObject* source,
                           int x,
                           int y);

private:
    /// The controller as I/O-unit controller, found on first use; null for another kind.
    Qvlogic_ns::TEditControllerQVIOUnit* IOController();
    /// The identity of the controller's context; false without one.
    bool ContextUID(Bo_ns::TUID& uid);

    QPointer<Qvd_ns::TQXMUnitPainter> FPainter;
    Qvlogic_ns::TEditControllerQVIOUnit* FIOController = nullptr;
    bool FIOControllerLooked = false;
    TUPVData FViewSetups;
};

}  // namespace Qxm_ctrls
