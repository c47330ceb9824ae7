/*
 * Keeps a device's web access settings and, for each unit shown on the web, a small configuration
 * object that is tied to the unit by carrying the same id. Both classes build their fixed
 * properties in the constructor: the on/off ones live as single bits in FOptions, the others in
 * the property set itself. AddWebUnit and DeleteWebUnit are the paths that change the unit list
 * here, and both save it to the undo manager first when there is one. Storing writes the
 * properties under "Values" and then, for the device's settings, the list of units.
 */
#include "WebConfig.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/Password.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t EnabledBit = 31;
constexpr std::uint32_t ViewOnlyBit = 30;
constexpr std::uint32_t AllFctBlocks = 0xFFFFFFFF;

// Default 1, range 0 to 1. Because adding a property stores this default, the TWebConfig
// constructor has to reset FOptions afterwards.
const ttyp& EnabledType()
{
    static const ttyp type(Platform::VT_UI1, static_cast<unsigned char>(1),
                           static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    return type;
}

// Default 0, range 0 to 65535. AddWebUnit casts its view sizes to unsigned short to match this
// type.
const ttyp& ViewSizeType()
{
    static const ttyp type(Platform::VT_UI2, static_cast<unsigned short>(0),
                           static_cast<unsigned short>(0), static_cast<unsigned short>(65535));
    return type;
}

// The unit's view constant when its part defines it, else the fallback. The database names
// its resource ids like the constants ("RESOURCE.<name>"), so the constant lookup alone
// would answer a resource id for a part that defines no view size.
std::int32_t ViewConstant(IIOUnit& unit, const char16_t* name, std::int32_t fallback)
{
    // Answers the fallback as well when there is no hardware database or the unit is no project
    // object. A width asked for with fallback 213 thus stays 213 unless the part has a real define
    // of that name.
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IQVObject* object = unit.AsQVO();
    if (!database || !object
        || database->GetPartValue(unit.GetTypeID(), AllFctBlocks, name).Kind
               != Bo_ns::TResourceKind::rkDefine)
        return fallback;
    return object->GetConst(name, nullptr, static_cast<std::uint32_t>(fallback));
}

void AddFixed(TQVObject& object, const char16_t* name, const ttyp& type, const tstor& storage)
{
    // Without the project's value types (an object used alone) the typed ones are left out.
    if (type.GetTypeCode() == Platform::VT_EMPTY)
        return;
    TQXMPropertyInfoTypesEx info(name, type, storage, taccReadWrite(), tpresDefault());
    (void)object.AddProperty(info, TQVObject::FixedGroupName);
}

}  // namespace

// ---- TWebUnitConfig ------------------------------------------------------------------------

TWebUnitConfig::TWebUnitConfig(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, XMLClassName)
{
    SetClassID(&ClassID_TWebUnitConfig, TQXMVarParam());
    AddFixedProperties();
    // Adding a property stores its type's default; a new configuration's options are 0.
    FOptions = 0;
}

TWebUnitConfig::~TWebUnitConfig() = default;

std::unique_ptr<IQXMClass> TWebUnitConfig::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TWebUnitConfig>(parent);
}

// The storage descriptors point straight at FOptions, so setting "Enabled" or "ViewOnly" changes
// one bit and leaves the other alone; with both set, FOptions is 0xC0000000. The types named by
// text come from the project, and AddFixed drops a property whose type turns out empty.
void TWebUnitConfig::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    auto* parent = dynamic_cast<IQXMClass*>(GetParent());
    const ttyp onOff(u"ONOFF", this, source);
    const ttyp caption(u"QV_STREAM_SUBSCRIPTION", parent, source);
    const ttyp authGroups(u"QV5_AUTHBITS", this, source);
    AddFixed(*this, u"Enabled", onOff, tstor(&FOptions, EnabledBit, 1));
    AddFixed(*this, u"ViewOnly", onOff, tstor(&FOptions, ViewOnlyBit, 1));
    AddFixed(*this, u"Caption", caption, tstorProperty());
    AddFixed(*this, u"ViewWidth", ViewSizeType(), tstorProperty());
    AddFixed(*this, u"ViewHeight", ViewSizeType(), tstorProperty());
    AddFixed(*this, u"AuthGroup", authGroups, tstorProperty());
}

