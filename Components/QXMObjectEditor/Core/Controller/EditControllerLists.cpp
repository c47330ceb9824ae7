// The object lists of a controller: one named child list per parent, one info record per
// entry, action rows and info rows.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// A fill that goes deeper is a cycle in a controller's children (or a tree no view could
/// show); it stops there rather than running out of stack.
constexpr std::int16_t MaxFillLevel = 1000;

/// "OL-L%02i" with the level. Every leaf of a tree asks for one, so the common levels are
/// spelled without the formatter.
UString LevelListName(std::int16_t level)
{
    // Two digits hold 0 to 99 only; anything else takes the formatter, so 100 becomes "OL-L100".
    if (level < 0 || level > 99)
        return Platform::Format(u"OL-L%02i", static_cast<std::int32_t>(level));
    UString name = u"OL-L00";
    // Characters 4 and 5 are the two zeros of the template: level 37 puts '3' and '7' there and
    // gives "OL-L37".
    name[4] = static_cast<char16_t>(u'0' + level / 10);
    name[5] = static_cast<char16_t>(u'0' + level % 10);
    return name;
}

/// Keeps the fill level of one FillObjectList call, also when the fill throws.
class TFillLevelScope
{
public:
    // Holds a reference to the caller's counter, so the counter must outlive the scope.
    explicit TFillLevelScope(std::int16_t& level)
        : FLevel(level)
    {
        ++FLevel;
    }
    ~TFillLevelScope() { --FLevel; }
    // A copy would lower the same counter a second time when it is destroyed.
    TFillLevelScope(const TFillLevelScope&) = delete;
    TFillLevelScope& operator=(const TFillLevelScope&) = delete;

private:
    std::int16_t& FLevel;
};

}  // namespace

