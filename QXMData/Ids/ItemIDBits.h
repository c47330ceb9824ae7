#pragma once

#include <cstdint>

namespace Bo_ns {

class IItemIDRefBase;

/// A reference to several providers of one schema, one bit per ID.
class IItemIDBits
{
public:
    virtual ~IItemIDBits() = default;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
    /// Whether the bit of the ID (modulo 32) is set.
    virtual bool HasID(const std::uint32_t* id) const = 0;
};

}  // namespace Bo_ns
