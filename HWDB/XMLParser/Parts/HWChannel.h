#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWChannel
{
public:
    virtual ~IHWChannel() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// One audio or logic channel of a signal list: its label and fourteen bit fields in three
/// 32-bit words. A new channel holds the defaults (label "IOChannel", "Headroom" -9,
/// "MaxLevel" 18, all else 0); a value too wide for its field keeps the field's bits.
///
/// | word | bits  | property   |   | word | bits  | property   |
/// |------|-------|------------|---|------|-------|------------|
/// | 0    | 0-14  | Offset     |   | 1    | 0-15  | Assoc      |
/// | 0    | 15    | IOFlag     |   | 1    | 16-31 | Range      |
/// | 0    | 16-17 | Format     |   | 2    | 0-7   | Headroom   |
/// | 0    | 18-23 | IOType     |   | 2    | 8-15  | MaxLevel   |
/// | 0    | 24-25 | Dither     |   | 2    | 16    | Audiogroup |
/// | 0    | 26    | AES        |   | 2    | 24-31 | ChGroup    |
/// | 0    | 28    | OutputMode |   |      |       |            |
/// | 0    | 29    | SRC        |   |      |       |            |
///
/// Stored form: "Values" (block id 1) with the property list: "Label", and each word once,
/// under the name of its first property.
class THWChannel : public THWInfo, public IHWChannel
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWChannel")

    explicit THWChannel(Bo_ns::IBlockObject* parent);
    ~THWChannel() override;

    /// "Label"; empty when it has none.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

    /// Word 0, 1 or 2 of the bit fields.
    std::uint32_t GetWord(std::size_t index) const { return FWords.at(index); }

private:
    std::array<std::uint32_t, 3> FWords{};
    // The label and the fourteen fields: their storages live here, so a property costs no
    // descriptor allocations; type, access and presentation are shared by the class.
    std::array<Bo_ns::tstor, 15> FStorages{};
    /// The label until its property object is made.
    std::array<Bo_ns::TFieldText, 1> FTexts{};
};

}  // namespace Hwinfo_ns
