/*
 * Keeps an ordered list of block-object pointers and beside it two tables, one of the elements the
 * vector owns and one from id to element. Elements enter through InsertElem, which settles parent,
 * ownership and index before the list grows; on the way out, Remove hands an element back while
 * Delete resets and destroys it. Methods call each other with the vector's lock already held, so
 * the lock must allow nesting on one thread. Searches by id walk the list; two flags record when
 * the index may be incomplete.
 */
#include "BOBaseVector.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <set>

namespace Bo_ns {

namespace {}  // namespace

TBOBaseVector::TBOBaseVector(IBlockObject* parent,
                             std::uint32_t id,
                             const char16_t* elemName,
                             std::uint8_t options)
    : TBBaseContainer(parent, id, elemName, options)
{
    if (parent) {
        SetBinaryFormat(parent->GetBinaryFormat());
        SetID(id, 0);
    }
}

TBOBaseVector::~TBOBaseVector()
{
    ClearWithoutNotify();
    // What is still owned was unlinked without being touched; it goes with the vector.
    std::vector<const IBlockObject*> left;
    FOwned.ForEach([&left](const TOwnedSlot& slot) { left.push_back(slot.key); });
    // Emptied before the first delete: an element's destructor calls back into its parent, and
    // RemoveChild looks into this table.
    FOwned.Clear();
    for (const IBlockObject* element : left)
        delete element;
}

bool TBOBaseVector::ValidIndex(std::uint32_t index) const
{
    if (index < FElements.size())
        return true;
    LogIndexOutOfRange();
    return false;
}

std::uint32_t TBOBaseVector::Size() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return static_cast<std::uint32_t>(FElements.size());
}

// An index at or past the end appends. A null element takes a slot but is neither owned nor
// indexed.
IBlockObject* TBOBaseVector::InsertElem(std::uint32_t index, IBlockObject* element, bool setParent)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // Must come before the ownership test, which compares the element's parent with this vector.
    // With setParent false, an element of another parent is listed but not adopted, so Clear only
    // unlinks it.
    if (setParent && element)
        element->SetParent(this);
    if (element && Owns(element)) {
        // Listed twice, one listing may go while the other stays under the same id.
        if (FOwned.Find(element))
            FIDShared = true;
        Adopt(element);
    }
    // An unlisted element is not indexed below, and one with another parent does not answer to
    // this vector. From here on, a failed index lookup does not prove an id absent.
    if (element && (element->IsUnlisted() || !Owns(element)))
        FIndexMayMiss = true;
    if (element && !element->IsUnlisted())
        IndexElement(element);
    if (index >= FElements.size())
        FElements.push_back(element);
    else
        FElements.insert(FElements.begin() + index, element);
    NoteChange();
    return element;
}

IBlockObject* TBOBaseVector::Insert(std::uint32_t index)
{
    IBlockObject* element = CreateElement();
    if (!element)
        return nullptr;
    // With setParent false, the vector owns the new element only if CreateElement made it the
    // parent. Linking comes first, so SetDefaults runs on a listed element.
    InsertElem(index, element, false);
    element->SetDefaults();
    return element;
}

// Leaves FOwned alone: Remove disowns beforehand, Delete destroys afterwards, and Move puts the
// element straight back. The position must not be the end, and its element must be null or alive,
// since its id is read.
TBOBaseVector::TIterator TBOBaseVector::RemoveAt(TIterator position)
{
    IBlockObject* element = *position;
    if (element && !element->IsUnlisted())
        UnindexElement(element, element->GetID());
    NoteChange();
    return FElements.erase(position);
}

void TBOBaseVector::IndexElement(IBlockObject* element)
{
    const std::uint32_t id = element->GetID();
    // Zero counts as no id, so several elements may have it without being marked as shared.
    if (id == 0)
        return;
    const auto [entry, added] = FIDIndex.Emplace(id);
    if (added) {
        entry->element = element;
    } else if (entry->element != element) {
        FIDShared = true;
        entry->element = element;
    }
}

void TBOBaseVector::UnindexElement(const IBlockObject* element, std::uint32_t id)
{
    const TIDSlot* entry = FIDIndex.Find(id);
    // Only the element that the entry names may erase it. If A and then B are entered under id 5,
    // the entry names B: removing A changes nothing, while removing B erases the entry although A
    // is still listed. That is why a shared id sets FIndexMayMiss.
    if (!entry || entry->element != element)
        return;
    (void)FIDIndex.Erase(id);
    if (FIDShared)
        FIndexMayMiss = true;
}

void TBOBaseVector::ReindexElement(IBlockObject* element, std::uint32_t oldID)
{
    // The element already carries its new id, so its entry has to be found under the old one.
    UnindexElement(element, oldID);
    IndexElement(element);
}

