#pragma once

#include <Platform/Ui/PublishedProps.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Qvd_ns {

/// Published properties read and written through their owner's accessors: integers, and
/// booleans as the enumeration "False"/"True". A property without setter is read only.
class TUPPublishedProps : public Platform::Ui::IPublishedProps
{
public:
    using TGetter = std::function<std::int64_t()>;
    using TSetter = std::function<void(std::int64_t)>;

    void AddInteger(Platform::UStringView name, TGetter get, TSetter set);
    void AddBoolean(Platform::UStringView name, TGetter get, TSetter set);

    Platform::Ui::TPropKind Find(Platform::UStringView name) const override;
    std::int64_t GetOrd(Platform::UStringView name) const override;
    Platform::UString GetEnumName(Platform::UStringView name) const override;
    bool SetOrd(Platform::UStringView name, std::int64_t value) override;
    bool SetEnumName(Platform::UStringView name, Platform::UStringView value) override;

private:
    struct TEntry
    {
        Platform::UString Name;
        bool Boolean = false;
        TGetter Get;
        TSetter Set;
    };
    const TEntry* Lookup(Platform::UStringView name) const;

    std::vector<TEntry> FEntries;
};

}  // namespace Qvd_ns
