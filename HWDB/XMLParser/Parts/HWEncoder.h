#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWEncoder
{
public:
    virtual ~IHWEncoder() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// A rotary encoder of a function block: type, style, place, its number among the block's
/// encoders of its type, labels and association. Its id is its id within the block.
///
/// Stored form: "Values" (block id 1) with the property list "Type", "Style", "X", "Y",
/// "IDOfType", "Label", "FixLabel" and "Assoc".
class THWEncoder : public THWInfo, public IHWEncoder
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWEncoder")

    explicit THWEncoder(Bo_ns::IBlockObject* parent);
    ~THWEncoder() override;

    /// "Encoder <id> (Type=<Type>)".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

private:
    // The numbers and texts this element holds itself until their property objects are made,
    // and the storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 8> FStorages{};
    std::array<std::uint64_t, 6> FValues{};
    std::array<Bo_ns::TFieldText, 2> FTexts{};
};

}  // namespace Hwinfo_ns