// Rebuilds everything from nothing: old lists go, the root fill recurses through the tree, then
// slaves and the application hear of it. All of that runs between LockGUI and UnlockGUI, so the
// receivers are called while the GUI is still locked. Pointers to records or list entries taken
// before this call must not be used after it.
void TQXMEditControllerBase::UpdateObjectsList()
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::UpdateObjectsList", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::UpdateObjectsList", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());

    // Read before the bit is set: a call inside another one must leave the bit standing for the
    // outer call, which clears it at its own end.
    const bool nested = (FState & ecsUpdateObjectsList) != 0;
    (void)ChangeStateBits(ecsUpdateObjectsList, true);
    // Shared by the normal and the throwing way out, so that the lock and the state bit are given
    // back on both.
    const auto finish = [this, nested, &profile] {
        UnlockGUI();
        profile.Checkpoint(u"UnlockGUI()");
        if (!nested)
            (void)ChangeStateBits(ecsUpdateObjectsList, false);
    };
    try {
        LockGUI();
        profile.Checkpoint(u"LockGUI()");
        ClearObjectLists();
        profile.Checkpoint(u"ClearObjectLists()");
        // Switching off and hibernating leave the lists empty; the slaves hear of it anyway.
        const bool switchingOff =
            ControllerMode == TQXMControllerMode::cmOff && (FState & ecsSetEditMode) != 0;
        if (!switchingOff && (FState & ecsHibernate) == 0) {
            (void)FillObjectList(&FData->FRootLOInfo, FillAll);
            profile.Checkpoint(u"FillObjectList(&FData->FRootLOInfo)");
        }
        // Told after the fill, because a slave that takes its context from here reads it through
        // GetContext during this call.
        UpdateSlaves(surContext, nullptr);
        profile.Checkpoint(u"UpdateSlaves(surContext)");
        if (FOptions.Contains(ecoDataChangedNotify)) {
            if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
                (void)Platform::SendMessage(app->GetHandle(), QXM_WM_EC_DATA_CHANGED,
                                            reinterpret_cast<Platform::WPARAM>(this), 0);
                profile.Checkpoint(u"SendMessage(QXMApp->GetHandle(), QXM_WM_EC_DATA_CHANGED, "
                                   u"WPARAM(this), 0)");
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Empties the lists, the records and the lookup maps together. The maps hold plain pointers to
// records and list entries, so clearing one container without the others would leave pointers to
// things that are gone.
void TQXMEditControllerBase::ClearObjectLists()
{
    for (EC_ns::TLOChilds& childs : FData->ChildLists) {
        // Each list goes through ReleaseChildList before its storage is dropped, while its parent
        // is still known.
        ReleaseChildList(&childs.List, childs.Parent);
        FData->ParentMap.erase(childs.Parent);
    }
    FData->ChildLists.clear();
    FData->EditObjectMap.clear();
    FData->ListObjectMap.clear();
    FData->Infos.clear();
    FData->ActionRows.clear();
    FData->InfoRows.clear();
    // The element counter must restart together with the records: FillObjectList numbers entries
    // by it, and GetListObjectAt uses that number as an index into the records.
    FElementCount = 0;
    FMaxLevel = 0;
    InitRootListObject();
}

void TQXMEditControllerBase::ReleaseChildList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* /*parent*/)
{
    if (list)
        list->Clear();
}

// Fills the child list of one record and, in tree mode, calls itself for each element it finds.
// Returns the number of entries in the list and below it, rows included: two elements with three
// children each give 2 + 3 + 3 = 8. The flags say what this level may take: elements, action rows,
// info rows.
std::int32_t TQXMEditControllerBase::FillObjectList(EC_ns::TListObjectInfo* info,
                                                    std::uint32_t flags)
{
    if (!info)
        return 0;
    const TFillLevelScope level(FFillLevel);
    // Tested before a list is made, so stopping here leaves no empty list behind; the caller
    // simply adds 0 to its total.
    if (FFillLevel >= MaxFillLevel) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
            u"TQXMEditControllerBase::FillObjectList(%s): the tree is deeper than %i levels; "
            u"the elements below are not listed",
            GetTraceName(), static_cast<std::int32_t>(MaxFillLevel));
        return 0;
    }
    if (FFillLevel > FMaxLevel)
        FMaxLevel = FFillLevel;

    Bo_ns::TListObject* parent = info->ListObject;
    // Remembered for the end of the method: only a list made by this call may be taken away again.
    const bool made = !info->ChildList;
    if (made) {
        // The level names the list in traces.
        EC_ns::TLOChilds& childs =
            FData->ChildLists.emplace_back(parent, LevelListName(FFillLevel), this);
        // The record and the parent map both point into the new queue entry, so the queue must not
        // move its entries when the fills below add more.
        info->ChildList = &childs.List;
        FData->ParentMap[parent] = info->ChildList;
    }
    Bo_ns::TObjectsList* list = info->ChildList;
    const std::uint32_t before = list->Count();

    if ((flags & FillElements) != 0 && FContext) {
        FillElementList(list, parent, FFillLevel);
        // The flag is dropped when no element came in. From here on it means "this list has
        // elements", and the loop below then records rows only.
        if (list->Count() == before)
            flags &= ~FillElements;
        else if (HasLevelContainer(FFillLevel))
            SortLevelList(*list, FFillLevel);
    } else {
        flags &= ~FillElements;
    }
    TECIndexSet actionPositions;
    TECIndexSet infoPositions;
    if ((flags & FillActionRows) != 0)
        (void)AddActionRowsHook(list, actionPositions);
    if ((flags & FillInfoRows) != 0)
        AddInfoRows(list, infoPositions);

    // Starts with the whole list at this level; the recursive calls add what lies below.
    std::int32_t total = static_cast<std::int32_t>(list->Count());
    if (list->Count() > before) {
        const bool elements = (flags & FillElements) != 0;
        const bool treeMode = elements && FOptions.Contains(ecoTreeMode);
        const bool ownObjects = FOptions.Contains(ecoOwnListObjects);
        for (std::uint32_t position = 0; position < list->Count(); ++position) {
            const bool actionRow = actionPositions.count(position) > 0;
            // A position noted in both sets counts as an action row.
            const bool infoRow = !actionRow && infoPositions.count(position) > 0;
            const bool row = actionRow || infoRow;
            if (!elements && !row)
                continue;
            Bo_ns::TListObject& listObject = (*list)[position];
            if (ownObjects)
                (void)listObject.SetFlags(Bo_ns::TListObject::lofOwned, true);
            // The reference and the pointers to this record are kept while the recursion appends
            // more records, so the container must not move its elements as it grows.
            EC_ns::TListObjectInfo& entry = FData->Infos.emplace_back();
            FData->ListObjectMap[&listObject] = &entry;
            entry.List = list;
            entry.ListObject = &listObject;
            entry.Position = position;
            entry.Parent = info;
            entry.Level = FFillLevel;
            // Numbered in the order of the walk, children before the next sibling: A with children
            // a1 and a2, followed by B, gives A 0, a1 1, a2 2, B 3. The number is also the place
            // of the record in Infos, as both grow by one per entry.
            entry.ElementIndex = FElementCount;
            if (Bo_ns::IQXMEditObject* object = listObject.GetEditObject()) {
                entry.EditObject = object;
                // An object listed twice has two records, but the map keeps the one recorded last.
                FData->EditObjectMap[object] = &entry;
            }
            ++FElementCount;
            if (row) {
                (actionRow ? FData->ActionRows : FData->InfoRows).insert(entry.ElementIndex);
                listObject.SetID(static_cast<std::int32_t>(entry.ElementIndex));
            }
            // Below an element only elements are asked for, so action and info rows appear just at
            // the level whose caller passed their flags. The rows themselves have no children.
            if (treeMode && !row)
                total += FillObjectList(&entry, FillElements);
        }
    }

    // The list made here is the last one of the queue: nothing was filled below it.
    if (total == 0 && made) {
        // An empty list is undone in all three places. A null ChildList therefore stands for "no
        // children", and the leaves of a large tree cost no list each.
        FData->ParentMap.erase(parent);
        FData->ChildLists.pop_back();
        info->ChildList = nullptr;
    }
    return total;
}

