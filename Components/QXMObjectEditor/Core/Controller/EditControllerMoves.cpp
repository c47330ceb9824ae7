// Moving the selected elements inside their container and sorting the context by name, each as
// one undo step, and the tree levels whose elements live in containers of their own.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BlockValue.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// What every single move saves of the container it changes.
constexpr char16_t MoveSaveText[] = u"MoveSelection";
constexpr char16_t MoveUndoPrefix[] = u"Move ";
constexpr char16_t SortAscendingSaveText[] = u"Sort ascending";
constexpr char16_t SortDescendingSaveText[] = u"Sort descending";
constexpr char16_t SortAscendingUndoFormat[] = u"Sort %s's by name in ascending order";
constexpr char16_t SortDescendingUndoFormat[] = u"Sort %s's by name in descending order";
/// The sort kinds of ISortableContainer that order by name.
constexpr int SortKindNameAscending = 2;
constexpr int SortKindNameDescending = 3;
/// Where an object the reference order does not hold goes: behind all others.
constexpr std::uint32_t UnlistedSortPosition = std::numeric_limits<std::uint32_t>::max();
/// Any level, for the selection of a move that walks one list.
constexpr std::int32_t AnyMoveLevel = -1;

const EC_ns::TListObjectInfo* MovesInfoAt(const EC_ns::TQXMECBaseData& data, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(data.Infos.size()))
        return nullptr;
    return &data.Infos[static_cast<std::size_t>(index)];
}

/// Action and info rows have element indices but nothing to move.
bool MovesIsRow(const EC_ns::TQXMECBaseData& data, std::int64_t index)
{
    const auto row = static_cast<std::uint32_t>(index);
    return data.ActionRows.count(row) > 0 || data.InfoRows.count(row) > 0;
}

/// The object an entry stands for, whichever interface it was stored as, so entries of two
/// lists compare by identity.
const void* MovesEntryIdentity(const Bo_ns::TListObject& entry)
{
    if (const Bo_ns::IQXMEditObject* object = entry.GetEditObject())
        return dynamic_cast<const void*>(object);
    if (entry.IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IBlockObject>()))
        return dynamic_cast<const void*>(entry.GetObject<Bo_ns::IBlockObject>());
    return nullptr;
}

/// The element a listed entry stands for in its container: the controller's element of the
/// list object, else its edit object.
const void* MovesElementIdentity(TQXMEditControllerBase& controller,
                                 const EC_ns::TListObjectInfo& info)
{
    if (Bo_ns::IBlockObject* element = controller.GetElementOfListObject(info.ListObject))
        return dynamic_cast<const void*>(element);
    return info.EditObject ? dynamic_cast<const void*>(info.EditObject) : nullptr;
}

std::int64_t MovesValueIndexOf(Bo_ns::IBVBaseVector& values, const void* element)
{
    if (!element)
        return -1;
    for (std::uint32_t i = 0; i < values.Size(); ++i) {
        if (dynamic_cast<const void*>(values.GetValue(i)) == element)
            return i;
    }
    return -1;
}

/// The listed record of a selected element: by identity, else (a clone under
/// ecoOwnListObjects) the first listed element that is the same.
const EC_ns::TListObjectInfo* MovesInfoOfSelected(TQXMEditControllerBase& controller,
                                                  const EC_ns::TQXMECBaseData& data,
                                                  const Bo_ns::IQXMEditObject* object)
{
    if (!object)
        return nullptr;
    if (const EC_ns::TListObjectInfo* info = controller.GetInfoOfObject(object))
        return info->Parent ? info : nullptr;
    std::int32_t index = -1;
    if (!controller.FindListObject(object, &index, nullptr, true))
        return nullptr;
    return MovesInfoAt(data, index);
}

/// The element indices of the selected elements of the level (of every level for
/// AnyMoveLevel), rows left out.
std::set<std::uint32_t> MovesSelectedIndices(TQXMEditControllerBase& controller,
                                             const EC_ns::TQXMECBaseData& data,
                                             std::int32_t level)
{
    std::set<std::uint32_t> indices;
    for (const Bo_ns::TListObject& selected : *controller.GetSelectedList()) {
        const EC_ns::TListObjectInfo* info =
            MovesInfoOfSelected(controller, data, selected.GetEditObject());
        if (!info || MovesIsRow(data, info->ElementIndex))
            continue;
        if (level == AnyMoveLevel || info->Level == level)
            indices.insert(info->ElementIndex);
    }
    return indices;
}

