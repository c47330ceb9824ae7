#include "EditControllerBlockObject.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>

namespace Qxm_ctrls {

TQXMEditControllerBlockObject::~TQXMEditControllerBlockObject() = default;

void TQXMEditControllerBlockObject::FillElementList(Bo_ns::TObjectsList* list,
                                                    Bo_ns::TListObject* /*parent*/,
                                                    std::int32_t /*level*/)
{
    auto* vector = dynamic_cast<Bo_ns::IBaseObjectVector*>(GetContextObject());
    Bo_ns::TBOBaseVector* elements = vector ? vector->GetBaseVector() : nullptr;
    if (!list || !elements)
        return;
    // The vector lists its elements as block objects; the controller finds its elements by
    // their edit-object view, so each entry is held that way where the element has one.
    Bo_ns::TObjectsList listed(u"BOElements", this);
    elements->FillObjectsList(&listed);
    for (const Bo_ns::TListObject& entry : listed) {
        auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (object)
            list->Add(Bo_ns::TListObject(&entry, object, false));
        else
            list->Add(entry);
    }
}

void TQXMEditControllerBlockObject::NotifyElementsChanged(TQXMEditControllerAction actionID,
                                                          const TECIndexSet& indices)
{
    if (actionID != ecaAdd && actionID != ecaDelete) {
        TQXMEditControllerBase::NotifyElementsChanged(actionID, indices);
        return;
    }
    if (FOnElementsChanged)
        FOnElementsChanged(this, GetContextObject(), GetActionKind(actionID));
}

bool TQXMEditControllerBlockObject::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                    TQXMEditCtrlDragObject* params,
                                                    Bo_ns::IQXMEditObject* /*source*/)
{
    auto* vector = dynamic_cast<Bo_ns::IBaseObjectVector*>(GetContextObject());
    Bo_ns::TBOBaseVector* elements = vector ? vector->GetBaseVector() : nullptr;
    if (!elements)
        return false;
    TQXMEditControllerAction addID = ecaAdd;
    if (!IsActionEnabled(addID, params))
        return false;
    Bo_ns::IBlockObject* element = elements->Insert(Bo_ns::END);
    if (!element)
        return false;
    // An element that provides item ids keeps the id its provider gave it.
    if (!dynamic_cast<Bo_ns::IItemIDProviding*>(element)) {
        element->InvalidateID();
        (void)element->SetID(static_cast<std::uint32_t>(GetLastContextID()), 0);
    }
    newObject = dynamic_cast<Bo_ns::IQXMEditObject*>(element);
    return true;
}

bool TQXMEditControllerBlockObject::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContextObject());
    auto* element =
        listObject ? dynamic_cast<Bo_ns::IBlockObject*>(listObject->GetEditObject()) : nullptr;
    if (!vector || !element)
        return false;
    // The entry must not point at the element once it is gone.
    listObject->ReleaseObject();
    vector->DeleteElem(element);
    return true;
}

}  // namespace Qxm_ctrls
