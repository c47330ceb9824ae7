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
    using TConstIterator = TElements::const_iterator;
    using TReverseIterator = TElements::reverse_iterator;
    using TConstReverseIterator = TElements::const_reverse_iterator;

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
    /// Resets and destroys the element at the position, whoever its parent is, and answers
    /// the position after it. The position must name an element.
    TIterator Delete(TIterator position);
    void OnChildIDChanged(IBlockObject* /*element*/, std::uint32_t /*oldID*/) override {}
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override;
    /// Kind 1: ascending by id; other kinds change nothing.
    void Sort(int kind) override;

    // The object vector.
    TBOBaseVector* GetValueVector() override { return this; }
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
    /// Unlinks the element at the position without touching it; answers the position after
    /// it. The position must name an element.
    TIterator Remove(TIterator position);
    /// Unlinks the first entry that is the element; the end position when there is none.
    /// Taken by reference so that Remove(0) keeps naming the index form.
    TIterator Remove(const IBlockObject& element);
    IBlockObject* GetByIndex(std::uint32_t index) const override;
    std::int32_t GetIndexOf(const IBlockObject* element) const override;
    std::int32_t GetIndexByID(std::uint32_t id) const override;
    void Resize(std::uint32_t count) override;
    void DeleteSubBO(IBlockObject* element) override;
    /// Destroys its own elements without resetting them, unlinks the others. An entry whose
    /// object is gone is logged and unlinked without being touched.
    void ClearWithoutNotify() override;
    /// The first element the predicate accepts, else null.
    IBlockObject* FindIf(const std::function<bool(IBlockObject*)>& predicate) const override;
    /// The position of the first element with the id, else End().
    TIterator GetIteratorByID(std::uint32_t id);
    TConstIterator GetIteratorByID(std::uint32_t id) const;

    // The id space: assigned ids only, compared unsigned.
    bool HasID(const std::uint32_t& id) const override { return GetByID(id) != nullptr; }
    std::uint32_t GetHighestUniqueID(const std::uint32_t& lower,
                                     const std::uint32_t& upper) const override;
    std::uint32_t GetLowestUniqueID(const std::uint32_t& lower) const override;

    std::int32_t GetFreeIDCount(const TObjectIDSchema& schema) const override;
    /// Each entry through AddToObjectsList, so typed vectors change the entry in one place.
    void FillObjectsList(TObjectsList* list) const override;
    bool AddToObjectsList(TObjectsList* list, std::uint32_t index) const override;

    /// Appends a copy of every element of another vector; nothing for itself.
    void Append(IBOBaseVector* other);

    // The positions take no lock: whoever walks them holds the vector's lock.
    TIterator Begin() { return FElements.begin(); }
    TIterator End() { return FElements.end(); }
    TConstIterator Begin() const { return FElements.begin(); }
    TConstIterator End() const { return FElements.end(); }
    TReverseIterator RBegin() { return FElements.rbegin(); }
    TReverseIterator REnd() { return FElements.rend(); }
    TConstReverseIterator RBegin() const { return FElements.rbegin(); }
    TConstReverseIterator REnd() const { return FElements.rend(); }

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
