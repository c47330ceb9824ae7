/*
 * Shows a list with a fixed number of rows, where a row holds either a real element or a
 * placeholder standing in for it. InitContext builds the placeholders for the global data and
 * remembers the real vector; FindRow decides which of the two a row shows. Selecting a placeholder
 * row tries to create the real element, and deselecting a real one deletes it if CanDeleteRow
 * agrees. Rows count from 0 and ids from 1, so row and id differ by one throughout.
 */
#include "EditControllerFixedRows.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

TEditControllerFixedRows::TEditControllerFixedRows(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init,
                                                   const Bo_ns::TQXMClassID& placeholderClass,
                                                   const char16_t* placeholderName,
                                                   std::uint32_t placeholderID,
                                                   TPlaceholderParent placeholderParent)
    : TEditControllerQVBOBase(owner, init)
    , FPlaceholderClass(placeholderClass)
    , FPlaceholderName(placeholderName)
    , FPlaceholderID(placeholderID)
    , FPlaceholderParent(placeholderParent)
{}

TEditControllerFixedRows::~TEditControllerFixedRows() = default;

Bo_ns::IBOBaseVector* TEditControllerFixedRows::GetPlaceholders() const
{
    return FPlaceholders.get();
}

bool TEditControllerFixedRows::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* /*remote*/)
{
    // The context is taken from the active project, not from the caller. If a link of the chain is
    // missing, the caller's context is left untouched and false is returned.
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Bo_ns::IBlockObject* block = global ? global->AsQVO()->AsBO() : nullptr;
    if (!block)
        return false;
    context = block;
    return true;
}

bool TEditControllerFixedRows::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* global = dynamic_cast<Qvd_ns::IGlobalData*>(GetContext());
    bool changed = false;
    // Selection and lists are emptied before the placeholders are destroyed, because the list
    // entries can point to them.
    if (global != FGlobalData) {
        (void)ClearSelection(false);
        ClearObjectLists();
        FPlaceholders.reset();
        FRealRows = nullptr;
        FGlobalData = global;
        if (global) {
            Bo_ns::IBlockObject* parent = FPlaceholderParent == TPlaceholderParent::GlobalData
                                              ? global->AsQVO()->AsBO()
                                              : nullptr;
            // Default labels count the ids as they are, like the global data's own vectors.
            FPlaceholders = std::make_unique<Qvd_ns::TQVObjectVec>(
                &FPlaceholderClass, parent, FPlaceholderID, FPlaceholderName,
                Qvd_ns::TQVObjectVec::OptionRawIDs);
            FPlaceholders->Resize(GetRowCount(*global));
            // Ids start at 1 because the lookups use row + 1 as the id.
            FPlaceholders->RecalcIDs(1);
        }
        changed = true;
    }
    // Fetched again even if the global data is the same, so an exchanged vector is noticed and
    // reported as a change.
    Bo_ns::IBOBaseVector* real = FGlobalData ? GetRealVector(*FGlobalData) : nullptr;
    changed = changed || real != FRealRows;
    FRealRows = real;
    return changed;
}

void TEditControllerFixedRows::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // Selecting a row can create an element in PrepareSelect, so an automatic first selection
    // could alter the project without the user's doing. It comes after the base call, which may
    // set the option.
    FOptions.Exclude(ecoAutoSelectFirst);
}

Bo_ns::IQXMEditObject* TEditControllerFixedRows::EditObjectOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

bool TEditControllerFixedRows::IsRealRow(const Bo_ns::IBlockObject* object) const
{
    // A placeholder can share its id with a real element, so the id alone proves nothing; the
    // vector must return this very object.
    return object && FRealRows && IsRealElement(*object)
           && FRealRows->GetByID(object->GetID()) == object;
}

Bo_ns::IBlockObject* TEditControllerFixedRows::FindRow(std::uint32_t id) const
{
    // With 8 placeholders the ids 1 to 8 are accepted, while 0 and 9 give null.
    if (!FPlaceholders || id == 0 || id > FPlaceholders->Size())
        return nullptr;
    Bo_ns::IBlockObject* real = FRealRows ? FRealRows->GetByID(id) : nullptr;
    if (real && IsRealElement(*real))
        return real;
    return FPlaceholders->GetByID(id);
}

void TEditControllerFixedRows::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* /*parent*/,
                                               std::int32_t level)
{
    // The list is flat, so deeper levels get no entries.
    if (!list || level != 0 || !FGlobalData || !FPlaceholders)
        return;
    const std::uint32_t count = FPlaceholders->Size();
    for (std::uint32_t index = 0; index < count; ++index) {
        // Walking the placeholders keeps the number and order of rows fixed, however many real
        // elements exist.
        const std::uint32_t id = FPlaceholders->GetByIndex(index)->GetID();
        if (Bo_ns::IQXMEditObject* element = EditObjectOf(FindRow(id)))
            list->Add(Bo_ns::TListObject(element, static_cast<std::int32_t>(id), u"", 0));
    }
}

