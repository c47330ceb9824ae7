/*
 * Edits the value vector behind FContext, which each operation casts to the vector interface
 * afresh; with another context nothing is listed, created or deleted. Deletion takes two steps:
 * DoDeleteElement notes the value's place in FPendingDeletes, and RenumberContext removes the
 * noted values. Until then the vector keeps its size and order, so a delete must be followed by a
 * renumbering. New values go to the end and leave the noted places valid.
 */
#include "EditControllerBlockValue.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/BlockValue.h>

#include <algorithm>
#include <functional>

namespace Qxm_ctrls {

TQXMEditControllerBlockValue::~TQXMEditControllerBlockValue() = default;

void TQXMEditControllerBlockValue::FillElementList(Bo_ns::TObjectsList* list,
                                                   Bo_ns::TListObject* /*parent*/,
                                                   std::int32_t /*level*/)
{
    if (auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext))
        vector->FillObjectsList(list);
}

void TQXMEditControllerBlockValue::NotifyElementsChanged(TQXMEditControllerAction actionID,
                                                         const TECIndexSet& /*indices*/)
{
    if (actionID != ecaAdd && actionID != ecaDelete)
        return;
    if (FOnElementsChanged)
        FOnElementsChanged(this, GetContextObject(), GetActionKind(actionID));
}

void TQXMEditControllerBlockValue::InitOptions()
{
    TQXMEditControllerBase::InitOptions();
    FOptions.Include(ecoRenumberFromOne);
}

bool TQXMEditControllerBlockValue::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                   TQXMEditCtrlDragObject* params,
                                                   Bo_ns::IQXMEditObject* /*source*/)
{
    TQXMEditControllerAction addID = ecaAdd;
    if (!FContext || !IsActionEnabled(addID, params))
        return false;
    auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext);
    if (!vector)
        return false;
    Bo_ns::IBlockValue* value = vector->InsertNew(Bo_ns::END);
    newObject = dynamic_cast<Bo_ns::IQXMEditObject*>(value);
    return true;
}

bool TQXMEditControllerBlockValue::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext);
    if (!vector || !listObject)
        return false;
    const auto* value = dynamic_cast<const Bo_ns::IBlockValue*>(listObject->GetEditObject());
    if (!value)
        return false;
    // The search goes by address, so of two values with equal content the listed one is found. The
    // vector stays as it is here, so places noted for further entries still match it.
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        if (vector->GetValue(index) != value)
            continue;
        // The entry must not point at the value once it is gone.
        listObject->ReleaseObject();
        FPendingDeletes.push_back(index);
        return true;
    }
    return false;
}

void TQXMEditControllerBlockValue::RenumberContext()
{
    // Taken out of the member first, so the places serve one renumbering only, even when the
    // context is no vector.
    std::vector<std::uint32_t> places = std::move(FPendingDeletes);
    FPendingDeletes.clear();
    if (auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext)) {
        // Places 1, 3, 3 become 3, 1: deleting 3 leaves place 1 where it was, while a repeated 3
        // would take the value that had moved up into it.
        std::sort(places.begin(), places.end(), std::greater<>());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (const std::uint32_t index : places)
            vector->Delete(index);
    }
    // The base runs last, on the vector as the deletions left it.
    TQXMEditControllerBase::RenumberContext();
}

Bo_ns::IBlockObject* TQXMEditControllerBlockValue::GetContextObject()
{
    auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext);
    return vector ? vector->GetBlockObject() : nullptr;
}

}  // namespace Qxm_ctrls
