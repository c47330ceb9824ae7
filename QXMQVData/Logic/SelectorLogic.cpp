/*
 * Offers a logic signal through an id provider and records beside it a left and a right audio id
 * and a selector reference. The provider is made first, since registering the properties and
 * streaming both hand it on. Left, Right and SelectorID depend on value types that may be absent,
 * so the code that changes them looks them up by name and copes with null. Assign copies settings
 * but not the provider, so each object keeps its own.
 */
#include "SelectorLogic.h"

#include "LogicAddressObject.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t ProviderName[] = u"LogicProviderID";
// The project's register of audio ids.
constexpr std::int32_t SelectorLogicAudioValues = 2;

// Gives the reference object inside the property, so callers change the property's value through
// it. Null means that the property is not registered or holds something else.
IItemIDRefBase* SelectorLogicReference(TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

TAudioID* SelectorLogicAudioID(TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TAudioID*>(value.AsObject());
}

}  // namespace

TSelectorLogic::TSelectorLogic(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , FProvider(std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr))
{
    SetClassID(&ClassID_TSelectorLogic, TQXMVarParam());
    SetElemName(u"SL");
    AddFixedProperties();
}

TSelectorLogic::~TSelectorLogic()
{
    // Released while all other members and the bases still exist, as the provider was created with
    // a pointer to this object.
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TSelectorLogic::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSelectorLogic>(parent);
}

void TSelectorLogic::AddFixedProperties()
{
    AddProviderProperty(*this, ProviderName, *FProvider);
    IQVProject* project = GetProject();
    const void* audioValues =
        project ? project->GetRegisteredValues(SelectorLogicAudioValues) : nullptr;
    auto* context = static_cast<TQVObject*>(this);
    IQXMPropertyManager* none = nullptr;
    // Both sides share the project's audio ids and differ in role text and channel number: 0 for
    // left, 1 for right.
    const auto audioType = [&](const char16_t* role, unsigned int subChannel) {
        return ttyp(u"QV5_AUDIOID", context,
                    TQXMVarParam(TQXMPropertyData(audioValues), TQXMPropertyData(role),
                                 TQXMPropertyData(subChannel)));
    };
    // The rows below keep references to these types, so they have to be named locals that live
    // through the loop.
    const ttyp leftType = audioType(u"Left Source", 0u);
    const ttyp rightType = audioType(u"Right Source", 1u);
    const ttyp selectorType(u"QV5_SELECTORS_ALL", context, none);
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {u"Left", leftType, QVPresentationOrDefault(TQVPresentation::PresAudioID)},
        {u"Right", rightType, QVPresentationOrDefault(TQVPresentation::PresAudioID)},
        {u"SelectorID", selectorType, tpresItemIDValueText()},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstorProperty(), taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    AddLabelProperty(*this);
}

void TSelectorLogic::DoIOObject(TBlockFilter*& filter)
{
    // Must be open before the streaming call, which then works inside the Values block; the
    // destructor closes it on return.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    StreamLogicProperties(*this, *filter,
                          {ProviderName, u"Left", u"Right", u"SelectorID", u"Label"}, ProviderName,
                          *FProvider);
}

bool TSelectorLogic::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Label, Left, Right, SelectorID, Label");
    return true;
}

bool TSelectorLogic::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSelectorLogic*>(dynamic_cast<const TSelectorLogic*>(&source));
    if (!other)
        return false;
    // Audio ids name signals of their own device only.
    if (GetDevice() == other->GetDevice()) {
        // Two objects without a device compare equal and do copy. Between different devices the
        // present Left and Right stay.
        for (const char16_t* name : {u"Left", u"Right"}) {
            TAudioID* own = SelectorLogicAudioID(*this, name);
            const TAudioID* theirs = SelectorLogicAudioID(*other, name);
            if (own && theirs)
                (void)own->SetValue(theirs->GetValue());
        }
    }
    CopyLabel(*this, *other);
    // Unlike the audio ids, the selector is taken over between different devices too.
    if (IItemIDRefBase* reference = SelectorLogicReference(*this, u"SelectorID"))
        (void)reference->SetID(other->GetItemIDValue(u"SelectorID"), true);
    RefreshValues();
    return true;
}

void TSelectorLogic::Reset()
{
    // Withdraws the provider alone; Left, Right, SelectorID and the label are not touched here.
    FProvider->RemoveFromLogicIDs();
}

void TSelectorLogic::SetDefaults()
{
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* selectors = audio ? audio->GetSelectors() : nullptr;
    const TBOBaseVector* vector = selectors ? selectors->AsVector() : nullptr;
    // A device without audio or without selectors gives no default, and SelectorID stays as it is.
    if (!vector || vector->Size() == 0)
        return;
    IQVProject* project = GetProject();
    IItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    IItemIDRefBase* reference = SelectorLogicReference(*this, u"SelectorID");
    if (!itemRegister || !reference)
        return;
    // The first selector in the list is the default. Its object id is a number within the selector
    // scheme, not yet the value the reference is given, so the provider is looked up by that
    // number and its id value is stored.
    const std::uint32_t number = vector->GetByIndex(0)->GetID();
    IItemIDProvider* provider =
        itemRegister->FindProvider(GetIDScheme(TSelSourceList::SchemeNumber), reference, number);
    if (provider)
        (void)reference->SetID(provider->GetIDValue(), true);
}

}  // namespace Qvd_ns
