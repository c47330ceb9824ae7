#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

namespace Hwinfo_ns {

/// One translated text of a language string list. Its block id is the hash of its key.
///
/// Stored form: the string value "String" directly in the object's block, without a
/// "Values" block.
class THWStringInfo : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWStringInfo")

    explicit THWStringInfo(Bo_ns::IBlockObject* parent);
    ~THWStringInfo() override;

    /// The text.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    const Platform::UString& GetText() const { return FText.GetText(); }
    void SetText(Platform::UStringView text) { (void)FText.SetText(text); }

private:
    Bo_ns::TBVarString2 FText;
};

}  // namespace Hwinfo_ns
