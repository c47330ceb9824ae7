#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWKey
{
public:
    virtual ~IHWKey() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// A push button of a function block: type, place, default text, link into the key-function
/// list and name. Its id is its id within the block.
///
/// Stored form: "Values" (block id 1) with the property list "Type", "X", "Y",
/// "DefaultText", "KeyFctListLink" and "Name".
class THWKeyInfo : public THWInfo, public IHWKey
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWKeyInfo")

    explicit THWKeyInfo(Bo_ns::IBlockObject* parent);
    ~THWKeyInfo() override;

    /// "Key <id> Type=<Type>, Text=<DefaultText>".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

private:
    // The numbers and texts this element holds itself until their property objects are made,
    // and the storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 6> FStorages{};
    std::array<std::uint64_t, 3> FValues{};
    std::array<Bo_ns::TFieldText, 3> FTexts{};
};

}  // namespace Hwinfo_ns
