#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Values/NamedDataSink.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Bo_ns {

class IBlockValue;
class IItemIDConverter;
class IItemIDProvider;
class IItemRegister;
class IQXMClass;
class IQXMItemIDDef;
class IRegisteredValue;
class TBlockFilter;
struct TObjectIDSchema;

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

/// The common base of single references and bit sets: a registered number of one schema that
/// tells its property and the item register before and after each change. Its binary form is
/// the number in the converter's size, big-endian; a size of 0 stores nothing.
class TItemIDRefBase : public IQXMClass,
                       public THexNumRegistered<unsigned int>,
                       public IItemIDRefBase,
                       public INamedDataSink,
                       public IQXMPropertyCache,
                       public IQXMPropertyNotify
{
public:
    TItemIDRefBase(const TItemIDRefBase&) = delete;
    TItemIDRefBase& operator=(const TItemIDRefBase&) = delete;
    ~TItemIDRefBase() override;

    /// The references alive.
    static int LiveCount();

    /// A new object of the same class through the class broker, with a copy of the class
    /// info, owned by the same owner and assigned from this one; null when the broker makes
    /// none.
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    IBlockValue* GetValueObject() override { return this; }
    const IBlockValue* GetValueObject() const override { return this; }
    IRegisteredValue* GetRegisteredValue() override { return this; }
    const IRegisteredValue* GetRegisteredValue() const override { return this; }
    bool SetID(std::uint32_t value, bool notify) override;
    std::uint32_t GetID() const override { return GetValue(); }
    /// A provider equals the reference of the id it answers, whatever its own number holds.
    bool IsEqual(const IBlockValue& other) const override;
    IQXMClass* GetClassObject() override { return this; }
    const IQXMClass* GetClassObject() const override { return this; }
    bool IsAssigned() const override;
    const IQXMItemIDDef* GetDef() const override { return FDef; }
    IItemIDProvider* GetContext() const override { return FContext; }
    /// Also writes the context into parameter 2 of the class info.
    bool SetContext(IItemIDProvider* context) override;
    IItemRegister* GetItemRegister() const override { return FRegister; }
    /// Changed (5) is not reported for a definition with option bit 0 and no context.
    void NotifyRegister(std::int32_t reason) override;

    /// The central setter: false for the current ID; else the property records its undo
    /// step, the register is told before and after, and the property after.
    bool SetValue(std::uint32_t value) override;
    /// SetValue without the property.
    bool SetValueRaw(std::uint32_t value);
    /// The filter's default id.
    bool Reset() override;
    /// The ID in the form the converter gives for the filter.
    void ConvertValue(TBlockFilter* filter);

    // The block value.
    std::uint8_t* GetBinary(TBlockFilter* filter,
                            bool wide,
                            std::uint8_t& byte,
                            std::uint8_t* buffer,
                            std::size_t bufferSize) override;
    /// Reading: the converted number is stored without telling the property; a size of 0
    /// reads nothing and keeps the ID.
    void SetBinary(TBlockFilter* filter,
                   bool wide,
                   std::uint8_t byte,
                   bool reading,
                   const std::uint8_t* image) override;
    void AfterRead(TBlockFilter* filter) override { ConvertValue(filter); }
    /// The converter's size for the filter.
    std::int32_t GetSize(TBlockFilter* filter, bool wide) const override;

    /// The name is the schema's; nothing to set.
    void SetDataName(Platform::UStringView /*name*/) override {}
    Platform::UString GetDataName() const override;

    // The property.
    /// Attaches the property and tells it the current value, between the register's
    /// changing and changed notices.
    void SetPropertyCache(IQXMProperty* property) override;
    void NotifyPropertyChanging(TQXMPropertyData& data) override;
    void NotifyPropertyChanged(const TQXMPropertyData& data) override;
    IQXMProperty* GetPropertyCache() const { return FProperty; }

    /// Brackets a change of several steps; nothing here.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

    const TObjectIDSchema* GetSchema() const;
    /// The schema's converter; null without one, which stores 32 bits.
    const IItemIDConverter* GetConverter() const;
    /// The default id the filter of the definition gives this reference.
    std::uint32_t GetDefaultID() const;
    /// The number of a text of the reference's own form: "0x" and one to eight hexadecimal
    /// digits; none for any other text.
    static std::optional<std::uint32_t> IDNumberOfText(Platform::UStringView text);

protected:
    /// Starts at the schema's default id, in the register's value set of the schema.
    TItemIDRefBase(IBlockObject* owner,
                   IItemRegister* itemRegister,
                   IItemIDProvider* context,
                   const IQXMItemIDDef* definition,
                   const TQXMClassID* classID);
    /// From a class info: parameters 0 the register, 1 the definition, 2 the context; without
    /// one, a class info of the fallback class id.
    TItemIDRefBase(IBlockObject* owner, TQXMClassInfo** classInfo, const TQXMClassID* fallback);

    /// Stores the number with no notice.
    void StoreID(std::uint32_t value) { THexUint::SetValue(value); }
    /// The owner as a class object, for filters and texts; null without one.
    const IQXMClass* GetOwnerClass() const;

private:
    void TraceLife(const char16_t* event) const;

    IQXMProperty* FProperty = nullptr;
    const IQXMItemIDDef* FDef;
    IItemRegister* FRegister;
    IItemIDProvider* FContext;
};

}  // namespace Bo_ns
