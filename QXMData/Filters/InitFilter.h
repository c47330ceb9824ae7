#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

namespace Bo_ns {

/// Walks a tree without a stream: in ioClearValues every value becomes 0 and optional
/// sub-objects are dropped (not destroyed); in ioResetChildren every sub-object is reset and
/// values stay. Properties are left as they are.
class TInitFilter : public TTreeWalkFilter
{
public:
    explicit TInitFilter(int ioState);
    ~TInitFilter() override;

    Platform::UString GetFilterName() const override { return u"InitFilter"; }

    /// Walks the object under its lock.
    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override;
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    TFilterResult DoIO(const char16_t* name, char& value) override;
    TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    TFilterResult DoIO(const char16_t* name, short& value) override;
    TFilterResult DoIO(const char16_t* name, int& value) override;
    TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    TFilterResult DoIO(const char16_t* name, double& value) override;
    TFilterResult DoIO(const char16_t* name, bool& value) override;
    TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// Neither a clear nor a reset touches a property or a field that waits for one: their
    /// lists are passed over, and no waiting text is made into a property only to be left
    /// alone. Every release of a tree resets each of its objects first.
    TFilterResult DoIOPropertyList(IQXMPropertyManager& manager) override;
    /// A clear or a reset passes over texts as over every other field, so a waiting text
    /// needs no property object for it.
    bool TakesFieldTexts() const override;

    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;

private:
    template <class T>
    TFilterResult Zero(T& value);
    /// Whether the walk is a clear or a reset, which leave properties and fields alone.
    bool PassesOverValues() const;
};

}  // namespace Bo_ns
