#pragma once

#include <cstdint>
#include <functional>

namespace Bo_ns {

class IBlockObject;
class IBlockValue;
class TBlockObject;
class TObjectsList;
struct TObjectIDSchema;

/// Position after the last element for insertions, the last element for deletions.
constexpr std::uint32_t END = 0xFFFFFFFF;

class ISortableContainer
{
public:
    virtual ~ISortableContainer() = default;
    /// The container's own block object.
    virtual IBlockObject* GetBlockObject() = 0;
    virtual bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) = 0;
    virtual void Sort(int kind) = 0;
};

/// What every container offers a child and the tree, whatever the element type.
class IBBaseContainer : public virtual ISortableContainer
{
public:
    virtual TBlockObject* GetTBlockObject() = 0;
    /// The element name every element is stored under; may be null.
    virtual const char16_t* GetElemName() const = 0;
    virtual std::uint32_t Size() const = 0;
    /// Empties the container the notifying way (Clear).
    virtual void Reset() = 0;
    virtual void Clear() = 0;
    virtual void RecalcIDs(std::uint32_t first) = 0;
    virtual void Delete(std::uint32_t index) = 0;
    /// The container's typed view: IBOBaseVector for object vectors, IBVBaseVector for value
    /// vectors; null for containers with neither.
    virtual IBBaseContainer* GetValueVector() = 0;
    /// An element's id changed from oldID; a container with an id index re-keys it.
    virtual void OnChildIDChanged(IBlockObject* element, std::uint32_t oldID) = 0;
};

/// The choice of free ids among a container's elements.
class IIDSpace
{
public:
    virtual ~IIDSpace() = default;
    virtual bool HasID(const std::uint32_t& id) const = 0;
    virtual std::uint32_t GetHighestUniqueID(const std::uint32_t& lower,
                                             const std::uint32_t& upper) const = 0;
    virtual std::uint32_t GetLowestUniqueID(const std::uint32_t& lower) const = 0;
    virtual void RecalcIDs(std::uint32_t first) = 0;
    /// The ids the schema's range leaves once the elements have theirs; negative when the
    /// elements outnumber the range.
    virtual std::int32_t GetFreeIDCount(const TObjectIDSchema& schema) const = 0;
};

/// A container of block objects.
class IBOBaseVector : public virtual IBBaseContainer
{
public:
    /// Appends an entry per element (element, id, unique name, data 0); nothing for null. The
    /// list is not emptied first.
    virtual void FillObjectsList(TObjectsList* list) const = 0;
    /// Appends the entry of one element; false for null or an index beyond the end.
    virtual bool AddToObjectsList(TObjectsList* list, std::uint32_t index) const = 0;
    IBOBaseVector* GetValueVector() override = 0;
    virtual IBlockObject* GetByID(std::uint32_t id) const = 0;
    virtual IIDSpace* GetIDSpace() = 0;
    virtual IBlockObject* Insert(std::uint32_t index) = 0;
    virtual IBlockObject*
    InsertElem(std::uint32_t index, IBlockObject* element, bool setParent) = 0;
    virtual std::int32_t Count(std::uint32_t id, bool onlyAssigned) const = 0;
    virtual void DeleteElem(IBlockObject* element) = 0;
    virtual void Remove(std::uint32_t index) = 0;
    /// A new element whose parent is the vector, or null when it creates none.
    virtual IBlockObject* CreateElement() = 0;
    virtual IBlockObject* GetByIndex(std::uint32_t index) const = 0;
    /// The element's position in the list, -1 when it is no element.
    virtual std::int32_t GetIndexOf(const IBlockObject* element) const = 0;
    virtual std::int32_t GetIndexByID(std::uint32_t id) const = 0;
    virtual void Resize(std::uint32_t count) = 0;
    /// The first element in list order the predicate accepts, else null.
    virtual IBlockObject* FindIf(const std::function<bool(IBlockObject*)>& predicate) const = 0;
};

/// A container of plain values: numbers, or block values handed around as IBlockValue.
class IBVBaseVector : public virtual IBBaseContainer
{
public:
    IBVBaseVector* GetValueVector() override = 0;
    /// Block values: a new default element at the index; numbers: nothing, null.
    virtual IBlockValue* InsertNew(std::uint32_t index) = 0;
    /// Block values: a copy of the value at the index; numbers, or a value of another kind:
    /// nothing, null.
    virtual IBlockValue* InsertValue(std::uint32_t index, const IBlockValue* value) = 0;
    /// The element as a block value (element 0 for an index beyond the end); null for numbers.
    virtual IBlockValue* GetValue(std::uint32_t index) = 0;
    /// The element widened to 32 bits; throws std::out_of_range beyond the end.
    virtual std::uint32_t GetUInt(std::uint32_t index) const = 0;
    virtual std::uint32_t GetUInt2(std::uint32_t index) const = 0;
    /// Block values: deletes the element that is the given object.
    /// The first element from the front whose id is the given one; null for element types
    /// without ids.
    virtual IBlockValue* GetByID(std::uint32_t id) = 0;
    virtual const IBlockValue* GetByID(std::uint32_t id) const = 0;
    virtual bool RemoveValue(const IBlockValue* value) = 0;
    virtual void FillObjectsList(TObjectsList* list) const = 0;
};

}  // namespace Bo_ns
