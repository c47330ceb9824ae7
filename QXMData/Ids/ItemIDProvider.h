#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Values/HexNum.h>

#include <bitset>
#include <cstdint>
#include <functional>

namespace Bo_ns {

class IBlockObject;
class IBlockValue;
class IIDSpace;
class IItemIDRefBase;
class IItemRegister;
class IQXMPropertyManager;
struct TObjectIDSchema;

extern const TQXMClassID ClassID_TItemIDProvider;

/// The state of a provider: the numbers 0 to 256, of which two are used.
using TItemIDStateBits = std::bitset<257>;
constexpr std::size_t ipsChanging = 0;  // the provider itself changes its owner's id
constexpr std::size_t ipsActive = 1;    // references may find it

// How a provider holds its ID.
constexpr std::int32_t ipmOwnerID = 0;  // the owner's block id
constexpr std::int32_t ipmOwnNumber = 1;

/// Which references CollectReferences takes; an empty test takes all.
using TItemIDRefTest = std::function<bool(const IItemIDRefBase&)>;

/// An object that owns one item ID of a schema; references find it by that ID.
class IItemIDProvider
{
public:
    virtual ~IItemIDProvider() = default;
    /// The own number as a block value.
    virtual IBlockValue* GetValueObject() = 0;
    virtual const IBlockValue* GetValueObject() const = 0;
    /// The provider as a class object.
    virtual IQXMClass* GetClassObject() = 0;
    virtual const IQXMClass* GetClassObject() const = 0;
    /// The provider's current ID.
    virtual std::uint32_t GetIDValue() const = 0;
    /// Notify true: SetIDValue; false: only the own number changes.
    virtual void SetIDEx(std::uint32_t value, bool notify) = 0;
    /// The enclosing provider, the scope; null at the top.
    virtual IItemIDProvider* GetParent() const = 0;
    /// Adds the registered values of the references that resolve to the provider and that
    /// the test accepts; nothing while the provider is inactive.
    virtual void CollectReferences(TValueRegister& values, const TItemIDRefTest& test) = 0;
    /// Gives the ID up: the references let go of it, the provider becomes inactive, and the
    /// providers of a sequential schema are renumbered.
    virtual void Release() = 0;
    /// A new ID by the schema's kind; the provider becomes active.
    virtual void AllocateID() = 0;
    /// The schema's none id.
    virtual void SetNone() = 0;
    /// The ID becomes the value and the references follow; answers whether any was moved.
    virtual bool SetIDValue(std::uint32_t value) = 0;
    virtual const TObjectIDSchema* GetSchema() const = 0;
    /// Whether the reference means the provider and is in its scope.
    virtual bool IsProviderOf(const IItemIDRefBase* reference) const = 0;
    /// Whether the reference is in the provider's scope.
    virtual bool IDPathMatch(const IItemIDRefBase* reference) const = 0;
    /// Whether the other provider is in the same scope as this one.
    virtual bool IDPathMatch(const IItemIDProvider* other) const = 0;
    /// The object that owns the ID; null for a provider that stands alone.
    virtual IBlockObject* GetOwner() const = 0;
    /// The text a person knows the provider by, as seen from the context object (may be null).
    virtual Platform::UString GetGenericText(const IQXMClass* context) const = 0;
    /// The owner as a property manager; null when it is none.
    virtual IQXMPropertyManager* GetPropertyManager() const = 0;
    virtual const TItemIDStateBits& GetStateBits() const = 0;
    virtual void Activate() = 0;
    /// The ID becomes the value; no reference moves.
    virtual void ForceID(std::uint32_t value) = 0;
    /// Validates and fixes every reference to the provider.
    virtual void ValidateReferences() = 0;
    virtual void Deactivate() = 0;
};

/// The provider of one ID of a schema, usually the block id of its owner (mode 0), else a
/// number of its own (mode 1). Main thread only.
class TItemIDProvider : public IQXMClass, public IItemIDProvider, public THexUint
{
public:
    /// Mode 0, inactive; registered when a register is given.
    TItemIDProvider(IBlockObject* owner,
                    IItemIDProvider* parent,
                    IItemRegister* itemRegister,
                    const TObjectIDSchema* schema,
                    IIDSpace* idSpace);
    /// Mode 1 with the value as its own number, no owner, parent or ID space; registered when
    /// a register is given, and active.
    TItemIDProvider(std::uint32_t value,
                    IItemRegister* itemRegister,
                    const TObjectIDSchema* schema);
    /// The class broker's form: parameters 0 the register, 1 the ID space, 2 the schema, 3 the
    /// parent, each a pointer; mode 0, not registered, active.
    TItemIDProvider(IBlockObject* owner, TQXMClassInfo** classInfo);
    TItemIDProvider(const TItemIDProvider&) = delete;
    TItemIDProvider& operator=(const TItemIDProvider&) = delete;
    ~TItemIDProvider() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);
    /// The providers alive.
    static int LiveCount();

