#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWLogic
{
public:
    virtual ~IHWLogic() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// One logic signal of a part (a contact, a lamp, a switch). Its id is the logic number
/// within its function block. "Assoc" (bits 0-15), "FixedLabel" (22), "Direction" (23) and
/// "Type" (24-31) are bit fields of one logic word; setting "Type" sets "Direction" (1 for
/// type 0) and "FixedLabel" (1 for type 29).
///
/// Stored form: "Values" (block id 1) with the property list "Label", "Assoc",
/// "FixedLabel", "Direction" and "Type".
class THWLogic : public THWInfo, public IHWLogic
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWLogic")

    explicit THWLogic(Bo_ns::IBlockObject* parent);
    ~THWLogic() override;

    /// "Label"; empty when unset.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

    std::uint32_t GetLogicWord() const { return FLogicWord; }

private:
    std::uint32_t FLogicWord = 0;
};

}  // namespace Hwinfo_ns
