/*
 * Lists the controller's context as a single root element and reports when the project object
 * behind it changes. InitContext caches the context cast to a project object and compares it with
 * the former one, while FillElementList casts the context afresh, so the list does not depend on
 * the cached pointer.
 */
#include "EditControllerPropMan.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvlogic_ns {

TEditControllerPropMan::TEditControllerPropMan(Qxm_ctrls::IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerPropMan::~TEditControllerPropMan() = default;

Platform::UString TEditControllerPropMan::GetElementTypeName()
{
    return u"Properties";
}

void TEditControllerPropMan::FillElementList(Bo_ns::TObjectsList* list,
                                             Bo_ns::TListObject* /*parent*/,
                                             std::int32_t level)
{
    // A request for a deeper level leaves the list untouched.
    if (!list || level != 0)
        return;
    auto* qvObject = dynamic_cast<Qvd_ns::IQVObject*>(GetContext());
    if (Bo_ns::IQXMEditObject* edit = qvObject ? qvObject->AsEditObject() : nullptr) {
        const Bo_ns::IBlockObject* block = qvObject->AsBO();
        // An object without a block face is still listed, with 0 as its id.
        list->Add(Bo_ns::TListObject(edit, block ? static_cast<std::int32_t>(block->GetID()) : 0,
                                     edit->GetLabel(), 0));
        return;
    }
    // The project frame edits the project, which is an edit object of its own.
    if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(GetContext()))
        list->Add(Bo_ns::TListObject(object));
}

bool TEditControllerPropMan::IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                                             Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    if (actionID == Qxm_ctrls::ecaMultiSelect)
        return FMultiSelect;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerPropMan::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // A context that is no project object casts to null, so going from one such context to another
    // counts as unchanged.
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(GetContext());
    const bool changed = object != FObject;
    FObject = object;
    return changed;
}

std::uint32_t TEditControllerPropMan::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // The handler's value counts only when it returns true; otherwise the constant is answered,
    // even if the handler wrote to typeID.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
