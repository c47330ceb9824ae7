#pragma once

#include <QXMData/Containers/BVBaseVector.h>
#include <QXMData/Ids/RegisteredValue.h>

namespace Bo_ns {

/// A vector of registered id values (pot, audio and logic ids), held by value. The elements the
/// vector makes itself, the values it reads included, are owned by the vector and enter its
/// register; a copy keeps the owner and register of the value it copies, so a value of
/// another owner handed to Insert stays that owner's. Each element leaves its register when
/// it is destroyed.
///
/// T offers a constructor (owner, register), a copy constructor and copy assignment that keep
/// value, owner and register, an IBlockValue view through which the filters read and write the
/// value, and Clear. The files that instantiate the vector for T include BVIVectorImpl.h.
template <class T>
class TBVIVector : public TBVBaseVector<T>
{
public:
    using TConstIterator = typename TBVBaseVector<T>::TConstIterator;

    /// The register is not owned; the owner keeps it alive as long as the vector.
    TBVIVector(IBlockObject* owner,
               TValueRegister* valueRegister,
               std::uint32_t id,
               const char16_t* elemName,
               std::uint8_t options);
    ~TBVIVector() override;

    TValueRegister* GetRegister() const { return FRegister; }

    /// Writing passes every value to the filter and leaves its results unread. Reading
    /// replaces the values with those of the stream, in stream order: results 0 and 1 append
    /// the value read and go on, 2 appends it and ends the list, 3 and above end it without
    /// appending, so a damaged block keeps the values read before it. Clearing and resetting
    /// walks only empty the vector: their filter never ends a list.
    void DoIOObject(TBlockFilter*& filter) override;
    /// A new element owned by the vector, in its register.
    T NewElement() const override;

private:
    IBlockObject* Owner() const;

    TValueRegister* const FRegister;
};

}  // namespace Bo_ns
