#pragma once

namespace Bo_ns {

class IItemIDRefBase;
class IValidateData;

/// A reference to one provider by its ID.
class IItemID
{
public:
    virtual ~IItemID() = default;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
    virtual IValidateData* GetValidateData() = 0;
    /// Stores the filter's default id directly: neither property nor register is told.
    virtual void ClearValue() = 0;
};

}  // namespace Bo_ns
