// Finding listed elements by object, index, list object and key, the changes of single entries,
// and the basic operations on the selection lists.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <utility>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The first listed element, in the order of the edit-object map, that matches; with matches,
/// also how many do (else the scan stops at the first).
template <class TMatch>
const EC_ns::TListObjectInfo*
FirstListedMatch(const EC_ns::TListObjEditObjMap& listed, TMatch&& match, std::int32_t* matches)
{
    const EC_ns::TListObjectInfo* first = nullptr;
    for (const auto& [object, info] : listed) {
        if (!match(object, *info))
            continue;
        if (!first)
            first = info;
        if (!matches)
            break;
        // Only added to, not reset: the caller has to start the counter at zero.
        ++*matches;
    }
    return first;
}

constexpr std::uint32_t GuiDebugLine = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;

}  // namespace

// Looks up by address, so an equal object at another address, such as a clone, is not found here;
// FindObjectIndex compares by content. The record returned is good until the lists are cleared.
EC_ns::TListObjectInfo*
TQXMEditControllerBase::GetInfoOfObject(const Bo_ns::IQXMEditObject* object) const
{
    if (!object)
        return nullptr;
    // The controller itself stands for the root, which is not in the map. Passing it as object
    // gives the top-level list through GetChildList.
    if (object == static_cast<const Bo_ns::IQXMEditObject*>(this))
        return &FData->FRootLOInfo;
    const auto found = FData->EditObjectMap.find(object);
    return found != FData->EditObjectMap.end() ? found->second : nullptr;
}

// Finds the record by the address of the list entry, so a copy of an entry has none.
EC_ns::TListObjectInfo*
TQXMEditControllerBase::GetInfoOfListObject(const Bo_ns::TListObject* listObject) const
{
    if (!listObject)
        return nullptr;
    const auto found = FData->ListObjectMap.find(listObject);
    return found != FData->ListObjectMap.end() ? found->second : nullptr;
}

// The index has three meanings. With a parent it is the position among that parent's children;
// without one it is the running element number in tree mode and the position in the context list
// otherwise. For A with children a1 and a2, followed by B, in tree mode index 3 alone is B, and
// index 1 with parent A is a2. Out of range gives null.
Bo_ns::TListObject* TQXMEditControllerBase::GetListObjectAt(std::int32_t index,
                                                            Bo_ns::IQXMEditObject* parent) const
{
    if (index < 0)
        return nullptr;
    const auto position = static_cast<std::uint32_t>(index);
    Bo_ns::TObjectsList* list = nullptr;
    if (parent) {
        const EC_ns::TListObjectInfo* info = GetInfoOfObject(parent);
        list = info ? info->ChildList : nullptr;
    } else if (FOptions.Contains(ecoTreeMode)) {
        // Works because FillObjectList gives each record the element number that equals its place
        // in Infos.
        return position < FData->Infos.size() ? FData->Infos[position].ListObject : nullptr;
    } else {
        list = GetContextList();
    }
    return list && position < list->Count() ? &(*list)[position] : nullptr;
}

Bo_ns::IQXMEditObject* TQXMEditControllerBase::GetElementObject(Bo_ns::IQXMEditObject* parent,
                                                                std::int32_t index)
{
    const Bo_ns::TListObject* listObject = GetListObjectAt(index, parent);
    return listObject ? listObject->GetEditObject() : nullptr;
}

// The running number over all levels, or -1 for an object that is not listed.
std::int32_t TQXMEditControllerBase::IndexOfElement(Bo_ns::IQXMEditObject* object)
{
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    return info ? static_cast<std::int32_t>(info->ElementIndex) : -1;
}

// Leaves the three outputs untouched when the object is not listed, so they may be read only after
// true.
bool TQXMEditControllerBase::GetElementInfo(Bo_ns::IQXMEditObject* object,
                                            std::int32_t& index,
                                            std::int32_t& position,
                                            std::int32_t& level)
{
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    if (!info)
        return false;
    index = static_cast<std::int32_t>(info->ElementIndex);
    position = static_cast<std::int32_t>(info->Position);
    level = info->Level;
    return true;
}

std::int32_t TQXMEditControllerBase::GetElementLevel(Bo_ns::IQXMEditObject* object) const
{
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    return info ? info->Level : -1;
}

