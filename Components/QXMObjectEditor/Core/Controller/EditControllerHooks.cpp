// The base's neutral answers: hooks a concrete controller overrides, and operations the base
// answers with "nothing done" (0, false, null, -1, an empty text) for a controller that offers
// no such behaviour of its own.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>

namespace Qxm_ctrls {

using Platform::UString;

Bo_ns::IQXMEditObject* TQXMEditControllerBase::GetDefaultSelectObject()
{
    return nullptr;
}

void TQXMEditControllerBase::DoOnSetVisualizer(IVisualizer* /*visualizer*/, bool /*flag*/)
{}

void TQXMEditControllerBase::DoAfterExecuteAction(TQXMEditControllerAction /*actionID*/,
                                                  TQXMEditCtrlDragObject* /*params*/,
                                                  bool& /*afterHandled*/,
                                                  bool /*success*/,
                                                  bool& /*updateView*/)
{}

Platform::Ui::TImageList* TQXMEditControllerBase::GetImageList()
{
    return nullptr;
}

void TQXMEditControllerBase::MeasureElement(Bo_ns::IQXMEditObject* /*object*/,
                                            ICellCanvas* /*canvas*/,
                                            std::int32_t& /*height*/)
{}

void TQXMEditControllerBase::DrawElementText(Bo_ns::IQXMEditObject* /*object*/,
                                             ICellCanvas* /*canvas*/,
                                             std::int32_t /*column*/,
                                             const UString& /*text*/,
                                             const Platform::Ui::TRect& /*rect*/,
                                             bool& /*defaultDraw*/)
{}

std::int32_t TQXMEditControllerBase::GetColumnStyle(std::int32_t /*column*/)
{
    return 0;
}

bool TQXMEditControllerBase::IsElementEnabled(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

bool TQXMEditControllerBase::IsElementVisible(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

void TQXMEditControllerBase::DoUpdateElementGUI(Bo_ns::IQXMEditObject* /*object*/)
{}

std::int32_t TQXMEditControllerBase::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    return 0;
}

std::int32_t TQXMEditControllerBase::GetCheckState(Bo_ns::IQXMEditObject* /*object*/)
{
    return 0;
}

void TQXMEditControllerBase::DoOnCheckStateChanged(Platform::WPARAM /*value*/)
{}

bool TQXMEditControllerBase::CanExpandElement(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

void TQXMEditControllerBase::DoAfterPasteElement(Bo_ns::IQXMEditObject* /*element*/)
{}

void TQXMEditControllerBase::DoOnDetachFromMaster(TQXMEditControllerBase* /*master*/)
{}

bool TQXMEditControllerBase::PrepareSelect(Bo_ns::IQXMEditObject*& /*object*/)
{
    return true;
}

bool TQXMEditControllerBase::DoBeforeSelect(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

void TQXMEditControllerBase::DoAfterDeselect(Bo_ns::IQXMEditObject* /*object*/)
{}

bool TQXMEditControllerBase::DoCheckHibernate(TQXMEditControllerAction /*actionID*/,
                                              TQXMECActionState /*state*/,
                                              TQXMEditCtrlDragObject* /*params*/)
{
    return false;
}

void TQXMEditControllerBase::DoOnReleaseOwner()
{}

void TQXMEditControllerBase::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{}

void TQXMEditControllerBase::DoOnSelectChange()
{}

void TQXMEditControllerBase::DoOnSelectionClick(Bo_ns::IQXMEditObject* /*object*/)
{}

void TQXMEditControllerBase::DoOnEditModeChange(TQXMControllerMode& /*newMode*/,
                                                TQXMControllerMode /*oldMode*/)
{}

void TQXMEditControllerBase::DoOnFocusElement(Bo_ns::IQXMEditObject* /*object*/)
{}

void TQXMEditControllerBase::InitOptions()
{}

bool TQXMEditControllerBase::DoCreateElement(Bo_ns::IQXMEditObject*& /*newObject*/,
                                             TQXMEditCtrlDragObject* /*params*/,
                                             Bo_ns::IQXMEditObject* /*source*/)
{
    return false;
}

bool TQXMEditControllerBase::DoDeleteElement(Bo_ns::TListObject* /*listObject*/)
{
    return false;
}

void TQXMEditControllerBase::DoAfterUndoStep(TQXMEditControllerAction /*actionID*/,
                                             TQXMEditCtrlDragObject* /*params*/)
{}

Bo_ns::IBlockObject* TQXMEditControllerBase::GetContextObject()
{
    return FContext;
}

}  // namespace Qxm_ctrls
