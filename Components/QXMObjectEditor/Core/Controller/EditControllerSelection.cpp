// Selecting and deselecting elements by object, index and list under the single- and
// multi-selection rules, and what the selection tells others about itself.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Platform/Base/Guid.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

constexpr std::uint32_t SelectTraceLine = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t IndexWarningLine =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;
/// What a controller follows of the controller that gives it its context: its refreshes, the
/// context from its selection, its mode and the begin and end of its actions.
constexpr std::uint32_t ECSelectReasons =
    surGUIUpdate | surContextFMS | surModeChangeFMM | surBeginAction | surDoneAction;
// 0x4 + 0x8 + 0x20 + 0x40 + 0x100 = 0x16C. The check stops the build if a reason bit moves, since
// SetECSelect uses the same mask to link and to unlink.
static_assert(ECSelectReasons == 0x16C);
constexpr char16_t NotUniqueText[] = u"(Not unique!)";

/// The objects of a list as they are now: selecting or deselecting may change the list that
/// is walked (it may be the selection itself).
std::vector<Bo_ns::IQXMEditObject*> ObjectsOf(const Bo_ns::TObjectsList& list)
{
    std::vector<Bo_ns::IQXMEditObject*> objects;
    objects.reserve(list.Count());
    for (const Bo_ns::TListObject& entry : list)
        objects.push_back(entry.GetEditObject());
    return objects;
}

}  // namespace

// Returns whether the selection changed, not whether the object is selected: selecting the sole
// selected object again gives false. PrepareSelect and DoBeforeSelect run before the null test, so
// they can be called with null.
bool TQXMEditControllerBase::Select(Bo_ns::IQXMEditObject* object, bool notify)
{
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::Select", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    if (!PrepareSelect(object) || !DoBeforeSelect(object) || !object || !DoCanSelect(object))
        return false;
    profile.Checkpoint(u"DoCanSelect");
    // An object without an entry in the map, or whose entry has no list object, is turned down
    // here, before the existing selection is touched.
    const auto found = FData->EditObjectMap.find(object);
    if (found == FData->EditObjectMap.end() || !found->second->ListObject)
        return false;
    const EC_ns::TListObjectInfo& info = *found->second;

    bool changed = false;
    TQXMEditControllerAction multiSelect = ecaMultiSelect;
    // Without multi-selection the old selection goes unless it is exactly this object. With A
    // selected, selecting B clears A first and selecting A again clears nothing; with A and B
    // selected, selecting A clears both and adds A back.
    if (!IsActionEnabled(multiSelect, nullptr)
        && (GetSelectedCount() > 1 || GetFirstSelected() != object))
        changed = ClearSelection(false);
    profile.Checkpoint(u"Handled MultiSelect/Clear");

    Bo_ns::TObjectsList* list = GetSelectedList();
    if (!list->ContainsEditObject(object)) {
        changed = true;
        // While locked under ecoOwnListObjects the entry survives a rebuild of the lists.
        const bool own = FGUILockLevel > 0 && FOptions.Contains(ecoOwnListObjects);
        list->Add(Bo_ns::TListObject(info.ListObject, info.EditObject, own));
        Qxminfo_ns::LogMessage(SelectTraceLine, u"%s sort ...", u"TQXMEditControllerBase::Select");
        // Sorting is left out when notify is false, because the list and index methods select many
        // objects that way and sort once at the end.
        if (notify)
            SortSelection();
        Qxminfo_ns::LogMessage(SelectTraceLine, u"%s %s", u"TQXMEditControllerBase::Select",
                               object->GetName());
    }
    profile.Checkpoint(u"Add to selection");
    if (changed) {
        // Runs for a silent change too; notify is only passed on.
        SelectionChanged(notify);
        profile.Checkpoint(u"SelectionChanged(NotifyChanges)");
    }
    return changed;
}

// Puts the selection into element order, so that its front is the element with the lowest index:
// entries at 7, 2 and 5 become 2, 5, 7. Fewer than two entries need no work.
void TQXMEditControllerBase::SortSelection()
{
    Bo_ns::TObjectsList* list = GetSelectedList();
    if (list->Count() < 2)
        return;
    std::vector<std::pair<std::int32_t, Bo_ns::TListObject>> keyed;
    keyed.reserve(list->Count());
    // Each index is looked up once, before the sort, and not in every comparison. The entry is
    // still whole when GetEditObject reads it, since std::move only casts and the move happens
    // inside emplace_back.
    for (Bo_ns::TListObject& entry : *list)
        keyed.emplace_back(IndexOfElement(entry.GetEditObject()), std::move(entry));
    // The stable sort keeps entries with equal indices in the order in which they were selected.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t position = 0;
    for (auto& [index, entry] : keyed)
        (*list)[position++] = std::move(entry);
}

