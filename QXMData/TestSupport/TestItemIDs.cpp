#include "TestItemIDs.h"

#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>

namespace Testing {

using namespace Bo_ns;

const TQXMClassID ClassID_TTestProvider{
    0x5E1D0001, 0x7A21, 0x4C3B, {0x91, 0x0E, 0x33, 0x5A, 0x6B, 0x01, 0x44, 0x10}};
const TQXMClassID ClassID_TTestReference{
    0x5E1D0002, 0x7A21, 0x4C3B, {0x91, 0x0E, 0x33, 0x5A, 0x6B, 0x01, 0x44, 0x11}};

TTestProvider::TTestProvider(IItemRegister& itemRegister,
                             const TObjectIDSchema& schema,
                             std::uint32_t id,
                             Platform::UString text,
                             int scope)
    : IQXMClass(&ClassID_TTestProvider)
    , FRegister(itemRegister)
    , FSchema(schema)
    , FID(id)
    , FText(std::move(text))
    , FScope(scope)
{
    FRegister.RegisterProvider(FSchema.Number, this);
    FRegister.UpdateCache(this, uckProviderAdded);
}

TTestProvider::~TTestProvider()
{
    FRegister.UpdateCache(this, uckProviderRemoved);
    FRegister.UnregisterProvider(FSchema.Number, this);
}

bool TTestProvider::IDPathMatch(const IItemIDRefBase* reference) const
{
    const auto* test = dynamic_cast<const TTestReference*>(reference);
    return FScope == 0 || (test && test->GetScope() == FScope);
}

void TTestProvider::CollectReferences(TValueRegister& values, const TItemIDRefTest& /*test*/)
{
    if (FState.test(ipsActive))
        FRegister.CollectReferences(this, &values);
}

void TTestProvider::SetNone()
{
    FID = FSchema.NoneID;
}

bool TTestProvider::SetIDValue(std::uint32_t value)
{
    const bool changed = value != FID;
    FID = value;
    return changed;
}

bool TTestProvider::IsProviderOf(const IItemIDRefBase* reference) const
{
    return reference && reference->GetID() == FID && IDPathMatch(reference);
}

bool TTestProvider::IDPathMatch(const IItemIDProvider* other) const
{
    const auto* test = dynamic_cast<const TTestProvider*>(other);
    return test && (FScope == 0 || test->FScope == FScope);
}

Platform::UString TTestProvider::GetGenericText(const IQXMClass* /*context*/) const
{
    return FText;
}

TTestReference::TTestReference(IItemRegister& itemRegister,
                               const IQXMItemIDDef& definition,
                               std::uint32_t id,
                               int scope)
    : IQXMClass(&ClassID_TTestReference)
    , THexNumRegistered<unsigned int>(
          id, nullptr, itemRegister.GetRegisteredValues(definition.GetSchema()))
    , FRegister(itemRegister)
    , FDef(definition)
    , FScope(scope)
{
    FRegister.UpdateCache(this, uckReferenceAdded);
}

TTestReference::~TTestReference()
{
    FRegister.UpdateCache(this, uckReferenceRemoved);
}

bool TTestReference::SetID(std::uint32_t id, bool /*notify*/)
{
    FRegister.UpdateCache(this, uckReferenceChanging);
    const bool changed = SetValue(id);
    FRegister.UpdateCache(this, uckReferenceChanged);
    return changed;
}

bool TTestReference::IsAssigned() const
{
    return GetID() != FDef.GetSchema()->DefaultID;
}

void TTestReference::NotifyRegister(std::int32_t reason)
{
    FRegister.UpdateCache(this, reason);
}

TTestItemID::TTestItemID(IItemRegister& itemRegister,
                         const TQXMItemIDDef& definition,
                         std::uint32_t id,
                         int scope)
    : TTestReference(itemRegister, definition, id, scope)
{
    // A single reference reports itself changed once it is whole, so that it is linked at
    // once where the cache is kept up to date.
    FRegister.UpdateCache(this, uckReferenceChanged);
}

void TTestItemID::ClearValue()
{
    SetValue(GetDef()->GetSchema()->DefaultID);
}

IItemIDProvider* TTestItemID::GetProvider(const std::uint32_t* /*bit*/)
{
    if (IItemIDProvider* cached = FRegister.GetCachedProvider(this))
        return cached;
    return FRegister.FindProvider(GetDef()->GetSchema(), this, GetID());
}

TTestItemIDBits::TTestItemIDBits(IItemRegister& itemRegister,
                                 const TQXMItemIDBitsDef& definition,
                                 std::uint32_t bits,
                                 int scope)
    : TTestReference(itemRegister, definition, bits, scope)
    , FFirstID(definition.GetFirstID())
{}

bool TTestItemIDBits::HasID(const std::uint32_t* id) const
{
    return id && (GetID() >> (*id % 32) & 1) != 0;
}

bool TTestItemIDBits::CollectIfReferences(const IItemIDProvider* provider, TValueRegister& values)
{
    bool found = false;
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if (HasID(&bit) && GetProvider(&bit) == provider) {
            values.insert(this);
            found = true;
        }
    }
    return found;
}

void TTestItemIDBits::AddID(const std::uint32_t* id)
{
    if (id)
        SetID(GetID() | 1u << (*id % 32));
}

void TTestItemIDBits::ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID)
{
    if (!oldID || !newID)
        return;
    const std::uint32_t oldBit = 1u << (*oldID % 32);
    const std::uint32_t newBit = 1u << (*newID % 32);
    SetID((GetID() & ~(oldBit | newBit)) | ((GetID() & oldBit) ? newBit : 0));
}

bool TTestItemIDBits::RemoveID(const std::uint32_t* id)
{
    return id && SetID(GetID() & ~(1u << (*id % 32)), true);
}

IItemIDProvider* TTestItemIDBits::GetProvider(const std::uint32_t* bit)
{
    if (!bit)
        return nullptr;
    return FRegister.FindProvider(GetDef()->GetSchema(), this, FFirstID + *bit);
}

}  // namespace Testing
