#pragma once

#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;

/// A reference to several providers of one schema, one bit per ID. AddID, RemoveID and HasID
/// address the bit of the ID modulo 32, also outside the set's width.
class IItemIDBits
{
public:
    virtual ~IItemIDBits() = default;
    /// Adds the set's registered value when a set bit within the width resolves to the
    /// provider; answers whether one did.
    virtual bool CollectIfReferences(const IItemIDProvider* provider, TValueRegister& values) = 0;
    virtual IItemIDRefBase* GetRefBase() = 0;
    virtual const IItemIDRefBase* GetRefBase() const = 0;
    virtual void AddID(const std::uint32_t* id) = 0;
    /// Clears the bits of both; sets the new one when the old one was set.
    virtual void ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID) = 0;
    /// Answers whether the set changed.
    virtual bool RemoveID(const std::uint32_t* id) = 0;
    virtual bool HasID(const std::uint32_t* id) const = 0;
};

}  // namespace Bo_ns
