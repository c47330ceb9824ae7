#include "UPVisualizer.h"

#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <PlatformQt/QtControlHandle.h>

namespace Qxm_ctrls {

TUPVisualizer::TUPVisualizer(TQXMEditControllerBase* controller, Qvd_ns::TQXMUnitPainter* painter)
    : TVisualizerBase(controller)
    , FPainter(painter)
{}

Platform::Ui::TControlHandle TUPVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FPainter.data());
}

void TUPVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    TVisualizerBase::DoUpdateView(controller);
    if (FPainter) {
        // What the controller changed is drawn, and its hit areas follow the new drawing.
        FPainter->SetRegisterActions(true);
        FPainter->DoRepaint();
    }
}

}  // namespace Qxm_ctrls