bool TEditControllerFixedRows::PrepareSelect(Bo_ns::IQXMEditObject*& object)
{
    if (!object || !FGlobalData)
        return false;
    const std::int32_t row = IndexOfElement(object);
    // A row that already holds a real element needs no creation, and an object outside the list is
    // let through unchanged.
    if (row < 0 || IsRealRow(FindRow(static_cast<std::uint32_t>(row) + 1)))
        return true;
    LockGUI();
    if (Bo_ns::IQXMEditObject* created = AddRow(static_cast<std::uint32_t>(row) + 1)) {
        // The caller's reference is redirected to the new element, so that the selection does not
        // stay on the placeholder it replaces. If AddRow returns null, the placeholder is
        // selected.
        object = created;
        ShowRow(row);
    }
    UnlockGUI();
    return true;
}

void TEditControllerFixedRows::DoAfterDeselect(Bo_ns::IQXMEditObject* object)
{
    if (!object || !FGlobalData)
        return;
    const std::int32_t row = IndexOfElement(object);
    LockGUI();
    // FInternalDeselect is set while DeselectIndex runs; without this test, a deselection during
    // DeleteRows could start a second deletion of the same element.
    if (row >= 0 && !FInternalDeselect && IsRealRow(dynamic_cast<Bo_ns::IBlockObject*>(object)))
        DeleteWhenUnused(object, static_cast<std::uint32_t>(row) + 1);
    UnlockGUI();
}

void TEditControllerFixedRows::DeleteWhenUnused(Bo_ns::IQXMEditObject* object, std::uint32_t id)
{
    if (!CanDeleteRow(id))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(ecaDelete, {}, false, true);
    if (!params)
        return;
    params->AddSrcObject(object, false);
    (void)PerformAction(ecaDelete, params);
}

void TEditControllerFixedRows::DeselectIndex(std::int32_t row)
{
    Bo_ns::IQXMEditObject* element = GetElementObject(nullptr, row);
    if (!element)
        return;
    // The former value is restored instead of false, so a nested call does not end the protection
    // of the outer one.
    const bool nested = FInternalDeselect;
    FInternalDeselect = true;
    (void)Deselect(element, false);
    FInternalDeselect = nested;
}

void TEditControllerFixedRows::ShowRow(std::int32_t row)
{
    // Row 2 looks up id 3 and gets whatever FindRow now yields, real element or placeholder.
    if (Bo_ns::IQXMEditObject* element = EditObjectOf(FindRow(static_cast<std::uint32_t>(row) + 1)))
        (void)ReplaceListObjectAt(row, Bo_ns::TListObject(element, row + 1, u"", 0), nullptr);
}

void TEditControllerFixedRows::DeleteRows(TQXMEditCtrlDragObject* params)
{
    if (!params || params->GetSrcObjects().Empty() || !params->GetSrcObjects()[0].GetEditObject()
        || !FGlobalData)
        return;
    // Rows and ids are read before anything goes: a deleted object is never looked at again.
    struct TRemoval
    {
        std::int32_t Row = 0;
        std::uint32_t ID = 0;
    };
    std::vector<TRemoval> removals;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Bo_ns::IQXMEditObject* object = entry.GetEditObject();
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        // Placeholders in the parameters are passed over, as there is nothing to delete for them.
        if (IsRealRow(block))
            removals.push_back({IndexOfElement(object), block->GetID()});
    }
    // The property's mere presence requests the reselection; its value is not read.
    const bool reselect = params->GetParams()->FindProperty(u"ReselectIndex", false) != nullptr;
    TECIndexSet reselected;
    LockGUI();
    for (const TRemoval& removal : removals) {
        // An element that is not in the list has no row to update, and it is not deleted either.
        if (removal.Row < 0)
            continue;
        DeselectIndex(removal.Row);
        // The row lets go of the object before it is deleted: no lookup may meet it later.
        (void)ReleaseListObjectAt(removal.Row, nullptr);
        (void)DeleteRow(removal.ID);
        // Comes after the deletion, so that FindRow no longer meets the real element and the
        // placeholder returns to the row.
        ShowRow(removal.Row);
        if (reselect)
            reselected.insert(static_cast<std::uint32_t>(removal.Row));
    }
    UnlockGUI();
    if (reselect && !reselected.empty())
        (void)SelectIndices(reselected, true, false);
}

void TEditControllerFixedRows::DoOnEditModeChange(TQXMControllerMode& newMode,
                                                  TQXMControllerMode oldMode)
{
    // The selection is cleared while the old mode still applies, before the base class handles the
    // change.
    if (newMode == TQXMControllerMode::cmOff) {
        LockGUI();
        (void)ClearSelection(true);
        UnlockGUI();
    }
    TEditControllerQVBOBase::DoOnEditModeChange(newMode, oldMode);
}

}  // namespace Qvlogic_ns
