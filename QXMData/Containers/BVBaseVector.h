#pragma once

#include <QXMData/Containers/BlockContainer.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/HexNum.h>

#include <type_traits>
#include <vector>

namespace Bo_ns {

/// Whether the elements of a value vector are block values, which the generic operations hand
/// around as IBlockValue; plain numbers are not.
template <class T>
constexpr bool IsBlockValueElement = std::is_base_of_v<IBlockValue, T>;

/// The frame of every vector of plain values: the values in list order, access, deletion,
/// moving, clearing and the container views. Values have no ids, no parent and no block of
/// their own; the vector sends no change notifications. How the values are read and written,
/// created, inserted and resized is the concrete vector's business. A file that instantiates
/// it for an element type of its own includes BVBaseVectorImpl.h; such a type names itself in
/// the class name with its QXM_CLASS_NAME literal.
template <class T>
class TBVBaseVector : public TBBaseContainer, public IBVBaseVector
{
public:
    /// The values in list order. A vector, not a double-ended queue: an empty queue holds
    /// several hundred bytes, and every data object and path has value vectors, most of them
    /// short or empty. Pointers to values stay valid only until the next insertion.
    using TValues = std::vector<T>;
    using TIterator = typename TValues::iterator;
    using TConstIterator = typename TValues::const_iterator;

    TBVBaseVector(IBlockObject* parent,
                  std::uint32_t id,
                  const char16_t* elemName,
                  std::uint8_t options);
    ~TBVBaseVector() override;

    /// "TBVVector<type/element name>".
    Platform::UString GetClassName() const override;
    /// Copies another value vector's values: numbers widened to 32 bits and back, block values
    /// of this element type. An object without values, or values of another kind, is refused
    /// before anything changes.
    bool Assign(const IQXMClass& source) override;

    // The container.
    IBlockObject* GetBlockObject() override { return this; }
    TBlockObject* GetTBlockObject() override { return this; }
    const char16_t* GetElemName() const override { return GetContainerElemName(); }
    TBVBaseVector* GetValueVector() override { return this; }
    std::uint32_t Size() const override;
    void Clear() override;
    void ClearWithoutNotify() override { Clear(); }
    void Reset() override { Clear(); }
    void RecalcIDs(std::uint32_t /*first*/) override {}
    /// END deletes the last value; an index beyond the end is logged and changes nothing.
    void Delete(std::uint32_t index) override;
    void OnChildIDChanged(IBlockObject* /*element*/, std::uint32_t /*oldID*/) override {}
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override;
    void Sort(int /*kind*/) override {}

    // The value vector.
    IBlockValue* InsertNew(std::uint32_t index) override;
    IBlockValue* InsertValue(std::uint32_t index, const IBlockValue* value) override;
    IBlockValue* GetValue(std::uint32_t index) override;
    std::uint32_t GetUInt(std::uint32_t index) const override;
    std::uint32_t GetUInt2(std::uint32_t index) const override { return GetUInt(index); }
    /// Strings with ids: the first element from the front with the id; null for the other
    /// element types, which carry no id.
    IBlockValue* GetByID(std::uint32_t id) override;
    const IBlockValue* GetByID(std::uint32_t id) const override;
    bool RemoveValue(const IBlockValue* value) override;
    /// Element types with an edit-object view (ids) add one list element per value holding
    /// that view, in vector order; the others add nothing, as does a null list. Takes no lock.
    void FillObjectsList(TObjectsList* list) const override;

    /// Writes the values one by one under the element name; reading replaces them. Each
    /// concrete vector decides how.
    void DoIOObject(TBlockFilter*& filter) override = 0;
    /// Shorter: values go from the end; longer: copies of fill are appended.
    virtual void Resize(std::uint32_t count, const T& fill);
    /// END (or an index beyond the end) appends; answers the stored value.
    virtual T* Insert(std::uint32_t index, const T& value);
    /// Inserts before the position; answers the stored value.
    virtual T* Insert(TConstIterator position, const T& value);
    /// A new element in its default state.
    virtual T NewElement() const = 0;

    /// The value at the index; beyond the end the range is logged and the first value used.
    /// An empty vector throws std::out_of_range.
    T& operator[](std::uint32_t index);
    const T& operator[](std::uint32_t index) const;
    bool Contains(const T& value) const;
    /// The first value equal to the given one, else end().
    TIterator GetIterator(const T& value);
    /// The element stored at the value's address, else end().
    TIterator GetIterator(const IBlockValue* value) requires IsBlockValueElement<T>;
    /// Deletes the value at the position and answers the position after it.
    TIterator Delete(TConstIterator position);

    // The positions take no lock: whoever walks them holds the vector's lock.
    TIterator begin() { return FValues.begin(); }
    TIterator end() { return FValues.end(); }
    TConstIterator begin() const { return FValues.begin(); }
    TConstIterator end() const { return FValues.end(); }

protected:
    TValues& Values() { return FValues; }
    const TValues& Values() const { return FValues; }

private:
    TValues FValues;
};

extern template class TBVBaseVector<std::uint8_t>;
extern template class TBVBaseVector<std::uint16_t>;
extern template class TBVBaseVector<std::uint32_t>;
extern template class TBVBaseVector<THexUint>;
extern template class TBVBaseVector<THexWord>;

}  // namespace Bo_ns