// Selects each object silently, then sorts and reports once. When multi-selection is disabled each
// successful Select replaces the one before, so the last selectable object of the list remains.
bool TQXMEditControllerBase::SelectList(Bo_ns::TObjectsList* list, bool notify)
{
    if (!list)
        return false;
    bool changed = false;
    // Select stands left of the || so that it runs for each object; the other way round the first
    // change would skip the rest.
    for (Bo_ns::IQXMEditObject* object : ObjectsOf(*list))
        changed = Select(object, false) || changed;
    if (changed) {
        SortSelection();
        SelectionChanged(notify);
    }
    return changed;
}

// Counterpart of SelectList. A null list changes nothing, and no sort follows because the entries
// that stay are not reordered here.
bool TQXMEditControllerBase::DeselectList(Bo_ns::TObjectsList* list, bool notify)
{
    if (!list)
        return false;
    bool changed = false;
    for (Bo_ns::IQXMEditObject* object : ObjectsOf(*list))
        changed = Deselect(object, false) || changed;
    if (changed)
        SelectionChanged(notify);
    return changed;
}

// Selects or deselects by element index, depending on the last argument. An index beyond the list
// is logged and skipped while the others still count: with 5 elements and the set {3, 7}, 3 is
// handled and 7 gives a warning.
bool TQXMEditControllerBase::SelectIndices(const TECIndexSet& indices, bool notify, bool deselect)
{
    // The count is taken once, before the loop, and all indices of the set are tested against it.
    const auto count = static_cast<std::uint32_t>(FData->Infos.size());
    bool changed = false;
    for (const std::uint32_t index : indices) {
        if (index >= count) {
            Qxminfo_ns::LogMessage(
                IndexWarningLine, u"%s - %s(%s) - Index(%u) NOT in provided dataobjects size(%u)",
                u"TQXMEditControllerBase::Select", deselect ? u"Deselect" : u"Select",
                GetTraceName(), index, count);
            continue;
        }
        Bo_ns::IQXMEditObject* object = GetElementObject(nullptr, static_cast<std::int32_t>(index));
        const bool done = deselect ? Deselect(object, false) : Select(object, false);
        changed = done || changed;
    }
    if (changed) {
        SortSelection();
        SelectionChanged(notify);
    }
    return changed;
}

// Selecting wins over deselecting: an index in both sets is only selected. Selecting {1, 2} and
// deselecting {2, 3} selects 1 and 2 and deselects 3. Either set may be null.
bool TQXMEditControllerBase::SelectIndexSets(const TECIndexSet* selectSet,
                                             const TECIndexSet* deselectSet,
                                             bool notify)
{
    TECIndexSet deselect;
    if (deselectSet) {
        // Works on a copy, as the caller's set is const and the selected indices are taken out of
        // it.
        deselect = *deselectSet;
        if (selectSet) {
            for (const std::uint32_t index : *selectSet)
                deselect.erase(index);
        }
    }
    bool changed = false;
    if (selectSet)
        changed = SelectIndices(*selectSet, false, false);
    if (!deselect.empty())
        changed = SelectIndices(deselect, false, true) || changed;
    // The inner calls were made with notify false, so the caller's notify is passed on once, for
    // both steps together.
    if (changed) {
        SortSelection();
        SelectionChanged(notify);
    }
    return changed;
}

// The same rule as SelectIndexSets, by object: one that is in both lists is only selected.
bool TQXMEditControllerBase::SelectObjects(Bo_ns::TObjectsList* selectList,
                                           Bo_ns::TObjectsList* deselectList,
                                           bool notify)
{
    // The caller's list stays as it is: the objects to deselect are a list of references.
    Bo_ns::TObjectsList deselect(u"DeselObjs", this);
    if (deselectList) {
        for (const Bo_ns::TListObject& entry : *deselectList) {
            Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            if (selectList && selectList->ContainsEditObject(object))
                continue;
            // The new entry points at the caller's entry, which therefore has to stay in place
            // until DeselectList below is done.
            deselect.Add(Bo_ns::TListObject(&entry, object, false));
        }
    }
    // A null selectList needs no test here, since SelectList answers it with false.
    bool changed = SelectList(selectList, false);
    if (!deselect.Empty())
        changed = DeselectList(&deselect, false) || changed;
    if (changed) {
        SortSelection();
        SelectionChanged(notify);
    }
    return changed;
}

bool TQXMEditControllerBase::SelectIndex(std::int32_t index)
{
    Bo_ns::IQXMEditObject* object = GetElementObject(nullptr, index);
    return object && Select(object, true);
}

