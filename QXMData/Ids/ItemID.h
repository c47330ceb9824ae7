#pragma once

namespace Bo_ns {

class IItemIDRefBase;

/// A reference to one provider by its ID.
class IItemID
{
public:
    virtual ~IItemID() = default;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
};

}  // namespace Bo_ns
