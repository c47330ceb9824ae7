// The element operations of a controller that change the context: add, remove, rename, set and
// assign properties, copy, cut and paste through the edit clipboard. Each rebuilds the object
// lists once at its end and tells the element-change event what changed; the creation and
// deletion of a single element is left to the concrete controller.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <vector>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The label a rename of several elements starts from.
constexpr char16_t MultiRenameLabel[] = u"<Object MultiRename>";

/// The element index of a created element, whether its controller lists it as edit object or
/// as block object; -1 when it is not listed.
std::int32_t CreatedElementIndex(TQXMEditControllerBase& controller, Bo_ns::IQXMEditObject* created)
{
    if (!created)
        return -1;
    const std::int32_t index = controller.IndexOfElement(created);
    if (index >= 0)
        return index;
    std::int32_t found = -1;
    (void)controller.FindListObjectOf(dynamic_cast<Bo_ns::IBlockObject*>(created), &found, nullptr);
    return found;
}

/// Lets the auto-selector choose among the indices when nothing is selected.
void AutoSelectAfterChange(TQXMEditControllerBase& controller,
                           IAutoSelectBase* autoSelect,
                           const TECIndexSet& indices,
                           TQXMEditControllerAction actionID)
{
    if (!autoSelect || !controller.GetOptions()->Contains(ecoAutoSelectFirst)
        || controller.GetSelectedCount() != 0)
        return;
    autoSelect->PerformSelect(&controller, &indices, actionID);
}

}  // namespace

bool TQXMEditControllerBase::AddNamedElement(const UString& caption,
                                             TQXMEditCtrlDragObject* params,
                                             Bo_ns::IQXMEditObject* source)
{
    return AddElement(caption, params, source);
}

bool TQXMEditControllerBase::AddElement(const UString& /*caption*/,
                                        TQXMEditCtrlDragObject* params,
                                        Bo_ns::IQXMEditObject* source)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::AddElement", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    bool created = false;
    RunLocked(*this, [&] {
        if (!FContext)
            return;
        Bo_ns::IQXMEditObject* element = nullptr;
        created = DoCreateElement(element, params, source);
        if (!created)
            return;
        FAddedElement = element;
        RenumberContext();
        ClearObjectLists();
        (void)ClearSelection(true);
        UpdateObjectsList();
        TECIndexSet indices;
        if (const std::int32_t index = CreatedElementIndex(*this, element); index >= 0)
            indices.insert(static_cast<std::uint32_t>(index));
        AutoSelectAfterChange(*this, GetAutoSelect(), indices, ecaAdd);
        NotifyElementsChanged(ecaAdd, indices);
    });
    return created;
}

bool TQXMEditControllerBase::RemoveElement(const UString& elementTypeName,
                                           TQXMEditCtrlDragObject* params)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::RemoveElement", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    TQXMEditControllerAction removeID = ecaDelete;
    if (!FContext || !IsActionEnabled(removeID, params))
        return false;
    bool removed = false;
    RunLocked(*this, [&] {
        // Inside the lock the selection waits in the re-selection list.
        Bo_ns::TObjectsList& listed = params && !params->GetSrcObjects().Empty()
                                          ? params->GetSrcObjects()
                                          : FData->FReselectOL;
        removed = RemoveObjects(listed, elementTypeName);
    });
    return removed;
}

