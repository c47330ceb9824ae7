#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockValue;
class IItemIDProvider;
class IItemRegister;
class IQXMClass;
class IQXMItemIDDef;
class IRegisteredValue;

// Reasons of NotifyRegister: the kinds of the register's UpdateCache.
constexpr std::int32_t irnConstructed = 2;
constexpr std::int32_t irnDestroyed = 3;
constexpr std::int32_t irnChanging = 4;
constexpr std::int32_t irnChanged = 5;

/// What single item-ID references and bit sets have in common: a registered number that
/// names providers of one schema.
class IItemIDRefBase
{
public:
    virtual ~IItemIDRefBase() = default;
    /// The reference as a block value.
    virtual IBlockValue* GetValueObject() = 0;
    virtual const IBlockValue* GetValueObject() const = 0;
    /// The reference's number as a member of its register.
    virtual IRegisteredValue* GetRegisteredValue() = 0;
    virtual const IRegisteredValue* GetRegisteredValue() const = 0;
    /// Notify true tells the property and the register, false the register only; answers
    /// whether the number changed.
    virtual bool SetID(std::uint32_t value, bool notify) = 0;
    virtual std::uint32_t GetID() const = 0;
    /// The reference as a class object.
    virtual IQXMClass* GetClassObject() = 0;
    virtual const IQXMClass* GetClassObject() const = 0;
    /// Whether the number is not the schema's default id.
    virtual bool IsAssigned() const = 0;
    /// The item-ID definition: schema and filter.
    virtual const IQXMItemIDDef* GetDef() const = 0;
    /// The provider that is the reference's scope; null at the top.
    virtual IItemIDProvider* GetContext() const = 0;
    /// Answers whether the context changed.
    virtual bool SetContext(IItemIDProvider* context) = 0;
    /// The provider the reference means: a single reference ignores bit; a bit set answers the
    /// provider of its ID offset plus *bit. Null when none is found.
    virtual IItemIDProvider* GetProvider(const std::uint32_t* bit) = 0;
    /// The item register; named apart from the registered value's GetRegister, its value set.
    virtual IItemRegister* GetItemRegister() const = 0;
    /// Tells the register of the reason (irn*).
    virtual void NotifyRegister(std::int32_t reason) = 0;
};

}  // namespace Bo_ns
