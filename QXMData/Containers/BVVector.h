#pragma once

#include <QXMData/Containers/BVBaseVector.h>

#include <set>

namespace Bo_ns {

/// A vector of plain values: numbers (unsigned char, short, int) or block values such as
/// THexUint, stored as the sequence of its values without a count and read until its block
/// ends. Instances: unsigned char, unsigned short, unsigned int, THexUint, THexWord; a file
/// that instantiates it for an element type of its own includes BVVectorImpl.h.
template <class T>
class TBVVector : public TBVBaseVector<T>
{
public:
    using TConstIterator = typename TBVBaseVector<T>::TConstIterator;

    TBVVector(IBlockObject* parent,
              std::uint32_t id,
              const char16_t* elemName,
              std::uint8_t options);
    ~TBVVector() override;

    void DoIOObject(TBlockFilter*& filter) override;

    /// 0, or a block value holding 0. Final: a read makes each element in place.
    T NewElement() const final { return T{}; }
    /// Copies the source's values directly; null does nothing.
    void CopyFrom(const TBVVector* source);
    using TBlockObject::CopyFrom;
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
    /// A set has no typed view of its own.
    IBBaseContainer* GetValueVector() override { return nullptr; }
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
