/*
 * Builds project objects that carry a label and an id drawn through an item register. Construction
 * runs in a fixed order: the private constructor binds the id provider and declares the Label
 * property, then the public ones fill the label and allocate the id last. Later, Refresh and
 * CanUpgradeDataVersion rebuild the properties that come from the XML class definition, both
 * steered by the rebuild flag in the object's data.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Properties/XMLDefdData.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVXMLObject.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The type is a function-local static, built on the first call and shared by later ones, so the
// returned reference stays valid for property infos.
const ttyp& LabelType()
{
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""), TQXMPropertyData(static_cast<unsigned int>(
                                                TQVIDProvider::FixedLabelMaxLength))));
    return type;
}

// Null when the owner is null or is not a TBOBaseVector, since the cast then yields null.
IIDSpace* IDSpaceOf(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

// This form declares no Label property and does not call AllocateID.
TQVIDProvider::TQVIDProvider(IBlockObject* owner)
    : TQVObject(owner, 0, false, 0)
    , FProvider(0, nullptr, GetNoneIDScheme())
{}

// The entry text serves twice: unchanged as the class name, and through DatabaseText as the label.
TQVIDProvider::TQVIDProvider(IBlockObject* owner,
                             Platform::UStringView entryText,
                             std::uint32_t id,
                             IItemRegister* itemRegister,
                             Platform::UStringView /*listName*/,
                             const TObjectIDSchema* schema,
                             IQVObject* related)
    : TQVIDProvider(owner, id, itemRegister, schema, related)
{
    (void)SetClassName(entryText);
    (void)SetPropValue(u"Label", DatabaseText(entryText));
    FProvider.AllocateID();
}

TQVIDProvider::TQVIDProvider(IBlockObject* owner,
                             Platform::UStringView label,
                             std::uint32_t id,
                             IItemRegister* itemRegister,
                             const TObjectIDSchema* schema,
                             IQVObject* related)
    : TQVIDProvider(owner, id, itemRegister, schema, related)
{
    (void)SetPropValue(u"Label", Platform::UString(label));
    FProvider.AllocateID();
}

// Allocates no id itself; the delegating constructors do that once the label is set.
TQVIDProvider::TQVIDProvider(IBlockObject* owner,
                             std::uint32_t id,
                             IItemRegister* itemRegister,
                             const TObjectIDSchema* schema,
                             IQVObject* related)
    : TQVObject(owner, id, false, 0)
    , FProvider(this, nullptr, itemRegister, schema, IDSpaceOf(owner))
    , FRelated(related)
    , FRegister(itemRegister)
{
    SetClassID(&ClassID_TQVIDProvider, TQXMVarParam());
    // Must come before the delegating constructors' bodies, which set Label by name.
    DeclareLabel();
}

TQVIDProvider::~TQVIDProvider() = default;

void TQVIDProvider::DeclareLabel()
{
    TQXMPropertyInfoTypesEx info(u"Label", LabelType(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

IBaseDevice* TQVIDProvider::GetDevice() const
{
    return FRelated ? FRelated->GetDevice() : nullptr;
}

// Falls back to the base class's label when no Label value of type TBVarString2 is found.
TBBaseStringIntf* TQVIDProvider::GetLabelValue() const
{
    auto* self = const_cast<TQVIDProvider*>(this);
    if (auto* label = self->GetPropValue<TBVarString2>(u"Label"))
        return label;
    return TQVObject::GetLabelValue();
}

// Accepts any pair of versions; the arguments are not looked at.
bool TQVIDProvider::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    if (GetData().GetNeedsRebuild()) {
        GetData().SetNeedsRebuild(false);
        InitXMLProperties(BuildKeyedGroups());
    }
    return true;
}

// Looks the class definition up again and compares pointers: the same definition with the rebuild
// flag clear leaves the properties as they are. An object without a class name has nothing to look
// up.
void TQVIDProvider::Refresh()
{
    if (GetClassName(false).empty())
        return;
    // Kept before the lookup, which may replace it.
    const TXMLClassDef* before = GetClassDef();
    (void)LookupClassDef(true);
    if (GetClassDef() != before || GetData().GetNeedsRebuild()) {
        GetData().SetNeedsRebuild(false);
        InitXMLProperties(BuildKeyedGroups());
    }
}

IQXMXMLDefinitionProvider* TQVIDProvider::GetXMLDefinitionProvider()
{
    return ActiveXMLDefinitions();
}

// Null when there is no register or it is not a TItemRegister.
TItemRegister* TQVIDProvider::GetItemRegister()
{
    return dynamic_cast<TItemRegister*>(FRegister);
}

}  // namespace Qvd_ns
