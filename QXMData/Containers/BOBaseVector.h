#pragma once

#include <QXMData/Containers/BlockContainer.h>

#include <deque>
#include <functional>
#include <map>

namespace Bo_ns {

class TObjectsList;
struct TObjectIDSchema;

/// The untyped vector of child objects: an ordered list, an index by id for the typed
/// look-ups, and the id space that hands out free ids. An element whose parent is the vector
/// belongs to it; elements of other parents are only referenced. Every operation locks the
/// vector's own lock; look-ups walk the list from the front.
class TBOBaseVector : public TBBaseContainer, public IBOBaseVector, public IIDSpace
{
public:
    using TElements = std::deque<IBlockObject*>;
    using TIterator = TElements::iterator;

    TBOBaseVector(IBlockObject* parent,
                  std::uint32_t id,
                  const char16_t* elemName,
                  std::uint8_t options);
    /// Destroys its own elements without resetting them, and unlinks the others.
    ~TBOBaseVector() override;

    const char* GetQualifiedClassName() const override { return "Bo_ns::TBOBaseVector"; }

    // The container.
    IBlockObject* GetBlockObject() override { return this; }
    TBlockObject* GetTBlockObject() override { return this; }
    const char16_t* GetElemName() const override { return GetContainerElemName(); }
    std::uint32_t Size() const override;
    /// Destroys its own elements after resetting them, unlinks the others. An entry whose
    /// object is gone is logged and unlinked without being touched.
    void Clear() override;
    void Reset() override { Clear(); }
    void RecalcIDs(std::uint32_t first) override;
    /// Destroys the element at the index (END: the last one), whoever its parent is.
    void Delete(std::uint32_t index) override;
    void OnChildIDChanged(IBlockObject* /*element*/, std::uint32_t /*oldID*/) override {}
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override;
    /// Kind 1: ascending by id; other kinds change nothing.
    void Sort(int kind) override;

    // The object vector.
    IBlockObject* GetByID(std::uint32_t id) const override;
    IBlockObject* GetChildByID(std::uint32_t id) const override { return GetByID(id); }
    IIDSpace* GetIDSpace() override { return this; }
    IBlockObject* Insert(std::uint32_t index) override;
    /// An index beyond the end appends.
    IBlockObject* InsertElem(std::uint32_t index, IBlockObject* element, bool setParent) override;
    std::int32_t Count(std::uint32_t id, bool onlyAssigned) const override;
    void DeleteElem(IBlockObject* element) override;
    /// Unlinks the element at the index without destroying it.
    void Remove(std::uint32_t index) override;
    IBlockObject* GetByIndex(std::uint32_t index) const override;
    std::int32_t GetIndexOf(const IBlockObject* element) const override;
    std::int32_t GetIndexByID(std::uint32_t id) const override;
    void Resize(std::uint32_t count) override;
    void DeleteSubBO(IBlockObject* element) override;
    /// Destroys its own elements without resetting them, unlinks the others. An entry whose
    /// object is gone is logged and unlinked without being touched.
    void ClearWithoutNotify() override;
    /// The first element the predicate accepts, else null.
    IBlockObject* FindIf(const std::function<bool(IBlockObject*)>& predicate) const;

    // The id space: assigned ids only, compared unsigned.
    bool HasID(const std::uint32_t& id) const override { return GetByID(id) != nullptr; }
    std::uint32_t GetHighestUniqueID(const std::uint32_t& lower,
                                     const std::uint32_t& upper) const override;
    std::uint32_t GetLowestUniqueID(const std::uint32_t& lower) const override;

    /// The ids the schema's range leaves once the elements have theirs.
    std::int32_t GetFreeIDCount(const TObjectIDSchema& schema) const;
    /// Appends an entry per element (element, id, unique name, data 0) through
    /// AddToObjectsList; nothing for null.
    virtual void FillObjectsList(TObjectsList* list) const;
    /// Appends the entry of one element; false for null or an index beyond the end.
    virtual bool AddToObjectsList(TObjectsList* list, std::uint32_t index) const;

    /// Appends a copy of every element of another vector; nothing for itself.
    void Append(IBOBaseVector* other);

    TIterator Begin() { return FElements.begin(); }
    TIterator End() { return FElements.end(); }

protected:
    /// The index entry of an id, kept by the typed vectors.
    std::map<std::uint32_t, IBlockObject*>& IDIndex() { return FIDIndex; }
    const std::map<std::uint32_t, IBlockObject*>& IDIndex() const { return FIDIndex; }

private:
    TIterator RemoveAt(TIterator position);
    /// The object of the entry at the position; an entry whose object is no live block
    /// object is logged under the location, unlinked without being touched, and null answered.
    IBlockObject* LiveEntryAt(std::size_t position, const char* location);
    bool Owns(const IBlockObject* element) const;
    void Destroy(IBlockObject* element);
    bool ValidIndex(std::uint32_t index) const;

    TElements FElements;
    std::map<std::uint32_t, IBlockObject*> FIDIndex;
};

}  // namespace Bo_ns
