#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IHWProperty
{
public:
    virtual ~IHWProperty() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The number of bits the setting takes: "BitSize", with 0 standing for 32.
    virtual std::uint32_t GetBitSize() = 0;
};

/// One setting of a part that lives in the part's configuration data words: where it starts
/// ("DWIndex", "BitOfs"), how wide it is ("BitSize", "DWCount"), which control edits it
/// ("Type"), its default, captions and grouping, and the function blocks it exists for
/// ("FctBits", bit n = block n). "DWIndex" (bits 0-4), "BitOfs" (10-14), "BitSize" (15-19),
/// "Type" (21-25) and "DWCount" (27-31) are 5-bit fields of one packed word, so each keeps
/// the low five bits of what is written.
///
/// Stored form: "Values" (block id 1) with the property list.
class THWProperty : public THWInfo, public IHWProperty
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWProperty")

    /// The largest value a packed field holds.
    static constexpr std::uint32_t FieldMax = 31;

    explicit THWProperty(Bo_ns::IBlockObject* parent);
    ~THWProperty() override;

    /// "PropText"; empty when unset.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    std::uint32_t GetBitSize() override;

    /// "FctBits" from the element's "Blocks" list: bit (value mod 32) of each value; a
    /// missing or empty list gives the default block's bit 1.
    void ImportBlocks(const Platform::Xml::TXmlNode& element);

    std::uint32_t GetPackedWord() const { return FPackedWord; }

private:
    std::uint32_t FPackedWord = 0;
    /// The storages of the five fields of the packed word, in their order, then those of the
    /// two values and the five texts as they are described.
    std::array<Bo_ns::tstor, 12> FStorages{};
    /// "PropDefault" and "FctBits" until their property objects are made.
    std::array<std::uint64_t, 2> FValues{};
    /// "DataSource", "PropText", "GroupName", "GroupText" and "LinkCaName" until their
    /// property objects are made.
    std::array<Bo_ns::TFieldText, 5> FTexts{};
};

}  // namespace Hwinfo_ns
