#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

namespace Bo_ns {

class IQXMPropertyManager;

/// Asks every value of a tree that validates itself, and every thing an object-reference
/// property refers to, whether it is valid; each invalid one sets the result 103 with its
/// message and the walk goes on, so every value is tested once. Nothing is changed.
class TBlockFilterDataValidator : public TTreeWalkFilter
{
public:
    /// Without stream; the users walk in ioWrite.
    explicit TBlockFilterDataValidator(int ioState);
    ~TBlockFilterDataValidator() override;

    /// The name the walking filters of kind 9 have always answered.
    Platform::UString GetFilterName() const override { return u"FataValidationFilter"; }

    /// Walks the object under its lock; answers 0 or 103.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    using TTreeWalkFilter::DoIO;
    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    /// Every described property of the manager in the framework's order, whatever each one
    /// answers, so that one invalid property does not hide the next; the last one's result.
    TFilterResult DoIOPropertyList(IQXMPropertyManager& manager) override;

protected:
    TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object) override;
};

}  // namespace Bo_ns
