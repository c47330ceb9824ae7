#include "UnitDragCtrlObj.h"

namespace Qvlogic_ns {

TQXMUnitDragCtrlObj::TQXMUnitDragCtrlObj(Platform::Ui::TControlHandle control,
                                         Qxm_ctrls::TQXMEditControllerBase* parent)
    : TQXMEditCtrlDragObject(control, parent)
{}

void TQXMUnitDragCtrlObj::Reset()
{
    TQXMEditCtrlDragObject::Reset();
    FSourceIdent.SetIdent(0);
    FSourceIdent.SetReferencedObject(nullptr);
    FTargetIdent.SetIdent(0);
    FTargetIdent.SetReferencedObject(nullptr);
    FEditKind = 0;
    FResultState = StateNone;
    FModeValue = 0;
    FView = nullptr;
    FPartDefinition = nullptr;
    FPartMode = 0;
    FTargetConnectedKind = 0;
    FUnitList.Clear();
    FPortList.Clear();
    FWorkValues = {0, 0, -1};
    FDragImages = nullptr;
    FDragImageIndex = -1;
    FForceDragImages = false;
}

}  // namespace Qvlogic_ns
