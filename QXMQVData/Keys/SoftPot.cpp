/*
 * Puts a pot without hardware in front of the encoder found at its provider's address. SetDefaults
 * and AfterUpgradeData bind to that encoder, and FindProperty then answers the view names from the
 * encoder's property manager instead of from its own. The binding is a pair of raw pointers that
 * owns nothing, so property lookups go through GetBoundEncoder, which drops the pair once the
 * block object is gone. Label reads and writes bypass the binding and go through the provider.
 */
#include "SoftPot.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t SoftPotOptions = 2;
constexpr std::array<Platform::UStringView, 4> SoftPotViewNames = {u"Label", u"Min", u"Max",
                                                                   u"Default"};

// Both sides are converted to upper case, so "label", "Label" and "LABEL" all name the same view
// property.
bool IsSoftPotViewName(Platform::UStringView name)
{
    const Platform::UString upper = Platform::UpperCase(name);
    for (Platform::UStringView view : SoftPotViewNames) {
        if (Platform::UpperCase(view) == upper)
            return true;
    }
    return false;
}

}  // namespace

TSoftPot::TSoftPot(IBlockObject* parent)
    : TQVXMLObject(parent, 0, true, SoftPotOptions, SoftPotClass)
{
    SetClassID(&ClassID_TSoftPot, TQXMVarParam());
    // The provider must exist before its property is built below, since the storage descriptor
    // takes the raw pointer.
    FProvider = std::make_unique<TPotProviderID>(static_cast<IQVObject*>(this), SoftPotKind, 1,
                                                 true, nullptr);
    SetElemName(u"SOFTPOT");
    const ttyp_u providerType(&ClassID_TPotProviderID, TQXMVarParam());
    const tacc readOnly(takDirect, takNone);
    TQXMPropertyInfoTypesEx provider(PotProviderIDName, providerType,
                                     tstor(static_cast<IQXMClass*>(FProvider.get())), readOnly,
                                     tpresDefault());
    (void)TQXMPropertyManager::AddProperty(provider, FixedGroupName);
    const ttyp mixerType(u"QV5_MIXER", static_cast<TQVObject*>(this),
                         static_cast<IQXMPropertyManager*>(nullptr));
    // Without the project's value types (a class used alone) the property is left out.
    if (mixerType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx mixer(u"MixerID", mixerType, tstorProperty(), taccReadWrite(),
                                      tpresDefault());
        (void)TQXMPropertyManager::AddProperty(mixer, FixedGroupName);
    }
    TQXMPropertyInfoTypesEx store(u"Store", ttypUInt8(), tstorProperty(), taccReadWrite(),
                                  tpresDefault());
    (void)TQXMPropertyManager::AddProperty(store, FixedGroupName);
}

TSoftPot::~TSoftPot()
{
    FBound = nullptr;
    FBoundObject = nullptr;
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TSoftPot::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSoftPot>(parent);
}

IPotProviderID* TSoftPot::GetPotProvider()
{
    return FProvider.get();
}

IPotProviderID* TSoftPot::GetPotProvider(std::uint32_t index, std::int32_t /*selector*/)
{
    return index == 0 ? FProvider.get() : nullptr;
}

// Asks the provider on every call and keeps no result here, so the label methods work even while
// nothing is bound.
IEncoder* TSoftPot::ProvidedEncoder() const
{
    return FProvider ? FProvider->FindEncoder() : nullptr;
}

Platform::UString TSoftPot::GetLabelOrDefault() const
{
    const IEncoder* encoder = ProvidedEncoder();
    return encoder ? encoder->GetEncoderLabel(false) : Platform::UString();
}

bool TSoftPot::SetLabel(Platform::UStringView label)
{
    IEncoder* encoder = ProvidedEncoder();
    return encoder && encoder->SetLabel(label);
}

void TSoftPot::SetDefaults()
{
    TQVXMLObject::SetDefaults();
    if (!FProvider)
        return;
    (void)SetID(FProvider->GetEncoderAddr(), 0);
    // This is the one place that may create the pot; ProvidedEncoder only looks for it and leaves
    // a missing one missing.
    if (IEncoder* encoder = FProvider->GetOrCreateEncoder(u"Soft Pot.", false))
        BindEncoderProperties(encoder);
}

void TSoftPot::Reset()
{
    // Unbinding comes first, so that the view names no longer forward to the pot when the range
    // leaves the register.
    UnbindEncoderProperties();
    if (FProvider)
        (void)FProvider->RemoveFromPotIDs();
}

void TSoftPot::AfterUpgradeData(TBlockFilter& filter)
{
    TQVXMLObject::AfterUpgradeData(filter);
    // Binds only after the base has finished its own step. Without a pot at the address, the
    // binding stays as it was.
    if (IEncoder* encoder = ProvidedEncoder())
        BindEncoderProperties(encoder);
}

void TSoftPot::BindEncoderProperties(IEncoder* encoder)
{
    UnbindEncoderProperties();
    IQVObject* object = encoder ? encoder->AsQVO() : nullptr;
    // Bound to itself, the soft pot would have FindProperty ask the same object for the same view
    // name without end.
    if (!object || object == static_cast<IQVObject*>(this))
        return;
    FBound = encoder;
    // Kept beside FBound so that the life check can test this pointer without calling into an
    // encoder that may already be deleted.
    FBoundObject = object->AsBO();
}

void TSoftPot::UnbindEncoderProperties()
{
    FBound = nullptr;
    FBoundObject = nullptr;
}

IEncoder* TSoftPot::GetBoundEncoder()
{
    if (FBound && !IBlockObject::IsBlockObject(FBoundObject, "TSoftPot"))
        UnbindEncoderProperties();
    return FBound;
}

IQXMProperty* TSoftPot::FindProperty(Platform::UStringView name, bool searchParents)
{
    if (IsSoftPotViewName(name)) {
        IEncoder* encoder = GetBoundEncoder();
        auto* manager = encoder ? dynamic_cast<IQXMPropertyManager*>(encoder->AsQVO()) : nullptr;
        // A missing view property is not looked for among the parents: the soft pot's label
        // is no one else's.
        return manager ? manager->FindProperty(name, false) : nullptr;
    }
    return TQVXMLObject::FindProperty(name, searchParents);
}

void TSoftPot::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        for (Platform::UStringView name :
             {Platform::UStringView(PotProviderIDName), Platform::UStringView(u"MixerID"),
              Platform::UStringView(u"Store")}) {
            // Uses the base lookup directly because these names are the object's own. A property
            // the constructor left out, as MixerID can be, is skipped.
            if (IQXMProperty* property = TQVXMLObject::FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        }
    }
    // A read can bring in another address, so the id is taken from the provider again once the
    // values block is closed.
    if (filter->GetIOState() == 1 && FProvider)
        (void)SetID(FProvider->GetEncoderAddr(), 0);
}

}  // namespace Qvd_ns