void TBOBaseVector::RemoveChild(IBlockObject* child)
{
    TBBaseContainer::RemoveChild(child);
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // An element leaves the owned ones before it is destroyed or handed back, so one still
    // owned here is still listed.
    if (FOwned.Find(child))
        FIndexMayMiss = true;
}

void TBOBaseVector::ClearIndex()
{
    // Resetting the flags is right only for an empty list; both clearing methods call this last.
    FIDIndex.Clear();
    FIDShared = false;
    FIndexMayMiss = false;
}

// Asks the element for its parent instead of consulting FOwned, so a change of parent counts at
// once. The element must be non-null and alive.
bool TBOBaseVector::Owns(const IBlockObject* element) const
{
    return element->GetParent() == static_cast<const IBlockObject*>(this);
}

void TBOBaseVector::Adopt(IBlockObject* element)
{
    // An element listed twice is owned once.
    (void)FOwned.Emplace(element);
}

void TBOBaseVector::Disown(const IBlockObject* element)
{
    // The element goes on without the vector: the caller took it back, another parent took
    // it over, or it is gone already.
    (void)FOwned.Erase(element);
}

void TBOBaseVector::Destroy(IBlockObject* element)
{
    // The Delete family destroys whatever it is given, also an element it never owned. Out of
    // the owned ones before the destructor runs: an element's destructor calls back into its
    // parent.
    (void)FOwned.Erase(element);
    delete element;
}

// The element is not destroyed and its parent is not changed here; the caller has to look after
// it.
void TBOBaseVector::Remove(std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (!ValidIndex(index))
        return;
    Remove(FElements.begin() + index);
}

TBOBaseVector::TIterator TBOBaseVector::Remove(TIterator position)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    Disown(*position);
    return RemoveAt(position);
}

TBOBaseVector::TIterator TBOBaseVector::Remove(const IBlockObject& element)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    const auto position = std::find(FElements.begin(), FElements.end(), &element);
    if (position == FElements.end())
        return position;
    Disown(&element);
    return RemoveAt(position);
}

void TBOBaseVector::Delete(std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // END stands for the last element; on an empty list it fails the range check below.
    if (index == END && !FElements.empty())
        index = static_cast<std::uint32_t>(FElements.size() - 1);
    if (!ValidIndex(index))
        return;
    Delete(FElements.begin() + index);
}

TBOBaseVector::TIterator TBOBaseVector::Delete(TIterator position)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    IBlockObject* element = *position;
    const auto offset = position - FElements.begin();
    ResetObject(element);
    // The reset may have changed the list; the element is looked up again, and unlinked
    // before it is destroyed so that no entry ever names a dead object. Mostly it is still
    // where it was: looking there first keeps emptying a long vector from its end linear.
    auto found = offset < static_cast<std::ptrdiff_t>(FElements.size())
                         && FElements[static_cast<std::size_t>(offset)] == element
                     ? FElements.begin() + offset
                     : std::find(FElements.begin(), FElements.end(), element);
    // The successor is held as an offset because the element's destructor calls back into the
    // vector. If the reset already unlinked the element, the old offset is cut to the size:
    // deleting at 4 in a list that shrank from 5 to 4 gives 4, the end.
    const auto next = found != FElements.end() ? RemoveAt(found) - FElements.begin()
                                               : std::min<std::ptrdiff_t>(offset, Size());
    Destroy(element);
    return FElements.begin() + next;
}

void TBOBaseVector::DeleteElem(IBlockObject* element)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    const auto position = std::find(FElements.begin(), FElements.end(), element);
    if (!element || position == FElements.end()) {
        LogIndexOutOfRange();
        return;
    }
    ResetObject(element);
    const auto again = std::find(FElements.begin(), FElements.end(), element);
    if (again != FElements.end())
        RemoveAt(again);
    Destroy(element);
}

void TBOBaseVector::DeleteSubBO(IBlockObject* element)
{
    if (!element)
        return;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (std::find(FElements.begin(), FElements.end(), element) != FElements.end())
        DeleteElem(element);
}

// Null means that the entry was empty or dead and is already removed, so callers go on without
// erasing it themselves.
IBlockObject* TBOBaseVector::LiveEntryAt(std::size_t position, const char* location)
{
    IBlockObject* element = FElements[position];
    if (element && IBlockObject::IsBlockObject(element, location))
        return element;
    // Unlinked all the same: a dead entry must never be reached again.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                           u"%S Element is no valid BlockObject", location);
    // Neither Owns nor RemoveAt will do, as both read the element. Its index entry stays until
    // ClearIndex, which both callers run at the end.
    Disown(element);
    FElements.erase(FElements.begin() + static_cast<std::ptrdiff_t>(position));
    NoteChange();
    return nullptr;
}