/// Closes the undo operation a move or sort opened, also when a container throws, so the
/// history never stays open.
class TMovesUndoStep
{
public:
    explicit TMovesUndoStep(Bo_ns::IUndoManager* undo)
        : FUndo(undo)
    {
        if (FUndo)
            FUndo->BeginEditOperation();
    }
    ~TMovesUndoStep()
    {
        if (!FUndo)
            return;
        try {
            FUndo->EndEditOperation(FText);
        } catch (...) {
            // A failure that leaves the operation travels already.
        }
    }
    TMovesUndoStep(const TMovesUndoStep&) = delete;
    TMovesUndoStep& operator=(const TMovesUndoStep&) = delete;

    void Save(Bo_ns::IBlockObject* object, const char16_t* text)
    {
        if (FUndo && object)
            FUndo->SaveObject(object, text, UString(), UString());
    }
    void SetText(UString text) { FText = std::move(text); }

private:
    Bo_ns::IUndoManager* FUndo;
    UString FText;
};

void MovesSortByName(TQXMEditControllerBase& controller,
                     int kind,
                     const char16_t* saveText,
                     const char16_t* undoFormat)
{
    if (!controller.GetContext())
        return;
    Bo_ns::ISortableContainer* container = controller.GetSortableContainer(0);
    if (!container)
        return;
    {
        TMovesUndoStep step(controller.GetUndoManager());
        step.SetText(Platform::Format(undoFormat, controller.GetElementTypeName()));
        step.Save(container->GetBlockObject(), saveText);
        container->Sort(kind);
    }
    controller.UpdateObjectsList();
}

}  // namespace

bool TQXMEditControllerBase::MoveSelectionTo(std::int32_t target, std::int32_t source)
{
    const auto count = static_cast<std::int64_t>(FData->Infos.size());
    const EC_ns::TListObjectInfo* sourceInfo = MovesInfoAt(*FData, source);
    const std::int32_t level = sourceInfo ? sourceInfo->Level : 0;
    const std::int64_t offset =
        target < 0 ? count - source - 1 : static_cast<std::int64_t>(target) - source;
    const EC_ns::TListObjectInfo* targetInfo = MovesInfoAt(*FData, target);
    if ((targetInfo ? targetInfo->Level : 0) != level)
        return false;
    if (offset == 0)
        return false;
    return MoveSelectionBy(offset, level);
}

bool TQXMEditControllerBase::MoveSelectionBy(std::int64_t offset, std::int32_t level)
{
    if (!FContext || !FData->FRootLOInfo.ChildList)
        return false;
    const std::set<std::uint32_t> selected = MovesSelectedIndices(*this, *FData, level);
    if (selected.empty())
        return false;
    // The leading end of the block goes first, so the elements still to move keep their
    // indices until their turn comes.
    std::vector<std::int64_t> order(selected.begin(), selected.end());
    if (offset > 0)
        std::reverse(order.begin(), order.end());

    bool moved = false;
    {
        TMovesUndoStep step(FUndoManager);
        step.SetText(MoveUndoPrefix + GetElementTypeName());
        const std::int64_t count = GetElementCount(GetRootListObject(), true, true);
        for (const std::int64_t index : order) {
            if (index >= count)
                continue;
            // The clamped offset holds for the rest, so the block keeps its shape at the edge.
            if (index + offset < 0)
                offset = -index;
            if (index + offset >= count)
                offset = count - index - 1;
            if (offset == 0)
                continue;
            MoveElement(static_cast<std::int32_t>(index), static_cast<std::int32_t>(index + offset),
                        level);
            moved = true;
        }
    }
    RenumberContext();
    UpdateObjectsList();
    SelectionChanged(false);
    return moved;
}

