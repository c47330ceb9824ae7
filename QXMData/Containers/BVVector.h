#pragma once

#include <QXMData/Containers/BlockContainer.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/HexNum.h>

#include <deque>
#include <set>

namespace Bo_ns {

/// A vector of plain values: numbers (unsigned char, short, int) or block values such as
/// THexUint. Values have no ids, no parent and no block of their own; the vector is stored as
/// the sequence of its values without a count, read until its block ends. It sends no change
/// notifications. Instances: unsigned char, unsigned short, unsigned int, THexUint, THexWord.
template <class T>
class TBVVector : public TBBaseContainer, public IBVBaseVector
{
public:
    TBVVector(IBlockObject* parent,
              std::uint32_t id,
              const char16_t* elemName,
              std::uint8_t options);
    ~TBVVector() override;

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
    bool RemoveValue(const IBlockValue* value) override;
    void FillObjectsList(TObjectsList* /*list*/) const override {}

    void DoIOObject(TBlockFilter*& filter) override;

    /// END (or an index beyond the end) appends; answers the stored value.
    T* Insert(std::uint32_t index, const T& value);
    void Resize(std::uint32_t count, const T& fill);
    /// Copies the source's values directly; null does nothing.
    void CopyFrom(const TBVVector* source);
    using TBlockObject::CopyFrom;
    /// The value at the index; beyond the end the range is logged and the first value used.
    /// An empty vector throws std::out_of_range.
    T& operator[](std::uint32_t index);
    const T& operator[](std::uint32_t index) const;
    bool Contains(const T& value) const;
    T NewElement() const { return T{}; }

    typename std::deque<T>::iterator begin() { return FValues.begin(); }
    typename std::deque<T>::iterator end() { return FValues.end(); }

private:
    std::deque<T> FValues;
};

/// An ordered set of unsigned 32-bit numbers, each at most once, stored ascending.
class TBVSet : public TBBaseContainer, public IBBaseContainer
{
public:
    TBVSet(IBlockObject* parent, std::uint32_t id, const char16_t* elemName, std::uint8_t options);

    /// "TBVSet<unsigned int/element name>".
    Platform::UString GetClassName() const override;
    /// Copies another set's members; answers whether it did.
    bool Assign(const IQXMClass& source) override;

    IBlockObject* GetBlockObject() override { return this; }
    TBlockObject* GetTBlockObject() override { return this; }
    const char16_t* GetElemName() const override { return GetContainerElemName(); }
    std::uint32_t Size() const override;
    void Clear() override;
    void ClearWithoutNotify() override { Clear(); }
    void Reset() override { Clear(); }
    void RecalcIDs(std::uint32_t /*first*/) override {}
    void Delete(std::uint32_t /*index*/) override {}
    void OnChildIDChanged(IBlockObject* /*element*/, std::uint32_t /*oldID*/) override {}
    bool Move(std::uint32_t, std::uint32_t, std::uint32_t) override { return false; }
    void Sort(int /*kind*/) override {}
    void DoIOObject(TBlockFilter*& filter) override;

    /// The members, read and changed by the owner directly.
    std::set<std::uint32_t>& Members() { return FMembers; }
    const std::set<std::uint32_t>& Members() const { return FMembers; }

private:
    std::set<std::uint32_t> FMembers;
};

extern template class TBVVector<std::uint8_t>;
extern template class TBVVector<std::uint16_t>;
extern template class TBVVector<std::uint32_t>;
extern template class TBVVector<THexUint>;
extern template class TBVVector<THexWord>;

}  // namespace Bo_ns
