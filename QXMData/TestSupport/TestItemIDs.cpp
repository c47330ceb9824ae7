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

Platform::UString TTestProvider::GetGenericText(const IQXMClass* /*context*/) const
{
    return FText;
}

TTestReference::TTestReference(IItemRegister& itemRegister,
                               const IQXMItemIDDef& definition,
                               std::uint32_t id,
                               int scope)
    : IQXMClass(&ClassID_TTestReference)
    , FRegister(itemRegister)
    , FDef(definition)
    , FValue(id, nullptr, itemRegister.GetRegisteredValues(definition.GetSchema()))
    , FScope(scope)
{
    FRegister.UpdateCache(this, uckReferenceAdded);
}

TTestReference::~TTestReference()
{
    FRegister.UpdateCache(this, uckReferenceRemoved);
}

void TTestReference::SetID(std::uint32_t id)
{
    FRegister.UpdateCache(this, uckReferenceChanging);
    FValue.SetValue(id);
    FRegister.UpdateCache(this, uckReferenceChanged);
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

IItemIDProvider* TTestItemIDBits::GetProvider(const std::uint32_t* bit)
{
    if (!bit)
        return nullptr;
    return FRegister.FindProvider(GetDef()->GetSchema(), this, FFirstID + *bit);
}

}  // namespace Testing
