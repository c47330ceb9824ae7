/*
 * Offers the context object as the controller's single element and selects it once a context is
 * set. Both methods work from FContext: FillElementList turns it into the list entry, which
 * DoAfterContextChanged then selects by index 0.
 */
#include "InfoTestController.h"

#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <QXMData/Core/ObjectsList.h>

namespace Testing {

TInfoTestController::TInfoTestController(Qxm_ctrls::IQXMEC_Container* owner,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init,
                                         TCallLog* log)
    : TTestController(owner, init, "info", log)
{
    ListEditObjects = true;
}

void TInfoTestController::FillElementList(Bo_ns::TObjectsList* list,
                                          Bo_ns::TListObject* parent,
                                          std::int32_t /*level*/)
{
    // Null and the root list object both mean the top level; any other parent is an element, and
    // elements have no children here.
    if (!list || (parent && parent != &Data().RootListObject))
        return;
    // A null context or one that is no TTestElement fails the cast and leaves the list empty.
    if (auto* element = dynamic_cast<TTestElement*>(FContext))
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element),
                                     static_cast<std::int32_t>(element->GetID()), element->Label,
                                     0));
}

void TInfoTestController::DoAfterContextChanged(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    TTestController::DoAfterContextChanged(remote);
    // A selection that is already there after the base's handling is kept.
    if (FContext && GetSelectedCount() == 0)
        (void)SelectIndices(Qxm_ctrls::TECIndexSet{0}, false, false);
}

}  // namespace Testing