void TBOBaseVector::Clear()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // Works from the end, so no entries shift, and asks for the size afresh on each pass, as a
    // reset may change the list.
    while (!FElements.empty()) {
        const std::size_t last = FElements.size() - 1;
        IBlockObject* element = LiveEntryAt(last, "TBOBaseVector::Clear");
        if (!element)
            continue;
        if (Owns(element))
            Delete(static_cast<std::uint32_t>(last));
        else
            Remove(FElements.begin() + static_cast<std::ptrdiff_t>(last));
    }
    ClearIndex();
}

void TBOBaseVector::ClearWithoutNotify()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    for (std::size_t i = FElements.size(); i > 0; --i) {
        IBlockObject* element = LiveEntryAt(i - 1, "TBOBaseVector::ClearWithoutNotify");
        if (!element)
            continue;
        // Out of the list before the destructor runs, so a call back into the vector no longer
        // finds it.
        FElements.erase(FElements.begin() + static_cast<std::ptrdiff_t>(i - 1));
        NoteChange();
        // The parent decides, not the time of insertion: an element that named another
        // parent since is left to it, one that named the vector since is destroyed.
        if (Owns(element))
            Destroy(element);
        else
            Disown(element);
    }
    ClearIndex();
}

IBlockObject* TBOBaseVector::GetByID(std::uint32_t id) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    const auto position = GetIteratorByID(id);
    return position == FElements.end() ? nullptr : *position;
}

TBOBaseVector::TIterator TBOBaseVector::GetIteratorByID(std::uint32_t id)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // With a shared id the first in list order is found, whereas the index names the one entered
    // last.
    return std::find_if(FElements.begin(), FElements.end(), [id](const IBlockObject* element) {
        return element && element->GetID() == id;
    });
}

TBOBaseVector::TConstIterator TBOBaseVector::GetIteratorByID(std::uint32_t id) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return std::find_if(FElements.begin(), FElements.end(), [id](const IBlockObject* element) {
        return element && element->GetID() == id;
    });
}

IBlockObject* TBOBaseVector::GetByIndex(std::uint32_t index) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (!ValidIndex(index))
        return nullptr;
    return FElements[index];
}

std::int32_t TBOBaseVector::GetIndexOf(const IBlockObject* element) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // Asking for null gives the first empty slot, if there is one.
    const auto position = std::find(FElements.begin(), FElements.end(), element);
    return position == FElements.end() ? -1
                                       : static_cast<std::int32_t>(position - FElements.begin());
}

std::int32_t TBOBaseVector::GetIndexByID(std::uint32_t id) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    for (std::size_t i = 0; i < FElements.size(); ++i) {
        if (FElements[i] && FElements[i]->GetID() == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t TBOBaseVector::Count(std::uint32_t id, bool onlyAssigned) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    std::int32_t count = 0;
    for (IBlockObject* element : FElements) {
        if (element && element->GetID() == id && (!onlyAssigned || element->IsIDAssigned()))
            ++count;
    }
    return count;
}

// The predicate also gets null entries and must not change the list, because the loop runs
// directly over it.
IBlockObject* TBOBaseVector::FindIf(const std::function<bool(IBlockObject*)>& predicate) const
{
    for (IBlockObject* element : FElements) {
        if (predicate(element))
            return element;
    }
    return nullptr;
}

void TBOBaseVector::Resize(std::uint32_t count)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    while (FElements.size() < count) {
        if (!Insert(END))
            break;  // a vector that creates no elements cannot grow
    }
    while (FElements.size() > count)
        Delete(static_cast<std::uint32_t>(FElements.size() - 1));
}

bool TBOBaseVector::Move(std::uint32_t from, std::uint32_t to, std::uint32_t count)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (from == to)
        return false;
    // The whole run must lie in the list; nothing moves otherwise.
    const std::uint64_t needed = to < from ? std::uint64_t{from} + count : std::uint64_t{from} + 1;
    if (count > 0 && needed > FElements.size()) {
        LogIndexOutOfRange();
        return false;
    }
    // Moving down, both positions advance: A B C D with from 2, to 0 and count 2 becomes C A B D,
    // then C D A B. Moving up, they stay fixed, as the next element slides into the vacated place:
    // from 0, to 3 and count 2 gives B C D A, then C D A B.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t source = to < from ? from + i : from;
        const std::uint32_t target = to < from ? to + i : to;
        IBlockObject* element = FElements[source];
        RemoveAt(FElements.begin() + source);
        InsertElem(target, element, false);
    }
    return true;
}

void TBOBaseVector::Sort(int kind)
{
    if (kind != 1)
        return;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // Nulls sort as id 0, and elements with equal ids end in no defined order. The index needs no
    // update, since it stores elements and not positions.
    std::sort(FElements.begin(), FElements.end(), [](IBlockObject* a, IBlockObject* b) {
        return (a ? a->GetID() : 0) < (b ? b->GetID() : 0);
    });
    NoteChange();
}