bool TQXMEditControllerBase::RemoveObjects(Bo_ns::TObjectsList& objects,
                                           const UString& /*elementTypeName*/)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::RemoveObjects", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    TQXMEditControllerAction removeID = ecaDelete;
    if (!FContext || !IsActionEnabled(removeID, nullptr))
        return false;
    bool deleted = false;
    RunLocked(*this, [&] {
        Bo_ns::TObjectsList removing(u"RmvObjs", this);
        removing.Assign(objects);
        if (&objects != &FData->FReselectOL)
            objects.Clear();
        const bool ownObjects = FOptions.Contains(ecoOwnListObjects);
        // The records are copied before the lists go; each names the copy's entry, which
        // outlives the controller's own.
        std::vector<EC_ns::TListObjectInfo> kept;
        for (Bo_ns::TListObject& entry : removing) {
            Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            const EC_ns::TListObjectInfo* info = nullptr;
            if (ownObjects) {
                if (const Bo_ns::TListObject* listed =
                        FindListObject(object, nullptr, nullptr, true))
                    info = GetInfoOfListObject(listed);
            } else {
                info = GetInfoOfObject(object);
            }
            if (!info)
                continue;
            EC_ns::TListObjectInfo& copy = kept.emplace_back(*info);
            copy.ListObject = &entry;
            copy.EditObject = object;
        }
        if (FOnRemoveObjects) {
            FOnRemoveObjects(this, removing);
        } else if (FOnMultiSelect) {
            Bo_ns::TObjectsList none;
            UpdateObjectGUI(&none);
        }
        ClearObjectLists();

        TECIndexSet indices;
        const auto rebuild = [this, &removing] {
            ClearObjectList(removing);
            RenumberContext();
            (void)ClearSelection(true);
            UpdateObjectsList();
        };
        try {
            for (const EC_ns::TListObjectInfo& entry : kept) {
                (void)Deselect(entry.EditObject, true);
                if (entry.ListObject && DoDeleteElement(entry.ListObject)) {
                    indices.insert(entry.ElementIndex);
                    deleted = true;
                }
            }
        } catch (...) {
            // The lists were emptied: whatever was deleted so far is shown as it is now.
            try {
                rebuild();
            } catch (...) {
                // The first failure is the one that travels.
            }
            throw;
        }
        rebuild();
        if (!deleted)
            return;
        AutoSelectAfterChange(*this, GetAutoSelect(), indices, ecaDelete);
        NotifyElementsChanged(ecaDelete, indices);
    });
    return deleted;
}

bool TQXMEditControllerBase::RenameElements(TQXMEditCtrlDragObject* params)
{
    if (!params || !FContext || IsGUIUpdating())
        return false;
    Bo_ns::TQXMPropertyManager* named = params->GetParams();
    const bool useProperty = named && named->HasProperty(ParamPropertyName, false)
                             && named->HasProperty(ParamPropertyValue, false);
    const UString label = params->GetParamStr(ParamLabelText);
    const UString propertyName = useProperty ? params->GetParamStr(ParamPropertyName) : UString();
    Bo_ns::TObjectsList& listed = params->GetSrcObjects();
    const bool numbered = listed.Count() >= 2 && !label.empty();
    // A parameter object made by hand may name no action; it renames.
    const TQXMEditControllerAction requested =
        params->GetActionID() != 0 ? params->GetActionID() : ecaRename;
    std::int32_t counter = 1;
    bool renamed = false;
    TECIndexSet indices;
    for (const Bo_ns::TListObject& entry : listed) {
        Bo_ns::IQXMEditObject* element = entry.GetEditObject();
        auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(GetActionObject(element, requested));
        if (!object)
            continue;
        // The label is the user's text: an argument of the format, never the format.
        const UString text = numbered ? Platform::Format(u"%s %d", label, counter++) : label;
        auto* properties =
            useProperty ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(object) : nullptr;
        if (properties) {
            renamed =
                SetElementProperty(object, properties, propertyName, Bo_ns::TQXMPropertyData(text))
                    == Bo_ns::prChanged
                || renamed;
        } else {
            renamed = SetElementLabel(object, text, params) || renamed;
        }
        if (const std::int32_t index = IndexOfElement(element); index >= 0)
            indices.insert(static_cast<std::uint32_t>(index));
    }
    NotifyElementsChanged(ecaRename, indices);
    InvalidateObjects(indices);
    return renamed;
}

void TQXMEditControllerBase::MultiRename(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return;
    const Bo_ns::TObjectsList* listed =
        params->GetSrcObjects().Empty() ? GetSelectedList() : &params->GetSrcObjects();
    UString label = MultiRenameLabel;
    if (listed->Count() == 1) {
        const Bo_ns::IQXMEditObject* object = listed->Front().GetEditObject();
        label = object ? object->GetName() : UString();
    }
    (void)params->SetParam<UString>(ParamLabelText, label);
}

