#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

/// An object that owns one item ID of a schema; references find it by that ID.
class IItemIDProvider
{
public:
    virtual ~IItemIDProvider() = default;
    /// The provider's current ID.
    virtual std::uint32_t GetIDValue() const = 0;
    /// The object that owns the ID; null for a provider that stands alone.
    virtual IBlockObject* GetOwner() const = 0;
};

}  // namespace Bo_ns
