/*
 * Builds a device-numbered selector whose settings are named properties, and handles its storage,
 * copying and signals. The constructor creates the ID provider and then the property table, which
 * the block I/O, Assign and the typed getters reach by name. A property can be absent, in which
 * case the typed getters give null. Two of the properties are single bits of FFlags. InitIDs takes
 * the number before it sets up the signal providers, and ReleaseIDs undoes the two steps in
 * reverse.
 */
#include "Selector.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Keys for the project's GetRegisteredValues. They pick the value list given to the lock logic
// type (1) and to both audio source types (2), so they must match what the project registers.
constexpr std::int32_t SelectorLogicValues = 1;
constexpr std::int32_t SelectorAudioValues = 2;

// The selector's own signals: a stereo pair of the inputs.
const TAudioIDCreationInfo& SelectorAudioCreation()
{
    // Built on first use and kept until the program ends, so InitIDs can pass a one-element span
    // over it without making a copy.
    static const TAudioIDCreationInfo info(16, 1, 2, false);
    return info;
}

IItemIDProvider* SelectorDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

IIDSpace* SelectorSpace(IBlockObject* parent)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(parent);
    return vector ? vector->GetIDSpace() : nullptr;
}

// The pointer outlives the local value, so this relies on the property itself holding the object.
// Null means that the property is absent or holds no item reference.
IItemIDRefBase* SelectorReference(TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!object.GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<IItemIDRefBase*>(value.AsObject());
}

}  // namespace

