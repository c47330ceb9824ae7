/*
 * Describes a switch insert through three properties and one stereo range of signals. The
 * constructor registers the properties but creates no signals; these come from SetDefaults by way
 * of CreateAudioIDs, or from the "&APIDs" block when a stored insert is read. Reset clears them
 * again. Assign copies the properties and leaves the signals alone, so two inserts do not end up
 * sharing addresses through a copy.
 */
#include "SwitchInsert.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The insert's signals: a stereo pair of the kind "SI", an input.
constexpr std::uint32_t KindSwitchInsert = 18;
constexpr std::uint32_t FormatStereo = 1;
constexpr std::uint32_t SignalCount = 2;

// Null when the object's label is missing or of another string class; Assign tests for this before
// it copies.
TBVarString2* LabelOf(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

}  // namespace

// The signal part starts with an empty list of descriptions, so an insert about to be read from a
// file does not first take a range of its own.
TSwitchInsert::TSwitchInsert(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, 0, u"TSwitchInsert")
    , TSignalProvidingObject(this, {})
{
    SetClassID(&ClassID_TSwitchInsert, TQXMVarParam());
    SetElemName(u"SWINSERT");
    AddFixedProperties();
}

TSwitchInsert::~TSwitchInsert() = default;

std::unique_ptr<IQXMClass> TSwitchInsert::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSwitchInsert>(parent, 0);
}

void TSwitchInsert::AddFixedProperties()
{
    // The insert has several base classes; the value types are looked up with its TQVObject part
    // as their context.
    auto* context = static_cast<TQVObject*>(this);
    const ttyp sourceType(u"QV5_AUDIOID", context, static_cast<IQXMPropertyManager*>(nullptr));
    const ttyp selectorType(u"QV5_SELECTORS_ALL", context,
                            static_cast<IQXMPropertyManager*>(nullptr));
    TBVarString2* label = LabelOf(*this);
    TQXMPropertyInfoTypesEx labelInfo(u"Label", GetObjectLabelTypeOrPlain(),
                                      tstor(static_cast<IQXMClass*>(label)), taccReadWrite(),
                                      tpresDefault());
    (void)TQXMPropertyManager::AddProperty(labelInfo, FixedGroupName);
    // The pointers refer to the two local types above, which outlive the loop. Both properties
    // share the same storage, access and presentation, and differ in name and value type.
    for (const auto& [name, type] :
         {std::pair<const char16_t*, const ttyp*>{SourceName, &sourceType},
          {SelectorIDName, &selectorType}}) {
        // Without the project's value types (a class used alone) the property is left out.
        if (type->GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(name, *type, tstorProperty(), taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TSwitchInsert::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end the scope object here, so the "Values" element is closed before
        // "&APIDs" is streamed beside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
}

bool TSwitchInsert::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSwitchInsert*>(dynamic_cast<const TSwitchInsert*>(&source));
    if (!other)
        return false;
    TBVarString2* label = LabelOf(*this);
    const TBVarString2* otherLabel = LabelOf(*other);
    if (label && otherLabel) {
        *label = *otherLabel;
        // The label was overwritten as a whole, so its owner is set to this insert again.
        label->SetOwner(this);
    }
    for (const char16_t* name : {SourceName, SelectorIDName}) {
        // A fresh value for each name, so nothing is carried over from Source to SelectorID. A
        // property the source cannot supply leaves this insert's value as it was.
        TQXMPropertyData value;
        if (other->GetPropertyValue(name, value))
            (void)SetPropertyValue(name, value);
    }
    return true;
}

void TSwitchInsert::CreateAudioIDs()
{
    // One description of two signals makes a single range, answered as range 0 with the indexes 0
    // and 1. The last argument marks it as an input.
    const TAudioIDCreationInfo info(KindSwitchInsert, FormatStereo, SignalCount, false);
    GetProviderList().Update(std::span(&info, 1), nullptr);
}

void TSwitchInsert::ReleaseAudioIDs()
{
    // Empties the list but keeps the vector itself, so CreateAudioIDs can fill it again later.
    GetProviderList().Clear();
}

}  // namespace Qvd_ns