void TQXMEditControllerBase::MoveSelection(std::int32_t target)
{
    if (!FContext || !FData->FRootLOInfo.ChildList)
        return;
    const std::int64_t count = GetElementCount(GetRootListObject(), true, true);
    if (count <= 0)
        return;
    const EC_ns::TListObjectInfo* targetInfo =
        target >= 0 && target < count ? MovesInfoAt(*FData, target) : nullptr;
    Bo_ns::TObjectsList* walked = targetInfo ? targetInfo->List : GetContextList();
    std::int32_t level = 0;
    if (targetInfo) {
        level = targetInfo->Level;
    } else if (const EC_ns::TListObjectInfo* first =
                   MovesInfoOfSelected(*this, *FData, GetFirstSelected())) {
        level = first->Level;
    }
    Bo_ns::ISortableContainer* container = GetSortableContainer(level);
    if (!container || !walked)
        return;

    const std::set<std::uint32_t> selected = MovesSelectedIndices(*this, *FData, AnyMoveLevel);
    std::vector<std::int64_t> moving;
    for (const Bo_ns::TListObject& entry : *walked) {
        const EC_ns::TListObjectInfo* info = GetInfoOfListObject(&entry);
        if (info && selected.count(info->ElementIndex) > 0)
            moving.push_back(info->ElementIndex);
    }
    if (moving.empty())
        return;

    {
        TMovesUndoStep step(FUndoManager);
        step.SetText(MoveUndoPrefix + GetElementTypeName());
        step.Save(container->GetBlockObject(), MoveSaveText);
        std::int64_t to = target < 0 || target >= count ? count - 1 : target;
        // Where each index stands now, relative to where the unchanged list has it: the moves
        // before shifted the elements between their ends.
        std::map<std::int64_t, std::int64_t> correction;
        for (const std::int64_t index : moving) {
            const std::int64_t from = index + correction[index];
            to += correction[to];
            if (from < 0 || from >= count || to < 0 || to >= count)
                continue;
            correction[from] += to - from;
            MoveElement(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to), level);
            if (to > from) {
                for (std::int64_t i = from + 1; i < to; ++i)
                    correction[i] -= 1;
            } else if (to < from) {
                // The next element goes behind this one.
                ++to;
            }
        }
    }
    RenumberContext();
    UpdateObjectsList();
    SelectionChanged(false);
}

void TQXMEditControllerBase::MoveElement(std::int32_t from, std::int32_t to, std::int32_t level)
{
    const EC_ns::TListObjectInfo* source = MovesInfoAt(*FData, from);
    const EC_ns::TListObjectInfo* target = MovesInfoAt(*FData, to);
    // Positions count in one list; elements of two lists have no move between them.
    if (!source || !target || source->List != target->List || MovesIsRow(*FData, from)
        || MovesIsRow(*FData, to))
        return;
    Bo_ns::ISortableContainer* levelContainer = GetLevelContainer(level);
    if (auto* values = dynamic_cast<Bo_ns::IBVBaseVector*>(levelContainer)) {
        const std::int64_t fromValue =
            MovesValueIndexOf(*values, MovesElementIdentity(*this, *source));
        const std::int64_t toValue =
            MovesValueIndexOf(*values, MovesElementIdentity(*this, *target));
        if (fromValue >= 0 && toValue >= 0)
            (void)values->Move(static_cast<std::uint32_t>(fromValue),
                               static_cast<std::uint32_t>(toValue), 1);
        return;
    }
    // The context holds the top-level elements only; a lower level moves in its own
    // container or not at all.
    Bo_ns::IBBaseContainer* container = nullptr;
    if (source->Parent == &FData->FRootLOInfo)
        container = dynamic_cast<Bo_ns::IBBaseContainer*>(FContext);
    if (!container)
        container = dynamic_cast<Bo_ns::IBBaseContainer*>(levelContainer);
    if (!container || source->Position >= container->Size()
        || target->Position >= container->Size())
        return;
    // Undo restores the oldest image of an object last, so one image per step is enough; a
    // block of moves would otherwise copy the whole container once per element.
    Bo_ns::IBlockObject* block = container->GetBlockObject();
    if (FUndoManager && block && FUndoManager->IsObjectSaved(block) == 0)
        FUndoManager->SaveObject(block, MoveSaveText, UString(), UString());
    (void)container->Move(source->Position, target->Position, 1);
}

