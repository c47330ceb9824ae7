#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

namespace Bo_ns {

/// Asks every value of a tree, and every thing an object-reference property refers to, that
/// can localise its id to do so (IIDLocalize, mode 0).
class TBlockFilterIDLocalizer : public TTreeWalkFilter
{
public:
    /// Without stream; the users walk in ioWrite.
    explicit TBlockFilterIDLocalizer(int ioState);
    ~TBlockFilterIDLocalizer() override;

    Platform::UString GetFilterName() const override { return u"IDLocalizer Filter"; }

    /// Walks the object under its lock.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    using TTreeWalkFilter::DoIO;
    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;

protected:
    TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object) override;
};

}  // namespace Bo_ns
