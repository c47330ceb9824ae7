#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;
class IQXMClass;
struct TObjectIDSchema;

/// Decides which providers a reference may point at.
class TObjectIDFilter
{
public:
    virtual ~TObjectIDFilter() = default;
    virtual bool Accept(const IQXMClass* owner,
                        const IItemIDProvider* provider,
                        const TObjectIDSchema& schema) const = 0;
    virtual Platform::UString GetDescription() const = 0;
    /// The default id of the schema of the reference's definition; 0 without one.
    virtual std::uint32_t GetDefaultID(const IItemIDRefBase& reference) const;

    /// A provider without owner object whose ID is the schema's default id.
    static bool IsDefaultID(const IQXMClass* owner,
                            const IItemIDProvider* provider,
                            const TObjectIDSchema& schema);
};

/// Accepts every provider.
class TNoFilter final : public TObjectIDFilter
{
public:
    bool Accept(const IQXMClass* /*owner*/,
                const IItemIDProvider* /*provider*/,
                const TObjectIDSchema& /*schema*/) const override
    {
        return true;
    }
    Platform::UString GetDescription() const override { return u"Accepts all values"; }
};

/// Refuses the providers whose ID is the schema's default id.
class TFilterNoDefault final : public TObjectIDFilter
{
public:
    bool Accept(const IQXMClass* owner,
                const IItemIDProvider* provider,
                const TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Accepts all values except the IDScheme Default";
    }
};

}  // namespace Bo_ns
