#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

namespace Bo_ns {

class TBVarString2;

/// Gives the objects of a tree that want automatic labels their label: the label or the
/// default label they show becomes the stored one, before an export is written.
class TBlockFilterAutoLabel : public TTreeWalkFilter
{
public:
    /// Without stream; the users walk in ioWrite.
    explicit TBlockFilterAutoLabel(int ioState);
    ~TBlockFilterAutoLabel() override;

    /// The name the walking filters of kind 9 have always answered.
    Platform::UString GetFilterName() const override { return u"FataValidationFilter"; }

    /// Walks the object under its lock.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    using TTreeWalkFilter::DoIO;
    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;

    /// When the string's owner is an edit object that wants an automatic label (edit flag
    /// bit 0), its label is set to what it shows; an undo step is recorded by the owner.
    void ApplyLabel(TBVarString2& value);

protected:
    TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object) override;
};

}  // namespace Bo_ns