bool TQXMEditControllerBase::RenameSelection(const UString& label, TQXMEditCtrlDragObject* params)
{
    if (!FContext)
        return false;
    if (params) {
        // The object list becomes the selection, so a rename never renames what it did not
        // show.
        params->ClearSrcObjects();
        const bool owned = (params->GetOptions() & dcoOwnedSrcObjects) != 0;
        for (const Bo_ns::TListObject& selected : *GetSelectedList()) {
            if (Bo_ns::IQXMEditObject* object = selected.GetEditObject())
                params->AddSrcObject(object, owned, &selected);
        }
    } else {
        params = CreateActionParams(ecaRename, Platform::Ui::TControlHandle(), true, true);
        if (!params)
            return false;
    }
    (void)params->SetParam<UString>(ParamLabelText, label);
    return PerformAction(ecaRename, params);
}

bool TQXMEditControllerBase::SetElementLabel(Bo_ns::IQXMEditObject* object,
                                             const UString& label,
                                             TQXMEditCtrlDragObject* /*params*/)
{
    return object && object->SetLabel(label);
}

bool TQXMEditControllerBase::SetElementsProperty(TQXMEditCtrlDragObject* params)
{
    if (!params || !FContext)
        return false;
    const UString name = params->GetParamStr(ParamPropertyName);
    const Bo_ns::TQXMPropertyData value = params->GetParamData(ParamPropertyValue);
    bool taken = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Bo_ns::IBlockObject* actionObject = GetActionObject(entry.GetEditObject(), ecaSetProperty);
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(actionObject);
        if (!properties)
            continue;
        taken = SetElementProperty(dynamic_cast<Bo_ns::IQXMEditObject*>(actionObject), properties,
                                   name, value)
                    == Bo_ns::prChanged
                || taken;
    }
    (void)params->SetParam<bool>(ParamResProperty, taken);
    return true;
}

std::int32_t TQXMEditControllerBase::SetElementProperty(Bo_ns::IQXMEditObject* /*object*/,
                                                        Bo_ns::IQXMPropertyManager* properties,
                                                        const UString& name,
                                                        const Bo_ns::TQXMPropertyData& value)
{
    return properties ? properties->SetPropertyValue(name, value) : Bo_ns::prNoSuchProperty;
}

bool TQXMEditControllerBase::AssignProperty(TQXMEditCtrlDragObject* params,
                                            TQXMEditControllerAction actionID,
                                            const UString& propertyName)
{
    if (!params || !FContext || IsGUIUpdating())
        return false;
    const bool assign = params->GetParam<bool>(ParamValue);
    auto* provider = params->GetParam<Bo_ns::IItemIDProvider*>(ParamProvider);
    if (!provider)
        return false;
    const std::uint32_t id = provider->GetIDValue();
    const UString typeText = GetActionTypeText(actionID);
    bool changed = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Bo_ns::IQXMEditObject* element = entry.GetEditObject();
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(element);
        const bool saved = FUndoManager && block;
        if (saved)
            FUndoManager->SaveObject(block, typeText, propertyName, UString());
        Bo_ns::IItemIDBits* bits = GetPropertyIDBits(properties, propertyName);
        bool done = false;
        if (bits && assign) {
            done = !bits->HasID(&id);
            bits->AddID(&id);
            done = done && bits->HasID(&id);
        } else if (bits) {
            done = bits->RemoveID(&id);
        }
        // An element that did not change leaves no image in the undo step.
        if (!done && saved)
            FUndoManager->DiscardLastSavedObject();
        changed = done || changed;
    }
    return changed;
}

void TQXMEditControllerBase::NotifyElementsChanged(TQXMEditControllerAction actionID,
                                                   const TECIndexSet& indices)
{
    if (!FOnElementsChanged)
        return;
    Bo_ns::IBlockObject* element = nullptr;
    if (!indices.empty() && *indices.begin() < FData->Infos.size())
        element = GetElementOfListObject(FData->Infos[*indices.begin()].ListObject);
    FOnElementsChanged(this, element, GetActionKind(actionID));
}

bool TQXMEditControllerBase::CopyToClipboard()
{
    return PutSelectionIntoClipboard(ecaCopy);
}

bool TQXMEditControllerBase::CutToClipboard()
{
    return PutSelectionIntoClipboard(ecaCut);
}

bool TQXMEditControllerBase::PutSelectionIntoClipboard(TQXMEditControllerAction mode)
{
    if (!FClipboard || !FContext)
        return false;
    FClipboard->Clear();
    for (const Bo_ns::TListObject& selected : *GetSelectedList())
        FClipboard->AddObject(this, mode, selected.GetEditObject());
    return true;
}

