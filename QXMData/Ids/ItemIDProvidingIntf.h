#pragma once

namespace Bo_ns {

class IItemIDProvider;

/// An object that provides item ids hands out its provider through this face.
class IItemIDProviding
{
public:
    virtual ~IItemIDProviding() = default;

    /// The object's item-id provider; null when it has none.
    virtual IItemIDProvider* GetItemIDProvider() = 0;
};

}  // namespace Bo_ns
