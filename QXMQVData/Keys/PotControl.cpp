/*
 * Holds the settings of one pot control: a label, a start condition, the pot, and the blend time,
 * blend mode and target level. The constructor creates them as fixed properties, but leaves out
 * those whose value type is not available, so the later code looks each one up before using it.
 * Storing writes the values as one block and may add a second block with details worked out from
 * the pot; loading skips that second block. Assign copies the same six settings from another
 * object of this class.
 */
#include "PotControl.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Keys/ExtPotInfo.h>
#include <QXMQVData/Logic/LogicAddressObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t LogicValues = 1;
constexpr std::int32_t PotValues = 3;
constexpr unsigned int LogicOptions = 2;
constexpr char16_t PotIDName[] = u"PotID";
constexpr char16_t LogicIDName[] = u"LogicID";
constexpr char16_t BlendTimeName[] = u"BlendTime";
constexpr char16_t BlendModeName[] = u"BlendMode";
constexpr char16_t TargetLevelName[] = u"TargetLevel";

// Without a project the result is null, and the value type is then built without a list of
// registered values.
const void* ValuesOf(const TQVObject& object, std::int32_t kind)
{
    IQVProject* project = object.GetProject();
    return project ? static_cast<const void*>(project->GetRegisteredValues(kind)) : nullptr;
}

}  // namespace

TPotControl::TPotControl(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, u"TPotControl")
{
    SetClassID(&ClassID_TPotControl, TQXMVarParam());
    AddFixedProperties();
    SetElemName(u"PC");
}

TPotControl::~TPotControl() = default;

std::unique_ptr<IQXMClass> TPotControl::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TPotControl>(parent);
}

// The types are built first and the table refers to them, so they have to live until the loop has
// finished.
void TPotControl::AddFixedProperties()
{
    AddLabelProperty(*this);
    const ttyp logicType(u"QV5_LOGICID", static_cast<TQVObject*>(this),
                         TQXMVarParam(TQXMPropertyData(ValuesOf(*this, LogicValues)),
                                      TQXMPropertyData(u"Start Condition"),
                                      TQXMPropertyData(LogicOptions)));
    const ttyp potType(
        u"QV5_POT_BLENDABLE", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(ValuesOf(*this, PotValues)), TQXMPropertyData(u"Control")));
    const ttyp timeType(Platform::VT_UI2, DefaultBlendTime, std::uint16_t{0}, std::uint16_t{65535});
    const ttyp modeType(u"QV5_POT_BLENDMODE", static_cast<TQVObject*>(this), TQXMVarParam());
    // The level takes the whole range of a signed byte.
    const ttyp levelType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                         static_cast<char>(127));
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {LogicIDName, logicType, QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {PotIDName, potType, QVPresentationOrDefault(TQVPresentation::PresPotID)},
        {BlendTimeName, timeType, QVPresentationOrDefault(TQVPresentation::PresTenthSeconds)},
        {BlendModeName, modeType, tpresDefault()},
        {TargetLevelName, levelType, tpresDefault()},
    };
    // Properties are added in table order, all under the one fixed group name.
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstorProperty(), taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    (void)SetPropValue(BlendTimeName, static_cast<unsigned short>(DefaultBlendTime));
}

// The values come first, in a block of their own, and the additional pot information follows it.
// Both directions use the same list of names, whose order is the order of storage.
void TPotControl::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end this scope, and with it the values block, before the next block is
        // written or looked for.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        for (const char16_t* name :
             {u"Label", LogicIDName, PotIDName, BlendTimeName, BlendModeName, TargetLevelName}) {
            // Properties that AddFixedProperties left out are passed over.
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        }
    }
    if (filter->GetIOState() == 2) {
        // With this flag set, the additional block is not written. Loading copes with that, as it
        // looks at the next block id before skipping anything.
        if ((filter->GetFlags() & 0x800) != 0)
            return;
        // The object exists only for this write and is built from the current "PotID", which may
        // be null if that property is absent. The unique pointer frees it when the branch ends.
        IBlockObject* info =
            new TExtPotInfo(this, ExtPotInfoChild, GetPotIDProperty(*this, PotIDName));
        std::unique_ptr<IBlockObject> owned(info);
        (void)filter->DoIONamedBO(u"&EPI", info, ExtPotInfoChild);
        return;
    }
    // Nothing is taken from this block because its content is built anew from the pot at each
    // write. It still has to be skipped so that reading continues behind it.
    if (filter->PeekBlockID() == ExtPotInfoChild)
        filter->SkipBlock(ExtPotInfoChild, true);
}

// An object of another class is refused before anything is copied. Otherwise the result is true
// and does not tell whether each single value was taken over.
bool TPotControl::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TPotControl*>(dynamic_cast<const TPotControl*>(&source));
    if (!other)
        return false;
    CopyPropertyValue(*this, *other, LogicIDName);
    CopyPropertyValue(*this, *other, PotIDName);
    CopyLabel(*this, *other);
    CopyPropertyValue(*this, *other, BlendTimeName);
    CopyPropertyValue(*this, *other, TargetLevelName);
    CopyPropertyValue(*this, *other, BlendModeName);
    return true;
}

// Gives null when the property is absent, so callers need no test of their own before asking. The
// two functions below follow the same rule for their types.
IPotID* GetPotIDProperty(TQXMPropertyManager& properties, Platform::UStringView name)
{
    return properties.HasProperty(name, false) ? properties.GetPropValue<IPotID>(name) : nullptr;
}

ILogicID* GetLogicIDProperty(TQXMPropertyManager& properties, Platform::UStringView name)
{
    return properties.HasProperty(name, false) ? properties.GetPropValue<ILogicID>(name) : nullptr;
}

// The reference belongs to the property set: rebuilding the set deletes it, so the pointer should
// not be kept across a change of class.
IItemIDRefBase* GetItemIDRefProperty(TQXMPropertyManager& properties, Platform::UStringView name)
{
    return properties.HasProperty(name, false) ? properties.GetPropValue<IItemIDRefBase>(name)
                                               : nullptr;
}

}  // namespace Qvd_ns
