#pragma once

#include <cstdint>

namespace Bo_ns {

class IItemIDProvider;
class IQXMClass;
class IQXMItemIDDef;
class IRegisteredValue;

/// What single item-ID references and bit sets have in common: a registered number that
/// names providers of one schema.
class IItemIDRefBase
{
public:
    virtual ~IItemIDRefBase() = default;
    /// The reference's number as a member of its register.
    virtual IRegisteredValue* GetRegisteredValue() = 0;
    virtual const IRegisteredValue* GetRegisteredValue() const = 0;
    virtual std::uint32_t GetID() const = 0;
    /// The reference as a class object.
    virtual IQXMClass* GetClassObject() = 0;
    virtual const IQXMClass* GetClassObject() const = 0;
    /// The item-ID definition: schema and filter.
    virtual const IQXMItemIDDef* GetDef() const = 0;
    /// The provider the reference means: a single reference ignores bit; a bit set answers the
    /// provider of its ID offset plus *bit. Null when none is found.
    virtual IItemIDProvider* GetProvider(const std::uint32_t* bit) = 0;
};

}  // namespace Bo_ns