bool TQXMEditControllerBase::AddActionRowsHook(Bo_ns::TObjectsList* list, TECIndexSet& actionRows)
{
    return FOptions.Contains(ecoActionRows) && GetDropHint(list, actionRows);
}

// Adds the row that invites the user to drop something, and only while the add action is enabled.
// The return value tells whether a row was added.
bool TQXMEditControllerBase::GetDropHint(Bo_ns::TObjectsList* list, TECIndexSet& actionRows)
{
    if (!list || !FEnabledActions.Contains(ecaAdd))
        return false;
    Bo_ns::TQXMEditObjectDummy hint(Platform::Format(u"Drop here to %s new %s ...",
                                                     GetActionTypeText(ecaAdd),
                                                     GetElementTypeName()),
                                    0, 1);
    Bo_ns::TListObject row(0, UString(), 1);
    row.SetObject<Bo_ns::IQXMEditObject>(&hint, true);
    list->Add(std::move(row));
    // Taken after the Add, when the new row is the last entry: with three elements before it,
    // Count is 4 and the row is at 3.
    actionRows.insert(list->Count() - 1);
    return true;
}

// Adds nothing here. Positions put into infoRows would make FillObjectList record those entries as
// rows instead of elements.
void TQXMEditControllerBase::AddInfoRows(Bo_ns::TObjectsList* /*list*/, TECIndexSet& /*infoRows*/)
{}

// Appends one text row and notes its position. Without the note the entry would count as an
// element, and in tree mode the fill would look for children below it.
void TQXMEditControllerBase::AddInfoRow(Bo_ns::TObjectsList* list,
                                        TECIndexSet& infoRows,
                                        const UString& caption)
{
    if (!list)
        return;
    Bo_ns::TQXMEditObjectDummy note(caption, 0, 0);
    Bo_ns::TListObject row(0, UString(), 0);
    row.SetObject<Bo_ns::IQXMEditObject>(&note, true);
    list->Add(std::move(row));
    infoRows.insert(list->Count() - 1);
}

bool TQXMEditControllerBase::IsInfoRowElement(Bo_ns::IQXMEditObject* object) const
{
    // The object only leads to its record; what makes it a row is the element number kept in
    // InfoRows.
    const auto found = FData->EditObjectMap.find(object);
    return object && found != FData->EditObjectMap.end()
           && FData->InfoRows.count(found->second->ElementIndex) > 0;
}

bool TQXMEditControllerBase::IsActionRow(Bo_ns::IQXMEditObject* object) const
{
    const auto found = FData->EditObjectMap.find(object);
    return object && found != FData->EditObjectMap.end()
           && IsActionRowIndex(static_cast<std::int32_t>(found->second->ElementIndex));
}

// The index is the running element number over the whole tree, not a position in one list. With
// ecoActionRows switched off nothing counts as an action row, even if rows were filled earlier.
bool TQXMEditControllerBase::IsActionRowIndex(std::int32_t index) const
{
    return index >= 0 && FOptions.Contains(ecoActionRows)
           && FData->ActionRows.count(static_cast<std::uint32_t>(index)) > 0;
}

Bo_ns::TObjectsList* TQXMEditControllerBase::GetContextList() const
{
    if (FData->FRootLOInfo.ChildList)
        return FData->FRootLOInfo.ChildList;
    return &FData->DummyList;
}

}  // namespace Qxm_ctrls