bool TQXMEditControllerBase::CutCopyPaste(TQXMEditCtrlDragObject* params)
{
    if (!FContext)
        return false;
    const UString elementName = GetElementTypeName();
    const bool ownObjects = FOptions.Contains(ecoOwnListObjects);
    RunLocked(*this, [&] {
        Bo_ns::TObjectsList sources(u"PastSrcObjs", this);
        Bo_ns::TObjectsList skipped(u"PasSkipObjs", this);
        Bo_ns::TObjectsList received(u"PastDstObjs", this);
        bool undoOpen = false;
        bool cutMode = false;
        const auto closeUndo = [&](bool failed) {
            if (!undoOpen)
                return;
            undoOpen = false;
            const UString text = (cutMode ? u"Cut/Paste " : u"Copy/Paste ") + elementName;
            FUndoManager->EndEditOperation(failed ? u"ERROR - " + text : text);
        };
        const auto finish = [&] {
            UpdateObjectsList();
            if (!FOptions.Contains(ecoSelectPasted))
                return;
            (void)ClearSelection(true);
            // The receivers as the rebuilt lists hold them.
            Bo_ns::TObjectsList listed;
            for (const Bo_ns::TListObject& entry : received) {
                if (const Bo_ns::TListObject* found =
                        FindListObject(entry.GetEditObject(), nullptr, nullptr, true))
                    listed.Add(Bo_ns::TListObject(found->GetEditObject()));
            }
            (void)SelectList(&listed, true);
        };
        const auto paste = [&] {
            if (!FClipboard)
                return;
            if (params)
                params->ClearSrcObjects();
            FClipboard->CopyObjects(sources);
            cutMode = FClipboard->GetMode() == ecaCut;
            if (FUndoManager) {
                FUndoManager->BeginEditOperation();
                undoOpen = true;
            }
            for (const Bo_ns::TListObject& source : sources) {
                Bo_ns::IQXMEditObject* content = source.GetEditObject();
                Bo_ns::IQXMEditObject* target = nullptr;
                if (FEnabledActions.Contains(ecaReplace) && GetSelectedCount() > 0) {
                    target = GetFirstSelected();
                    skipped.Add(Bo_ns::TListObject(nullptr, target, ownObjects));
                } else if (FAddedElement = nullptr; AddNamedElement(elementName, params, content)) {
                    // The new element, even when nothing selected it; an add of a subclass
                    // that makes it another way leaves it selected.
                    target = FAddedElement ? FAddedElement : GetFirstSelected();
                } else {
                    skipped.Add(source);
                }
                if (!target)
                    continue;
                // The controller's own entry outlives the selection entry deselected below.
                if (const Bo_ns::TListObject* listed =
                        FindListObject(target, nullptr, nullptr, true))
                    target = listed->GetEditObject();
                RenumberContext();
                (void)Deselect(target, true);
                if (content)
                    target->AssignEditObject(*content);
                received.Add(Bo_ns::TListObject(nullptr, target, ownObjects));
                DoAfterPasteElement(target);
            }
            if (cutMode) {
                sources.Clear();
                FClipboard->FinishCut(skipped);
            }
        };
        try {
            paste();
        } catch (...) {
            try {
                closeUndo(true);
            } catch (...) {
                // The first failure is the one that travels.
            }
            try {
                finish();
            } catch (...) {
                // As above.
            }
            throw;
        }
        closeUndo(false);
        finish();
    });
    return true;
}

bool TQXMEditControllerBase::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return FClipboard && FClipboard->GetCount() > 0;
}

bool TQXMEditControllerBase::CanPasteClipboard(Bo_ns::IBlockObject* context)
{
    return HasClipboardContent(context);
}

bool TQXMEditControllerBase::UpdateClipboardState()
{
    if (!FClipboard)
        return false;
    const std::uint32_t stamp = FClipboard->GetStamp();
    if (stamp != FClipboardState) {
        FClipboardState = stamp;
        FClipboard->SetCanPaste(FContext, CanPasteClipboard(FContext));
    }
    return FClipboard->GetCanPaste(FContext);
}

}  // namespace Qxm_ctrls
