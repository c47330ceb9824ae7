#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWResource
{
public:
    virtual ~IHWResource() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The stored hash of the name; computed and stored first while it is 0.
    virtual std::uint32_t GetHash() = 0;
};

/// A named amount that a function block or an interface provides (positive) or requires
/// (negative).
///
/// Stored form: "Values" (block id 1) with the properties "Name", "Value", "Units",
/// "Condition", "Description" and "Hash". A record is never written without the hash of its
/// name; a hash that was read stays, even when "Name" changes later.
class THWResource : public THWInfo, public IHWResource
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWResource")

    explicit THWResource(Bo_ns::IBlockObject* parent);
    ~THWResource() override;

    /// The "Name" property.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Makes the hash current before the record is written.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    using THWInfo::GetHash;
    /// The database's string hash of "Name" (leading "$" removed, upper-cased); without
    /// database the same number from the name key.
    std::uint32_t GetHash() override;

private:
    // The numbers and texts this element holds itself until their property objects are made,
    // and the storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 6> FStorages{};
    std::array<std::uint64_t, 2> FValues{};
    std::array<Bo_ns::TFieldText, 4> FTexts{};
};

}  // namespace Hwinfo_ns
