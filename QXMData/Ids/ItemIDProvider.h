#pragma once

namespace Bo_ns {

/// An object that owns one item ID of a schema; references find it by that ID.
class IItemIDProvider
{
public:
    virtual ~IItemIDProvider() = default;
};

}  // namespace Bo_ns