// The list is written in any case. A result of 0 with a null list means either a leaf or an object
// that is not listed.
std::int32_t TQXMEditControllerBase::GetChildList(Bo_ns::IQXMEditObject* object,
                                                  Bo_ns::TObjectsList*& list) const
{
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    list = info ? info->ChildList : nullptr;
    return list ? static_cast<std::int32_t>(list->Count()) : 0;
}

Bo_ns::TListObject* TQXMEditControllerBase::GetRootListObject() const
{
    return &FData->RootListObject;
}

Bo_ns::TListObject*
TQXMEditControllerBase::GetParentListObject(const Bo_ns::TListObject* listObject) const
{
    const EC_ns::TListObjectInfo* info = GetInfoOfListObject(listObject);
    // For a top-level entry this is the list object of the root record.
    return info && info->Parent ? info->Parent->ListObject : nullptr;
}

Bo_ns::IQXMEditObject*
TQXMEditControllerBase::GetParentElementObject(Bo_ns::IQXMEditObject* object) const
{
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(object);
    if (!info || !info->Parent || !info->Parent->ListObject)
        return nullptr;
    return info->Parent->ListObject->GetEditObject();
}

// Looks at the direct children only: a selected grandchild does not count. Outside tree mode the
// answer is false.
bool TQXMEditControllerBase::HasSelectedChild(Bo_ns::IQXMEditObject* object)
{
    if (!FOptions.Contains(ecoTreeMode) || GetSelectedList()->Empty())
        return false;
    Bo_ns::TObjectsList* children = nullptr;
    (void)GetChildList(object, children);
    if (!children)
        return false;
    for (const Bo_ns::TListObject& child : *children) {
        Bo_ns::IQXMEditObject* element = child.GetEditObject();
        if (element && FindInSelection(element))
            return true;
    }
    return false;
}

// Walks the map and compares with IsSame, so it also finds the listed counterpart of a clone. The
// cost grows with the number of listed elements, and passing count forces the full walk. "First"
// means first in map order, not in list order.
Bo_ns::IQXMEditObject* TQXMEditControllerBase::FindObjectIndex(const Bo_ns::IQXMEditObject* object,
                                                               std::int32_t* index,
                                                               std::int32_t* count) const
{
    // The outputs are reset before the null test, so they hold -1 and 0 whenever nothing is found.
    if (index)
        *index = -1;
    if (count)
        *count = 0;
    if (!object)
        return nullptr;
    const EC_ns::TListObjectInfo* first = FirstListedMatch(
        FData->EditObjectMap,
        [object](const Bo_ns::IQXMEditObject* listed, const EC_ns::TListObjectInfo&) {
            return listed->IsSame(object);
        },
        count);
    if (first && index)
        *index = static_cast<std::int32_t>(first->ElementIndex);
    return first ? first->EditObject : nullptr;
}

// Without compare the address is tried first, which is quick; only when that fails does the
// comparing walk run. With compare the walk runs at once.
Bo_ns::TListObject* TQXMEditControllerBase::FindListObject(const Bo_ns::IQXMEditObject* object,
                                                           std::int32_t* index,
                                                           std::int32_t* count,
                                                           bool compare) const
{
    if (!compare && object) {
        const auto found = FData->EditObjectMap.find(object);
        if (found != FData->EditObjectMap.end()) {
            if (index)
                *index = static_cast<std::int32_t>(found->second->ElementIndex);
            // No comparison was made on this path, so the count is 0 although an element was
            // found. A caller that needs the number of equal elements has to pass compare.
            if (count)
                *count = 0;
            return found->second->ListObject;
        }
    }
    // A null object goes through as well: FindObjectIndex sets the outputs to -1 and 0, and the
    // record lookup gives null.
    const EC_ns::TListObjectInfo* info = GetInfoOfObject(FindObjectIndex(object, index, count));
    return info ? info->ListObject : nullptr;
}

