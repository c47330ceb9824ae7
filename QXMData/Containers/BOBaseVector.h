#pragma once

#include <QXMData/Containers/BlockContainer.h>
#include <QXMData/Containers/FlatSlotTable.h>

#include <atomic>
#include <functional>
#include <vector>

namespace Bo_ns {

class TObjectsList;
struct TObjectIDSchema;

/// The untyped vector of child objects: an ordered list, an index by id for the typed
/// look-ups, and the id space that hands out free ids. An element whose parent is the vector
/// belongs to it; elements of other parents are only referenced. Remove hands an element
/// back to the caller, the Delete family destroys it. Every operation locks the vector's own
/// lock; look-ups walk the list from the front.
class TBOBaseVector : public TBBaseContainer, public IBOBaseVector, public IIDSpace
{
public:
    // A vector: a deque allocates its first chunk when made, and most vectors of a tree are
    // small or empty.
    using TElements = std::vector<IBlockObject*>;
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

    /// Brings the whole vector from one data version to another where its class knows how;
    /// false when it did not, so each element is upgraded on its own.
    virtual bool UpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/) { return false; }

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
    /// Whether the vector is a vector of a project's devices; false here.
    virtual bool IsBaseDeviceVector() const { return false; }
    /// Destroys the element at the index (END: the last one), whoever its parent is.
    void Delete(std::uint32_t index) override;
    /// Resets and destroys the element at the position, whoever its parent is, and answers
    /// the position after it. The position must name an element.
    TIterator Delete(TIterator position);
    void OnChildIDChanged(IBlockObject* /*element*/, std::uint32_t /*oldID*/) override
    {
        NoteChange();
    }
    /// An element that names another parent while it is still listed here takes its id
    /// changes along: from then on the index no longer vouches for the list.
    void RemoveChild(IBlockObject* child) override;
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
    /// Unlinks the element at the index without destroying it: the vector gives up its
    /// ownership, and whoever removed it decides its fate.
    void Remove(std::uint32_t index) override;
    /// Unlinks the element at the position without touching it and gives up its ownership;
    /// answers the position after it. The position must name an element.
    TIterator Remove(TIterator position);
    /// Unlinks the first entry that is the element and gives up its ownership; the end
    /// position when there is none. Taken by reference so that Remove(0) keeps naming the
    /// index form.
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
    /// Whether an element is told apart from its siblings by its id; false for a list of
    /// records that are kept in order and never numbered.
    virtual bool NumbersElements() const { return true; }
    /// The ids that more than one element holds, ascending: a reference by id or UID cannot
    /// tell those elements apart. Empty for a list that numbers no element.
    std::vector<std::uint32_t> ListSharedIDs() const;
    /// Each entry through AddToObjectsList, so typed vectors change the entry in one place.
    void FillObjectsList(TObjectsList* list) const override;
    bool AddToObjectsList(TObjectsList* list, std::uint32_t index) const override;

    /// A count that moves with every change of the list and every id change it hears of, so
    /// that a cache of look-ups can tell without the lock whether it still holds.
    std::uint32_t GetChangeCount() const { return FChangeCount.load(std::memory_order_relaxed); }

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
    /// The element the index enters under the id, else null; kept by the typed vectors.
    IBlockObject* IndexedByID(std::uint32_t id) const
    {
        const TIDSlot* slot = FIDIndex.Find(id);
        return slot ? slot->element : nullptr;
    }
    /// How many ids the index holds.
    std::uint32_t IndexedIDCount() const { return FIDIndex.Size(); }
    /// Moves a listed element's entry from its old id to its current one, for the typed
    /// vectors that follow their elements' ids.
    void ReindexElement(IBlockObject* element, std::uint32_t oldID);
    /// Whether an id the index lacks is on no element of the list either, so that a typed
    /// look-up that misses the index need not walk the list.
    bool IndexKnowsEveryID() const { return !FIndexMayMiss; }

private:
    struct TIDSlot
    {
        std::uint32_t key;
        IBlockObject* element;
    };
    struct TOwnedSlot
    {
        const IBlockObject* key;
    };

    /// Unlinks the entry; ownership stays as it is, so that moving keeps it.
    TIterator RemoveAt(TIterator position);
    /// The object of the entry at the position; an entry whose object is no live block
    /// object is logged under the location, unlinked without being touched, and null answered.
    IBlockObject* LiveEntryAt(std::size_t position, const char* location);
    /// Whether the element names the vector as its parent, the mark of an element that
    /// belongs to the vector.
    bool Owns(const IBlockObject* element) const;
    /// Takes ownership of an element that names the vector as its parent.
    void Adopt(IBlockObject* element);
    /// Gives up ownership of the element without destroying it.
    void Disown(const IBlockObject* element);
    /// Destroys the element, owned or not.
    void Destroy(IBlockObject* element);
    bool ValidIndex(std::uint32_t index) const;
    /// Enters the element under its id; the latest entered of two with one id answers.
    void IndexElement(IBlockObject* element);
    /// Takes the id's entry out when it names the element.
    void UnindexElement(const IBlockObject* element, std::uint32_t id);
    /// Empties the index together with the list.
    void ClearIndex();
    void NoteChange() { FChangeCount.fetch_add(1, std::memory_order_relaxed); }

    // All fields are guarded by the vector's own lock.
    // Every entry in list order, owned or only referenced.
    TElements FElements;
    // The listed elements that the vector owns, keyed by address: those that named the vector
    // as their parent when they were inserted. An element leaves it by being destroyed here or
    // released to whoever removed it. Clearing asks each element's parent again, so one that
    // named another parent since is released, not destroyed.
    // Both are only looked into, never walked: hashed in one flat array each, a look-up stays
    // one probe and one cache line however many elements a vector of a large data set holds.
    TFlatSlotTable<TOwnedSlot> FOwned;
    TFlatSlotTable<TIDSlot> FIDIndex;
    // Whether two listings shared an id since the index was last emptied (two elements of one
    // id, or one element listed twice): taking such an id's entry out may leave a listing of
    // it unindexed.
    bool FIDShared = false;
    // Whether the list may hold an id the index lacks: an entry was taken out while ids were
    // shared, or an element was listed whose id changes the vector does not hear of (an
    // unlisted one, or one of another parent).
    bool FIndexMayMiss = false;
    std::atomic<std::uint32_t> FChangeCount{0};
};

/// Gives a new element of a vector the lowest id from lower to upper (both included) that no
/// other element holds; false, and the id unchanged, when its parent is no vector or every
/// id of the range is taken.
bool TakeLowestFreeID(IBlockObject& element,
                      std::uint32_t lower,
                      std::uint32_t upper = 0xFFFFFFFFU);

}  // namespace Bo_ns
