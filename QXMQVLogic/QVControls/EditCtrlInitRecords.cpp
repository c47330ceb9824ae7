/*
 * Building the unit controller's record also configures the painter it is given, so a record built
 * without one only stores its values.
 */
#include "EditCtrlInitRecords.h"

#include "UnitPainterIntf.h"

namespace Qvlogic_ns {

TQXMEditCtrlInitIOUnit::TQXMEditCtrlInitIOUnit(Platform::Ui::TControlHandle control,
                                               IQXMUnitPainter* view,
                                               std::int32_t selectableKinds)
    : TQXMEditCtrlInitIOUnitBase(control, view)
    , SelectableKinds(selectableKinds)
{
    if (!View)
        return;
    View->SetSelectableTypes(SelectableKinds);
    // With the default mode 1 the enabled set is 0x831, and mode 1 alone is active.
    View->SetEnabledPainterModes(PainterModes | OfferedPainterModes);
    View->SetActivePainterModes(PainterModes);
    View->SetCmdFlagBrushColor(MarkCommandFlag, MarkBrushColor);
    View->SetCmdFlagPenColor(MarkCommandFlag, MarkPenColor);
    View->SetEditmode(1);
}

}  // namespace Qvlogic_ns
