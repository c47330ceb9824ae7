#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;
class IItemIDRefBase;
class IQXMClass;
struct TObjectIDSchema;

// State bits of a provider.
constexpr std::uint32_t ipsActive = 0x0002;  // references may find it

/// An object that owns one item ID of a schema; references find it by that ID.
class IItemIDProvider
{
public:
    virtual ~IItemIDProvider() = default;
    /// The provider as a class object.
    virtual IQXMClass* GetClassObject() = 0;
    virtual const IQXMClass* GetClassObject() const = 0;
    /// The provider's current ID.
    virtual std::uint32_t GetIDValue() const = 0;
    virtual const TObjectIDSchema* GetSchema() const = 0;
    /// Whether the reference is in the provider's scope.
    virtual bool IDPathMatch(const IItemIDRefBase* reference) const = 0;
    /// The object that owns the ID; null for a provider that stands alone.
    virtual IBlockObject* GetOwner() const = 0;
    /// The text a person knows the provider by, as seen from the context object (may be null).
    virtual Platform::UString GetGenericText(const IQXMClass* context) const = 0;
    /// ips* bits.
    virtual std::uint32_t GetStateBits() const = 0;
};

}  // namespace Bo_ns
