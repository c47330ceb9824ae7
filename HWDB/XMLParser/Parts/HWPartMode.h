#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWPartMode
{
public:
    virtual ~IHWPartMode() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The "altdescription" of the first active function block that has one.
    virtual bool GetAltDescription(Platform::UString& text) = 0;
};

/// One operating mode of a part: a named selection of the part's function blocks. Its block
/// id is the mode id; mode 0 is the part's default mode.
///
/// Stored form: "Values" (block id 1) with the properties "Name", "Description",
/// "ActiveFctBlockBits", "Condition" and "BitFilter".
class THWPartMode : public THWInfo, public IHWPartMode
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPartMode")

    explicit THWPartMode(Bo_ns::IBlockObject* parent);
    ~THWPartMode() override;

    /// The "Name" property.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    /// The text of the first active block, in block-id order, that the database finds for the
    /// part and whose "altdescription" is not empty. On false the text is empty when an
    /// active block was found, else unchanged.
    bool GetAltDescription(Platform::UString& text) override;

    /// Whether the function-block bits select this mode: only the bits of "BitFilter" count,
    /// so a filter of 0 matches every set of bits.
    bool MatchesFctBlockBits(std::uint32_t bits) const;
    std::uint32_t GetActiveFctBlockBits() const;
    std::uint32_t GetBitFilter() const;
};

}  // namespace Hwinfo_ns