void TQXMEditControllerBase::SortAscending()
{
    MovesSortByName(*this, SortKindNameAscending, SortAscendingSaveText, SortAscendingUndoFormat);
}

void TQXMEditControllerBase::SortDescending()
{
    MovesSortByName(*this, SortKindNameDescending, SortDescendingSaveText,
                    SortDescendingUndoFormat);
}

Bo_ns::ISortableContainer* TQXMEditControllerBase::GetLevelContainer(std::int32_t /*level*/)
{
    // The registry only says that a level has a container; which one is the business of the
    // controller that registered it.
    return nullptr;
}

Bo_ns::ISortableContainer* TQXMEditControllerBase::GetSortableContainer(std::int32_t level)
{
    if (HasLevelContainer(level))
        return GetLevelContainer(level);
    return dynamic_cast<Bo_ns::ISortableContainer*>(FContext);
}

Bo_ns::ISortableContainer* TQXMEditControllerBase::HasLevelContainer(std::int32_t level)
{
    const auto found = FData->LevelContainers.find(level);
    return found != FData->LevelContainers.end() ? found->second : nullptr;
}

void TQXMEditControllerBase::RegisterLevelContainer(Bo_ns::ISortableContainer* container,
                                                    std::int32_t level)
{
    if (!container || level < 0)
        return;
    FData->LevelContainers[level] = container;
    if (!FEnabledActions.Contains(ecaReorder)) {
        FEnabledActions.Include(ecaReorder);
        (void)ChangeStateBits(ecsLevelSortEnabled, true);
    }
}

void TQXMEditControllerBase::UnregisterLevelContainer(std::int32_t level)
{
    if (level == -1)
        FData->LevelContainers.clear();
    else
        FData->LevelContainers.erase(level);
    // A permission the controller gave itself otherwise stays.
    if (FData->LevelContainers.empty() && (FState & ecsLevelSortEnabled) != 0) {
        FEnabledActions.Exclude(ecaReorder);
        (void)ChangeStateBits(ecsLevelSortEnabled, false);
    }
}

void TQXMEditControllerBase::SetOption(std::uint32_t value, std::int32_t key)
{
    FData->Options[key] = value;
    if (!FEnabledActions.Contains(ecaReorder)) {
        FEnabledActions.Include(ecaReorder);
        FData->ReorderByOptions = true;
    }
    UpdateSlaves(surGUIUpdate, nullptr);
}

void TQXMEditControllerBase::ClearOption(std::int32_t key)
{
    if (key == -1)
        FData->Options.clear();
    else
        FData->Options.erase(key);
    if (!FData->Options.empty() || !FData->ReorderByOptions)
        return;
    FData->ReorderByOptions = false;
    // A level container's permission stays with its container.
    if ((FState & ecsLevelSortEnabled) == 0)
        FEnabledActions.Exclude(ecaReorder);
}

std::optional<std::uint32_t> TQXMEditControllerBase::GetOption(std::int32_t key) const
{
    const auto found = FData->Options.find(key);
    if (found == FData->Options.end())
        return std::nullopt;
    return found->second;
}

void TQXMEditControllerBase::SortLevelList(Bo_ns::TObjectsList& levelList, std::int32_t level)
{
    if (levelList.Empty())
        return;
    auto* values = dynamic_cast<Bo_ns::IBVBaseVector*>(GetLevelContainer(level));
    if (!values)
        return;
    Bo_ns::TObjectsList reference(u"EC SortOK", this);
    values->FillObjectsList(&reference);
    std::unordered_map<const void*, std::uint32_t> positions;
    for (std::uint32_t i = 0; i < reference.Count(); ++i) {
        if (const void* object = MovesEntryIdentity(reference[i]))
            (void)positions.emplace(object, i);
    }
    const auto positionOf = [&positions](const Bo_ns::TListObject& entry) {
        const auto found = positions.find(MovesEntryIdentity(entry));
        return found != positions.end() ? found->second : UnlistedSortPosition;
    };
    std::stable_sort(levelList.begin(), levelList.end(),
                     [&positionOf](const Bo_ns::TListObject& a, const Bo_ns::TListObject& b) {
                         return positionOf(a) < positionOf(b);
                     });
}

}  // namespace Qxm_ctrls