// Moves the selection from the given object to the next selectable element. Where that is gets
// decided by the auto-select helper; without one nothing moves.
bool TQXMEditControllerBase::SelectNext(Bo_ns::IQXMEditObject* object)
{
    // The controller itself (the root) has no next element.
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    const std::int32_t index = IndexOfElement(object);
    if (!info || info == &FData->FRootLOInfo || index < 0)
        return false;
    IAutoSelectBase* autoSelect = GetAutoSelect();
    if (!autoSelect)
        return false;
    const auto count = static_cast<std::int32_t>(FData->Infos.size());
    // The search starts behind the current element: for index 4 it begins at 5.
    const std::int32_t next = autoSelect->FindSelectableIndex(this, index + 1, 0, count, 1);
    // A result outside the list means there is no next element; the old selection is then still in
    // place, as it is cleared only afterwards.
    if (next < 0 || next >= count)
        return false;
    // Cleared silently, so that the Select that follows is the one to notify. The result is also
    // true when only the clearing changed something.
    const bool cleared = ClearSelection(false);
    const bool selected = Select(GetElementObject(nullptr, next), true);
    return cleared || selected;
}

Bo_ns::IQXMEditObject* TQXMEditControllerBase::GetFirstSelected()
{
    Bo_ns::TObjectsList* list = GetSelectedList();
    return list->Empty() ? nullptr : list->Front().GetEditObject();
}

// The pointer leads into the selection list itself, so use it before the selection is changed or
// sorted again.
Bo_ns::TListObject* TQXMEditControllerBase::GetFirstSelectedLO()
{
    Bo_ns::TObjectsList* list = GetSelectedList();
    return list->Empty() ? nullptr : &list->Front();
}

// Gives an index only for a single selected element; an empty selection and a multiple one both
// give -1.
std::int32_t TQXMEditControllerBase::GetSelectedIndex()
{
    if (GetSelectedCount() != 1)
        return -1;
    return IndexOfElement(GetFirstSelected());
}

std::uint32_t TQXMEditControllerBase::GetSelectedCount()
{
    return GetSelectedList()->Count();
}

// Select asks this for each object; action rows are refused and thus never enter the selection
// through it.
bool TQXMEditControllerBase::DoCanSelect(Bo_ns::IQXMEditObject* object)
{
    return !IsActionRow(object);
}

bool TQXMEditControllerBase::CanUseElement(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

bool TQXMEditControllerBase::IsGUIUpdating() const
{
    return FGUIUpdating;
}

// Replaces the controller this one follows. Setting the same one again does nothing, so the link
// is not made twice.
void TQXMEditControllerBase::SetECSelect(TQXMEditControllerBase* controller)
{
    if (controller == FECSelect)
        return;
    TQXMEditControllerBase* previous = FECSelect;
    if (previous) {
        // FECSelect changes before each LinkToMaster call, so code reached from there already sees
        // the new state. The old link is undone before the new one is made.
        FECSelect = nullptr;
        LinkToMaster(previous, false, ECSelectReasons, TQXMECActionSet{});
    }
    if (controller) {
        FECSelect = controller;
        LinkToMaster(controller, true, ECSelectReasons, TQXMECActionSet{});
    } else if (previous) {
        // Without a successor the context is emptied, since the controller that gave it is gone;
        // when another one takes over, the context is not reset here.
        SetContext(nullptr, false, nullptr);
    }
}

// Takes the first selected entry or, if nothing is selected, the first one of the context. An
// element that is no class, or a class without an id, gives the empty GUID.
Platform::TGUID TQXMEditControllerBase::GetSelectionClassID()
{
    Bo_ns::TListObject* entry = GetFirstSelectedLO();
    Bo_ns::TObjectsList* context = GetContextList();
    if (!entry && !context->Empty())
        entry = &context->Front();
    const auto* classObject = dynamic_cast<const Bo_ns::IQXMClass*>(GetElementOfListObject(entry));
    const Bo_ns::TQXMClassInfo* info = classObject ? classObject->GetClassInfo() : nullptr;
    if (!info || !info->GetClassID())
        return Platform::TGUID{};
    return *info->GetClassID();
}

// Gives the property text of the selected element with the lowest index, or the request to select
// an element when there is none. With unique set, the others are compared with it: "A", "A", "B"
// gives "A(Not unique!)".
UString TQXMEditControllerBase::GetSelectionText(const UString& propertyName, bool unique)
{
    TECIndexSet indices;
    if (GetSelectionIndices(indices) == 0)
        return ECTextSelectElement;
    auto index = indices.begin();
    UString text = GetElementPropertyText(static_cast<std::int32_t>(*index), propertyName);
    if (unique) {
        // Starts at the second index, as the first supplied the text, and stops at the first
        // difference so that the mark is added once.
        for (++index; index != indices.end(); ++index) {
            if (GetElementPropertyText(static_cast<std::int32_t>(*index), propertyName) != text) {
                text += NotUniqueText;
                break;
            }
        }
    }
    return text;
}

// Only fills in the indices that belong to the saved context UID; selecting them is left to the
// caller. False when there is no auto-select helper or no saved UID.
bool TQXMEditControllerBase::RestoreAutoSelection(TECIndexSet& indices)
{
    IAutoSelectBase* autoSelect = GetAutoSelect();
    const Bo_ns::TUID* uid = GetSavedContextUID();
    return autoSelect && uid && autoSelect->GetSelectionInfosOfUID(*uid, indices);
}

}  // namespace Qxm_ctrls
