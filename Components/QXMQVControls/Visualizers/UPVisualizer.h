#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>

#include <QPointer>

namespace Qvd_ns {
class TQXMUnitPainter;
}

namespace Qxm_ctrls {

/// Binds the unit painter to a controller: an update of the controller's view draws the
/// painter anew. The painter is not owned; a painter that goes leaves the visualizer empty.
class TUPVisualizer : public TVisualizerBase
{
public:
    TUPVisualizer(TQXMEditControllerBase* controller, Qvd_ns::TQXMUnitPainter* painter);

    Platform::Ui::TControlHandle GetControl() const override;
    Qvd_ns::TQXMUnitPainter* GetPainter() const { return FPainter.data(); }
    void DoUpdateView(TQXMEditControllerBase* controller) override;

private:
    QPointer<Qvd_ns::TQXMUnitPainter> FPainter;
};

}  // namespace Qxm_ctrls