void TBOBaseVector::RecalcIDs(std::uint32_t first)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // All ids are invalidated before the first is assigned, so that a new number does not meet an
    // old one further down the list.
    for (IBlockObject* element : FElements) {
        if (element)
            element->InvalidateID();
    }
    std::uint32_t id = first;
    for (IBlockObject* element : FElements) {
        if (element)
            element->SetID(id, 0);
        // Counts null entries too, so an id is first plus the position: first 10 with A, null, B
        // gives A 10 and B 12.
        ++id;
    }
}

std::uint32_t TBOBaseVector::GetHighestUniqueID(const std::uint32_t& lower,
                                                const std::uint32_t& upper) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // Ids are handed out above the highest in use; gaps are reused only at the top.
    std::uint32_t highest = lower - 1;
    // With lower 1 and upper 100, ids 1, 2 and 7 give 8, and no assigned ids give 1. Once 100 is
    // in use as well, the lowest gap is taken instead, here 3.
    for (IBlockObject* element : FElements) {
        if (element && element->IsIDAssigned())
            highest = std::max(highest, element->GetID());
    }
    if (highest < upper)
        return highest + 1;
    return GetLowestUniqueID(lower);
}

std::uint32_t TBOBaseVector::GetLowestUniqueID(const std::uint32_t& lower) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    std::set<std::uint32_t> used;
    for (IBlockObject* element : FElements) {
        if (element && element->IsIDAssigned() && element->GetID() >= lower)
            used.insert(element->GetID());
    }
    std::uint32_t candidate = lower;
    for (const std::uint32_t id : used) {
        if (candidate < id)
            break;
        candidate = id + 1;
    }
    return candidate;
}

std::int32_t TBOBaseVector::GetFreeIDCount(const TObjectIDSchema& schema) const
{
    return static_cast<std::int32_t>(schema.Maximum - schema.Minimum - Size());
}

std::vector<std::uint32_t> TBOBaseVector::ListSharedIDs() const
{
    if (!NumbersElements())
        return {};
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    std::set<std::uint32_t> seen;
    std::set<std::uint32_t> shared;
    // The second sighting of an id puts it into the result, further ones change nothing: 3, 5, 3,
    // 3 gives just 3.
    for (const IBlockObject* element : FElements) {
        if (element && !seen.insert(element->GetID()).second)
            shared.insert(element->GetID());
    }
    return {shared.begin(), shared.end()};
}

void TBOBaseVector::FillObjectsList(TObjectsList* list) const
{
    if (!list)
        return;
    // The lock is taken for each step, not for the whole walk, so AddToObjectsList checks the
    // index again.
    for (std::uint32_t i = 0; i < Size(); ++i)
        AddToObjectsList(list, i);
}

bool TBOBaseVector::AddToObjectsList(TObjectsList* list, std::uint32_t index) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (!list || index >= FElements.size())
        return false;
    IBlockObject* element = FElements[index];
    // A null entry is added too, with id 0 and an empty name, so the objects list keeps one row
    // per position.
    const auto* node = dynamic_cast<const TBlockObject*>(element);
    list->Add(TListObject(element, static_cast<std::int32_t>(element ? element->GetID() : 0),
                          node ? node->GetUniqueName() : Platform::UString(), 0));
    return true;
}

void TBOBaseVector::Append(IBOBaseVector* other)
{
    // Appending a vector to itself would not end, because its size grows with each copy.
    if (!other || other == static_cast<IBOBaseVector*>(this))
        return;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    for (std::uint32_t i = 0; i < other->Size(); ++i) {
        // This vector makes the new elements and fills them from the other's, which keeps its own.
        // A failed creation leaves the copies made so far in place.
        IBlockObject* element = Insert(END);
        if (!element)
            return;
        element->CopyFrom(other->GetByIndex(i), nullptr);
    }
}

bool TakeLowestFreeID(IBlockObject& element, std::uint32_t lower, std::uint32_t upper)
{
    const auto* vector = dynamic_cast<const TBOBaseVector*>(element.GetParent());
    if (!vector)
        return false;
    // The new element itself holds no id yet, or one that another may share.
    std::set<std::uint32_t> used;
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        IBlockObject* other = vector->GetByIndex(index);
        if (other && other != &element && other->GetID() >= lower)
            used.insert(other->GetID());
    }
    std::uint32_t candidate = lower;
    while (used.contains(candidate)) {
        // Tested before the increment, so an upper bound at the largest 32-bit value cannot wrap
        // to 0. With bounds 1 to 3 and ids 1 and 2 in use, the element gets 3; with 3 in use too,
        // it is left unchanged.
        if (candidate == upper)
            return false;
        ++candidate;
    }
    if (candidate > upper)
        return false;
    (void)element.SetID(candidate, 0);
    return true;
}

}  // namespace Bo_ns