    // The class identity: a provider is never copied, its clone is itself.
    std::unique_ptr<IQXMClass> Clone() const override { return nullptr; }
    bool CanClone() const override { return false; }

    IBlockValue* GetValueObject() override { return this; }
    const IBlockValue* GetValueObject() const override { return this; }
    IQXMClass* GetClassObject() override { return this; }
    const IQXMClass* GetClassObject() const override { return this; }
    /// By mode: the owner's id, the own number, else the schema's default id.
    std::uint32_t GetID() const;
    std::uint32_t GetIDValue() const override { return GetID(); }
    /// A reference equals the provider whose id it holds, whatever the own number holds.
    bool IsEqual(const IBlockValue& other) const override;
    /// Moves the references from the current ID through the schema's default id to the new
    /// value; an inactive provider, or one at the default id, moves none.
    bool SetID(std::uint32_t value);
    void SetIDEx(std::uint32_t value, bool notify) override;
    IItemIDProvider* GetParent() const override { return FParent; }
    void CollectReferences(TValueRegister& values, const TItemIDRefTest& test) override;
    void Release() override;
    void AllocateID() override;
    void SetNone() override;
    bool SetIDValue(std::uint32_t value) override { return SetID(value); }
    const TObjectIDSchema* GetSchema() const override { return FSchema; }
    bool IsProviderOf(const IItemIDRefBase* reference) const override;
    bool IDPathMatch(const IItemIDRefBase* reference) const override;
    bool IDPathMatch(const IItemIDProvider* other) const override;
    IBlockObject* GetOwner() const override { return FOwner; }
    /// The default id's text, else the owner's edit-object label, else "<schema>.<id>
    /// (generic)".
    Platform::UString GetGenericText(const IQXMClass* context) const override;
    IQXMPropertyManager* GetPropertyManager() const override;
    const TItemIDStateBits& GetStateBits() const override { return FState; }
    void Activate() override;
    void ForceID(std::uint32_t value) override;
    void ValidateReferences() override;
    void Deactivate() override;
    std::int32_t GetMode() const { return FMode; }

    // The own number's block-value face: its setter is SetID (so text, reset and property
    // writes move the references and answer whether any moved), its getter GetID. A binary
    // image read from a file is the stored own number and moves nothing.
    bool SetValue(std::uint32_t value) override { return SetID(value); }
    std::uint32_t GetValue() const override { return GetID(); }
    Platform::UString GetAsText(bool applicationMode) override;

private:
    void Constructed();
    /// Writes the ID where the mode keeps it.
    void StoreID(std::uint32_t value);
    void InvalidateOwnerID();
    /// The new ID of the schema's kind; the current one when the kind allocates none or the
    /// provider cannot.
    std::uint32_t NextID();
    std::uint32_t RandomID();
    void Renumber();

    TItemIDStateBits FState;
    const TObjectIDSchema* FSchema;
    IBlockObject* FOwner;
    IIDSpace* FIDSpace;
    IItemRegister* FRegister;
    IItemIDProvider* FParent;
    std::int32_t FMode;
};

}  // namespace Bo_ns