// Looks the unit up by this object's own id on each call, so it answers null once the device no
// longer has that unit.
IIOUnit* TWebUnitConfig::GetIOUnit() const
{
    IBaseDevice* device = GetDevice();
    return device ? device->GetIOUnit(GetID()) : nullptr;
}

void TWebUnitConfig::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

// ---- TWebConfig ----------------------------------------------------------------------------

TWebConfig::TWebConfig(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, XMLClassName)
    , FUnitConfigs(&ClassID_TWebUnitConfig, this, UnitConfigsID, u"WebUnitConfig", 0)
{
    // The class and element name are set before the properties are added; the unit vector is
    // already built by the initializer list.
    SetClassID(&ClassID_TWebConfig, TQXMVarParam());
    SetElemName(u"WEBCONFIG");
    AddFixedProperties();
    // Adding "Enabled" stores its type's default 1; a new configuration's options are 0.
    FOptions = 0;
}

TWebConfig::~TWebConfig() = default;

std::unique_ptr<IQXMClass> TWebConfig::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TWebConfig>(parent, 0);
}

void TWebConfig::AddFixedProperties()
{
    AddFixed(*this, u"Enabled", EnabledType(), tstor(&FOptions, EnabledBit, 1));
    // The property set holds the fold only: setting a text hashes it at once.
    const ttyp* password = GetPasswordType();
    // Falls back to a type made from the password class when the project offers none, so
    // "Password" exists even for an object used alone.
    AddFixed(*this, u"Password", password ? *password : ttyp(&ClassID_TPassword, TQXMVarParam()),
             tstorProperty());
}

// An existing configuration is returned even if the device no longer has the unit; a new one needs
// the unit, since its caption and view size are taken from it.
IWebUnitConfig* TWebConfig::AddWebUnit(std::uint32_t unitID)
{
    IBlockObject* found = FUnitConfigs.GetByID(unitID);
    IBaseDevice* device = GetDevice();
    IIOUnit* unit = device ? device->GetIOUnit(unitID) : nullptr;
    if (unit && !found) {
        // Saved before the insertion, so that undoing brings back the list without the new
        // element.
        if (IUndoManager* undo = GetUndoManager())
            undo->SaveObject(&FUnitConfigs, u"Add Web Unit", u"", u"");
        found = FUnitConfigs.Insert(END);
        if (auto* made = dynamic_cast<TWebUnitConfig*>(found)) {
            (void)made->SetPropValue(u"Caption", unit->GetPartDescription());
            const auto constant = [unit](const char16_t* name, std::int32_t fallback) {
                // Narrowed to the 16 bits of the view size type. For a part that defines a width
                // of 320 this gives 320, for one that defines none 213.
                return static_cast<unsigned short>(ViewConstant(*unit, name, fallback));
            };
            (void)made->SetPropValue(u"ViewWidth",
                                     constant(u"RESOURCE.OPTIMAL_VIEW_WIDTH", DefaultViewWidth));
            (void)made->SetPropValue(u"ViewHeight",
                                     constant(u"RESOURCE.OPTIMAL_VIEW_HEIGHT", DefaultViewHeight));
        }
    }
    if (!found)
        return nullptr;
    (void)found->SetID(unitID, 0);
    // The id set just above is what makes a later GetByID, DeleteWebUnit or GetIOUnit find the
    // right element; for a configuration that already existed it is the same id again.
    return dynamic_cast<IWebUnitConfig*>(found);
}

bool TWebConfig::DeleteWebUnit(std::uint32_t unitID)
{
    IBlockObject* found = FUnitConfigs.GetByID(unitID);
    // Leaves before the undo manager is asked, so a unit without a configuration creates no undo
    // step.
    if (!found)
        return false;
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FUnitConfigs, u"Delete Web Unit", u"", u"");
    FUnitConfigs.DeleteElem(found);
    return true;
}

void TWebConfig::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end the "Values" scope before the unit list is handled, which keeps the
        // list beside "Values" and not inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* units = &FUnitConfigs;
    (void)filter->DoIONamedBO(u"&WebUnitConfigs", units, UnitConfigsID);
}

}  // namespace Qvd_ns