// Visits entries that have an edit object, in map order, until the callback returns false.
void TQXMEditControllerBase::ForEachListObject(TECListObjectCallback callback,
                                               void* callbackData,
                                               void* argument)
{
    if (!callback)
        return;
    // A callback may release entries or rebuild the lists: the walk goes over the keys as
    // they were and looks each up again, so it never follows a record that is gone.
    std::vector<const Bo_ns::IQXMEditObject*> keys;
    keys.reserve(FData->EditObjectMap.size());
    for (const auto& entry : FData->EditObjectMap)
        keys.push_back(entry.first);
    for (const Bo_ns::IQXMEditObject* key : keys) {
        // The key is used for the lookup only and never followed, since its object may be gone by
        // now. If the lists were rebuilt and the address is listed again, the callback gets the
        // new record.
        const auto found = FData->EditObjectMap.find(key);
        if (found == FData->EditObjectMap.end())
            continue;
        const EC_ns::TListObjectInfo* info = found->second;
        Bo_ns::TListObject* parent = info->Parent ? info->Parent->ListObject : nullptr;
        if (!callback(callbackData, this, argument, parent,
                      static_cast<std::int32_t>(info->ElementIndex), info->ListObject))
            break;
    }
}

// Counts the children of an entry, or all levels below it when recursive; null means the root. The
// root reads its numbers directly from the records or the context list, other entries from the
// parent map.
std::int32_t TQXMEditControllerBase::GetElementCount(Bo_ns::TListObject* listObject,
                                                     bool recursive,
                                                     bool withoutRows)
{
    if (!listObject)
        listObject = &FData->RootListObject;
    std::int64_t count = 0;
    if (listObject == &FData->RootListObject) {
        count = recursive ? static_cast<std::int64_t>(FData->Infos.size())
                          : static_cast<std::int64_t>(GetContextList()->Count());
    } else {
        // A leaf has no list and so no map entry; its count stays 0.
        const auto found = FData->ParentMap.find(listObject);
        if (found != FData->ParentMap.end() && found->second) {
            Bo_ns::TObjectsList& children = *found->second;
            count = children.Count();
            if (recursive) {
                // The rows are left in here, as withoutRows is false: the outer call takes them
                // off once for the whole result. Two children with three leaves each give 2 + 3 +
                // 3 = 8.
                for (Bo_ns::TListObject& child : children)
                    count += GetElementCount(&child, true, false);
            }
        }
    }
    if (withoutRows) {
        // The rows are the controller's, wherever they are listed; a sub-list without them
        // counts no fewer than none.
        count -= static_cast<std::int64_t>(FData->ActionRows.size() + FData->InfoRows.size());
        if (count < 0)
            count = 0;
    }
    return static_cast<std::int32_t>(count);
}

// Makes a key from the place of an entry in the tree, not from its object. The same place gives
// the same key after a rebuild, while an entry inserted before it changes the key. As a 32-bit
// checksum it can be the same for two different places. An entry without a record gives 0.
std::uint32_t TQXMEditControllerBase::GetListObjectKey(const Bo_ns::TListObject* listObject) const
{
    const EC_ns::TListObjectInfo* info = GetInfoOfListObject(listObject);
    if (!info)
        return 0;
    UString text = Platform::Format(u"%u", info->Position);
    // From the entry up to the root record, whose position is part of the text: position 2 below
    // the top-level entry at position 0 starts as "2.0." and ends with the root's position.
    for (const EC_ns::TListObjectInfo* ancestor = info->Parent; ancestor;
         ancestor = ancestor->Parent)
        text += Platform::Format(u".%u", ancestor->Position);
    return Platform::Crc32Utf16Le(Platform::UpperCase(text));
}

bool TQXMEditControllerBase::IsObjectListed(Bo_ns::IBlockObject* object)
{
    return FindListObjectOf(object, nullptr, nullptr) != nullptr;
}

Bo_ns::IItemIDBits*
TQXMEditControllerBase::GetPropertyIDBits(Bo_ns::IQXMPropertyManager* properties,
                                          const UString& name)
{
    return properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(name) : nullptr;
}