TSelector::TSelector(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TSelector")
    , TSignalProvidingObject(this, {})
{
    SetClassID(&ClassID_TSelector, TQXMVarParam());
    SetElemName(u"SELECTOR");
    IQVProject* project = GetProject();
    // Device, project and ID space can each be null here. The provider is created all the same,
    // which is why InitIDs and ReleaseIDs use it without a test.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, SelectorDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), SelectorSpace(parent));
    AddFixedProperties();
}

TSelector::~TSelector()
{
    // The provider was built on this object, so it goes while the base parts are still whole.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TSelector::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSelector>(parent);
}

// Describes the properties in one table and adds them in row order. It runs once, from the
// constructor, and without a project both value lists are null.
void TSelector::AddFixedProperties()
{
    IQVProject* project = GetProject();
    const void* audioValues = project ? project->GetRegisteredValues(SelectorAudioValues) : nullptr;
    const void* logicValues = project ? project->GetRegisteredValues(SelectorLogicValues) : nullptr;
    auto* context = static_cast<TQVObject*>(this);
    IQXMPropertyManager* none = nullptr;
    // Both source types share one value list and differ in the role text and the flags, 255 for
    // the left and 1 for the right.
    const auto audioType = [&](const char16_t* role, unsigned int flags) {
        return ttyp(u"QV5_AUDIOID", context,
                    TQXMVarParam(TQXMPropertyData(audioValues), TQXMPropertyData(role),
                                 TQXMPropertyData(flags)));
    };
    const ttyp leftType = audioType(u"Left Source", 255u);
    const ttyp rightType = audioType(u"Right Source", 1u);
    const ttyp listType(u"QV5_SOURCELIST", context, none);
    const ttyp mixerType(u"QV5_MIXER", context, none);
    const ttyp lockType(u"QV5_LOGICID", context,
                        TQXMVarParam(TQXMPropertyData(logicValues), TQXMPropertyData(u"Lock Logic"),
                                     TQXMPropertyData(2u)));
    const ttyp labelType(u"QV_GLABEL_ID", context, none);
    const ttyp byteType(Platform::VT_UI1, static_cast<unsigned char>(0),
                        static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    const tpres& plain = tpresDefault();
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    const tpres& logicText = QVPresentationOrDefault(TQVPresentation::PresLogicID);
    const tacc& rw = taccReadWrite();
    // Type and Presentation are references to descriptors such as the locals above, so the table
    // is of use only inside this method. Storage is held by value because each row makes its own.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // The flag rows give a bit offset and a width in FFlags, which must agree with StoreBit and
    // AcceptExternalBit. Store is offset 0, mask 0x01, and AcceptExternal is offset 1, mask 0x02,
    // so with both set FFlags is 3.
    const TRow rows[] = {
        {u"LeftSource", leftType, tstorProperty(), audioText},
        {u"RightSource", rightType, tstorProperty(), audioText},
        {u"SelectorList", listType, tstorProperty(), plain},
        {u"Label", GetObjectLabelTypeOrPlain(), tstor(dynamic_cast<IQXMClass*>(GetLabelValue())),
         plain},
        {u"MixerID", mixerType, tstorProperty(), plain},
        {u"LockLogic", lockType, tstorProperty(), logicText},
        {u"Store", byteType, tstor(&FFlags, 0, 1), plain},
        {u"AcceptExternal", byteType, tstor(&FFlags, 1, 1), plain},
        {u"GLabelID", labelType, tstorProperty(), plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, rw, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TSelector::DoIOObject(TBlockFilter*& filter)
{
    {
        // The scope ends with the inner braces, which keeps "&APIDs" outside the values element.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
}

// A selector without a device falls back to its own text even when the qualified name is asked
// for. With device label "Desk" and own text "Sel 3" the qualified result is "Desk.Sel 3".
Platform::UString TSelector::GetDisplayName(bool qualified) const
{
    const Platform::UString own = GetInfoText();
    IBaseDevice* device = qualified ? GetDevice() : nullptr;
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    if (!deviceObject)
        return own;
    return deviceObject->AsEditObject()->GetLabel() + u"." + own;
}

// Copies one setting at a time and skips a label, source or lock logic that either side lacks. The
// results of the single steps are dropped, so true means that the source was a TSelector, not that
// each value was accepted.
bool TSelector::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSelector*>(dynamic_cast<const TSelector*>(&source));
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    if (const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
        label && otherLabel) {
        *label = *otherLabel;
        // The owner is set again after the assignment, so the label belongs to this selector
        // whatever the assignment carried over.
        label->SetOwner(this);
    }
    for (const char16_t* name : {u"LeftSource", u"RightSource"}) {
        TAudioID* own = GetAudioIDProperty(name);
        const TAudioID* theirs = other->GetAudioIDProperty(name);
        // The value is copied into the existing ID object; each selector keeps its own object.
        if (own && theirs)
            (void)own->SetValue(theirs->GetValue());
    }
    TLogicID* lock = GetLogicIDProperty(u"LockLogic");
    if (const TLogicID* theirs = other->GetLogicIDProperty(u"LockLogic"); lock && theirs)
        (void)lock->SetValue(theirs->GetValue());
    for (const char16_t* name : {u"SelectorList", u"MixerID", u"GLabelID"}) {
        // Only this side's reference is tested; the other side is asked for its ID by name.
        if (IItemIDRefBase* reference = SelectorReference(*this, name))
            (void)reference->SetID(other->GetItemIDValue(name), true);
    }
    // Each write goes through the property and touches one bit: copying a cleared Store onto
    // FFlags 3 leaves 2.
    for (const char16_t* name : {u"Store", u"AcceptExternal"}) {
        // A flag the other cannot answer counts as set.
        (void)SetPropValue(name, other->GetPropValue<bool>(name, true));
    }
    return true;
}

void TSelector::InitIDs()
{
    FItemIDProvider->AllocateID();
    // The span covers exactly one creation record, so the selector asks for one provider. The
    // device is passed as it is and can be null.
    GetProviderList().Update(std::span(&SelectorAudioCreation(), 1), GetDevice());
}

void TSelector::ReleaseIDs()
{
    // The signals are cleared first and the number is given back last, the reverse of InitIDs.
    GetProviderList().Clear();
    FItemIDProvider->Release();
}

// Gives null for an unknown name and for a property that holds another kind of object. Assign
// writes through the result, so it has to be the object the property holds, not a copy.
TAudioID* TSelector::GetAudioIDProperty(Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TAudioID*>(value.AsObject());
}

TLogicID* TSelector::GetLogicIDProperty(Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<TLogicID*>(value.AsObject());
}

}  // namespace Qvd_ns