// Takes the object out of an entry but leaves the entry and its record where they are, so the
// indices and positions of the others do not shift. The object has to leave the selection and the
// element map first, because both would otherwise refer to something already released.
bool TQXMEditControllerBase::ReleaseListObjectAt(std::int32_t index, Bo_ns::IQXMEditObject* parent)
{
    // When the bit is refused the method ends before anything is locked or changed, so there is
    // nothing to undo.
    if (!SetStateBits(ecsReleaseListObject, true))
        return false;
    const auto finish = [this] {
        (void)ChangeStateBits(ecsReleaseListObject, false);
        UnlockGUI();
    };
    bool released = false;
    try {
        LockGUI();
        if (Bo_ns::TListObject* entry = GetListObjectAt(index, parent)) {
            if (EC_ns::TListObjectInfo* info = GetInfoOfListObject(entry)) {
                Bo_ns::IQXMEditObject* element = info->EditObject;
                // While the selection is being cleared or changed, that operation is at work on
                // the selection list, and this method keeps out of it.
                if (element && (FState & (ecsClearSelection | ecsSelectionOperation)) == 0) {
                    // A clone stands for the element while the GUI is locked under
                    // ecoOwnListObjects.
                    const bool byIdentity =
                        FOptions.Contains(ecoOwnListObjects) && FGUILockLevel > 0;
                    // The list is asked for after LockGUI, because GetSelectedList chooses by the
                    // lock level.
                    for (const Bo_ns::TListObject& selected : *GetSelectedList()) {
                        Bo_ns::IQXMEditObject* held = selected.GetEditObject();
                        // Deselect gets the object the selection holds, which may be a clone, and
                        // not the element.
                        if (held && (held == element || (byIdentity && held->IsSame(element)))) {
                            (void)Deselect(held, false);
                            // Deselect has erased from the very list this loop walks, so the walk
                            // must not go on.
                            break;
                        }
                    }
                }
                if (element) {
                    // The record stays with a null object; SelectAll passes over such records.
                    FData->EditObjectMap.erase(element);
                    info->EditObject = nullptr;
                }
            }
            entry->ReleaseObject();
            // Set for any entry found at the index, also for one that held no object.
            released = true;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return released;
}

// Puts a new list object in the place of an old one, with the record, number and position kept.
bool TQXMEditControllerBase::ReplaceListObjectAt(std::int32_t index,
                                                 const Bo_ns::TListObject& listObject,
                                                 Bo_ns::IQXMEditObject* parent)
{
    Bo_ns::TListObject* entry = GetListObjectAt(index, parent);
    if (!entry)
        return false;
    *entry = listObject;
    // The assignment changes what the entry holds but not its address, so the record is still
    // found by it.
    EC_ns::TListObjectInfo* info = GetInfoOfListObject(entry);
    if (Bo_ns::IQXMEditObject* element = entry->GetEditObject(); info && element) {
        info->EditObject = element;
        FData->EditObjectMap[element] = info;
    }
    return true;
}

void TQXMEditControllerBase::RenumberContext()
{
    // A context that is not such a vector, a null context and an empty vector all leave the
    // numbers as they are.
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    if (!vector || vector->Size() == 0)
        return;
    // With both options set, counting from zero wins.
    if (FOptions.Contains(ecoRenumberFromZero))
        vector->RecalcIDs(0);
    else if (FOptions.Contains(ecoRenumberFromOne))
        vector->RecalcIDs(1);
}

// The ID follows from the size, on the rule that the IDs run without gaps: five entries end at 4
// when numbered from zero, else at 5. An empty container numbered from zero gives -1, and a
// context that is no container gives 0.
std::int32_t TQXMEditControllerBase::GetLastContextID()
{
    const auto* container = dynamic_cast<const Bo_ns::IBBaseContainer*>(FContext);
    if (!container)
        return 0;
    const auto size = static_cast<std::int32_t>(container->Size());
    return FOptions.Contains(ecoRenumberFromZero) ? size - 1 : size;
}

// While the GUI is locked the selection lives in a list of its own. The result is therefore good
// only as long as the lock state stays; ask again after LockGUI or UnlockGUI.
Bo_ns::TObjectsList* TQXMEditControllerBase::GetSelectedList()
{
    return FGUILockLevel > 0 ? &FData->FReselectOL : &FData->FSelectedList;
}

bool TQXMEditControllerBase::FindInSelection(Bo_ns::IQXMEditObject* object)
{
    return GetSelectedList()->ContainsEditObject(object);
}

Bo_ns::IBlockObject* TQXMEditControllerBase::GetElementOfListObject(Bo_ns::TListObject* listObject)
{
    if (!listObject)
        return nullptr;
    // An entry stored as a block object is read directly; for other entries the edit object is
    // asked whether it is one too.
    if (listObject->IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IBlockObject>()))
        return listObject->GetObject<Bo_ns::IBlockObject>();
    return dynamic_cast<Bo_ns::IBlockObject*>(listObject->GetEditObject());
}

// Compares addresses, not contents: a block object equal to a listed one but separate from it is
// not found.
Bo_ns::IQXMEditObject* TQXMEditControllerBase::FindListObjectOf(Bo_ns::IBlockObject* object,
                                                                std::int32_t* index,
                                                                std::int32_t* count)
{
    if (!object)
        return nullptr;
    return FindListObjectWhere(
        [this, object](Bo_ns::TListObject* listObject) {
            return GetElementOfListObject(listObject) == object;
        },
        index, count);
}

// Makes the element of the block object the only selected one. The old selection is cleared
// without notice, so that just the Select that follows reports the change. An object that is not
// listed leaves the selection as it was.
bool TQXMEditControllerBase::FocusObject(Bo_ns::IBlockObject* object)
{
    // The handler is asked first, also for null or unlisted objects, and its false ends the call.
    if (FOnFocusObject && !FOnFocusObject(this, object))
        return false;
    Bo_ns::IQXMEditObject* element = FindListObjectOf(object, nullptr, nullptr);
    if (!element)
        return false;
    (void)ClearSelection(false);
    (void)Select(element, true);
    return true;
}

// Runs the test on the listed elements in map order. Without count it stops at the first match;
// with count the test runs for every element.
Bo_ns::IQXMEditObject* TQXMEditControllerBase::FindListObjectWhere(const TECListObjectTest& test,
                                                                   std::int32_t* index,
                                                                   std::int32_t* count)
{
    // Counted in a local so that the caller's count stays untouched when nothing matches, unlike
    // FindObjectIndex, which resets its outputs first.
    std::int32_t matches = 0;
    const EC_ns::TListObjectInfo* first = FirstListedMatch(
        FData->EditObjectMap,
        [&test](const Bo_ns::IQXMEditObject*, const EC_ns::TListObjectInfo& info) {
            return test(info.ListObject);
        },
        count ? &matches : nullptr);
    // Nothing is written when nothing matches.
    if (!first)
        return nullptr;
    if (index)
        *index = static_cast<std::int32_t>(first->ElementIndex);
    if (count)
        *count = matches;
    return first->EditObject;
}

// Replaces the contents of the set with the element numbers of the selection. The result counts
// selected entries, so it can be larger than the set when two of them lead to the same element.
std::int32_t TQXMEditControllerBase::GetSelectionIndices(TECIndexSet& indices)
{
    indices.clear();
    std::int32_t found = 0;
    for (const Bo_ns::TListObject& selected : *GetSelectedList()) {
        const Bo_ns::IQXMEditObject* element = selected.GetEditObject();
        std::int32_t index = -1;
        // The first match is all that counts, so the scan stops there.
        if (element && FindListObject(element, &index, nullptr, true) && index >= 0) {
            indices.insert(static_cast<std::uint32_t>(index));
            ++found;
        }
    }
    return found;
}

// Returns true only when there was something to clear; DoOnUpdate uses this to decide whether the
// GUI needs an update. With notify the entries go one by one and each element not owned by its
// entry is reported; without it the lists are emptied silently.
bool TQXMEditControllerBase::ClearSelection(bool notify)
{
    if (!SetStateBits(ecsClearSelection, true))
        return false;
    const auto finish = [this] { (void)ChangeStateBits(ecsClearSelection, false); };
    try {
        Bo_ns::TObjectsList* list = GetSelectedList();
        if (list->Empty()) {
            finish();
            return false;
        }
        if (notify) {
            // Front and Empty are read anew in each round, since DoAfterDeselect may change the
            // list. The entry is gone before the hook runs, so the hook already sees the selection
            // without it.
            while (!list->Empty()) {
                // Read before the entry goes: an owned object goes with it.
                const Bo_ns::TListObject& front = list->Front();
                const bool owned = (front.GetFlags() & Bo_ns::TListObject::lofOwned) != 0;
                Bo_ns::IQXMEditObject* element = owned ? nullptr : front.GetEditObject();
                (void)list->Erase(list->begin());
                if (element)
                    DoAfterDeselect(element);
            }
        } else {
            // The silent way empties both selection lists, the one used under a GUI lock and the
            // normal one.
            ClearObjectList(FData->FReselectOL);
            FData->FSelectedList.Clear();
        }
        Qxminfo_ns::LogMessage(GuiDebugLine, u"%s", u"TQXMEditControllerBase::ClearSelection");
        if (notify) {
            SelectionChanged(true);
            // Comes after the list is empty: a slave linked for the selection reads
            // GetSelectedList from here during this call.
            UpdateSlaves(surSelection, nullptr);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

void TQXMEditControllerBase::SelectAll()
{
    (void)ClearSelection(false);
    Bo_ns::TObjectsList* target = GetSelectedList();
    // Under the lock the lists may be rebuilt, and with ecoOwnListObjects the entries own their
    // elements. The selection then needs clones that live on without them.
    const bool clone = FGUILockLevel > 0 && FOptions.Contains(ecoOwnListObjects);
    // In fill order: the element map is keyed by address, and a selection listed in address
    // order would change from run to run (the first selected element decides shared texts).
    for (EC_ns::TListObjectInfo& info : FData->Infos) {
        // A record whose object was released by ReleaseListObjectAt has no object left and is
        // passed over.
        if (info.ListObject && info.EditObject)
            target->Add(Bo_ns::TListObject(info.ListObject, info.EditObject, clone));
    }
    SelectionChanged(true);
}

// Marks the change as pending in any case, but updates the view and the object GUI only when
// notify is set and the controller is in edit mode. Otherwise the pending bit is the only trace of
// the change.
void TQXMEditControllerBase::SelectionChanged(bool notify)
{
    // Declared outside the block so that the flush can come after the profile object is destroyed;
    // what that object writes at its end is then flushed too.
    bool flush = false;
    {
        const UString profileName = Platform::Format(
            u"%s - %s", u"TQXMEditControllerBase::SelectionChanged", GetTraceName());
        Qxminfo_ns::TFunctionProf profile(profileName.c_str());
        (void)ChangeStateBits(ecsSelectionChangePending, true);
        if (notify && ControllerMode == TQXMControllerMode::cmEdit) {
            // A selection made in code shows at once; the view's own is there already.
            if (FVisualizer && (FState & ecsVisualizerUpdate) == 0)
                FVisualizer->UpdateSelection();
            UpdateObjectGUI(nullptr);
            profile.Checkpoint(u"UpdateObjectGUI");
            flush = true;
        }
    }
    // The lines of the update reach the file before anything the user does next.
    if (flush)
        FlushTraceLog();
}

// Removes each entry that stands for the object and returns whether there was one.
// SelectionChanged runs only after a removal, and once for all removed entries together.
bool TQXMEditControllerBase::Deselect(Bo_ns::IQXMEditObject* object, bool notify)
{
    // An inner call must not clear the bit an outer selection operation still relies on,
    // ReleaseListObjectAt being one that tests it.
    const bool nested = (FState & ecsSelectionOperation) != 0;
    (void)ChangeStateBits(ecsSelectionOperation, true);
    const auto finish = [this, nested] {
        if (!nested)
            (void)ChangeStateBits(ecsSelectionOperation, false);
    };
    bool removed = false;
    // An entry that owns the object (a clone) would destroy it before the hook hears of it:
    // the removed entries live until the hook has run.
    std::vector<Bo_ns::TListObject> removedEntries;
    try {
        if (object) {
            Bo_ns::TObjectsList* list = GetSelectedList();
            // The header does not advance: Erase already returns the next entry, and a step on top
            // of it would skip one.
            for (auto entry = list->begin(); entry != list->end();) {
                // A selection made under a GUI lock holds clones: they stand for the element
                // they are the same as.
                const bool clone = (entry->GetFlags() & Bo_ns::TListObject::lofOwned) != 0;
                Bo_ns::IQXMEditObject* held = entry->GetEditObject();
                // An entry that only refers to its object must match by address; IsSame is asked
                // only for owning entries. Two equal but separate elements are thus not deselected
                // together.
                if (held == object || (clone && held && held->IsSame(object))) {
                    // Moved out before the Erase, which would otherwise destroy the object along
                    // with the entry.
                    removedEntries.push_back(std::move(*entry));
                    entry = list->Erase(entry);
                    removed = true;
                } else {
                    ++entry;
                }
            }
            // Called once for any non-null object, also when no entry matched.
            DoAfterDeselect(object);
        }
        if (removed) {
            const UString scopeName =
                Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::Deselect", GetTraceName());
            const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
            // Called with notify false as well, so that the pending bit is set even for a silent
            // removal.
            SelectionChanged(notify);
        }
    } catch (...) {
        finish();
        throw;
    }
    // The removed entries are destroyed only on return, after the hook and the updates. A caller
    // that passed the pointer held by a clone must not use it afterwards.
    finish();
    return removed;
}

}  // namespace Qxm_ctrls
