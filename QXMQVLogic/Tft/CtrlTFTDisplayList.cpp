// The web-enabled TFT displays of a device: which units are listed, as what, and the web
// settings a unit gets when it is first selected.

#include "CtrlTFTDisplayList.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/WebConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/QVControls/UECUnitHelpers.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The web settings' properties of the columns 1 to 4.
constexpr char16_t AddWebUnitText[] = u"Add Web Unit";

// Indexed with column - 1, so column 2 shows "Caption". The column limits in GetElementText must
// follow the length of this table.
constexpr const char16_t* WebUnitColumnProperties[] = {u"Enabled", u"Caption", u"ViewOnly",
                                                       u"AuthGroup"};

// Climbs from the node itself towards the root. The first QV object met ends the walk with its own
// answer, even a null one; only nodes of neither kind are passed over.
Qvd_ns::IBaseDevice* DeviceOf(Bo_ns::IBlockObject* node)
{
    for (; node; node = node->GetParent()) {
        // Tested first, so that a node that is itself a device is returned directly and not asked
        // for its device.
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return device;
        if (auto* object = dynamic_cast<Qvd_ns::IQVObject*>(node))
            return object->GetDevice();
    }
    return nullptr;
}

// Accepts null so that callers can pass on an interface lookup unchecked.
Bo_ns::IQXMEditObject* EditObjectOf(Qvd_ns::IQVObject* object)
{
    return object ? object->AsEditObject() : nullptr;
}

Platform::UString UnitName(Qvd_ns::IIOUnit& unit)
{
    Qvd_ns::IQVObject* object = unit.AsQVO();
    Bo_ns::IQXMEditObject* element = EditObjectOf(object);
    return element ? element->GetLabel() : UString();
}

}  // namespace

TEditControllerTFTDisplayList::TListData::TListData()
    : Bo_ns::TObjectsList(u"WebEnabledTFTs", nullptr)
{}

TEditControllerTFTDisplayList::TEditControllerTFTDisplayList(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FListData(std::make_unique<TListData>())
{}

TEditControllerTFTDisplayList::~TEditControllerTFTDisplayList() = default;

std::uint32_t TEditControllerTFTDisplayList::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerTFTDisplayList::GetElementTypeName()
{
    return u"TFT Display List";
}

bool TEditControllerTFTDisplayList::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                    TQXMEditCtrlDragObject* params)
{
    // Decided here, without asking the base class or looking at params, which may therefore be
    // null.
    if (actionID == ecaMultiSelect)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerTFTDisplayList::MapToListedObject(Bo_ns::IBlockObject*& /*object*/)
{
    // Accepts the object unchanged; FillElementList and PrepareSelect do the sorting out of units.
    return true;
}

void TEditControllerTFTDisplayList::InitOptions()
{
    // Selecting a bare unit makes its web settings: showing the list alone must not.
    FOptions.Exclude(ecoAutoSelectFirst);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerTFTDisplayList::GetContextFromECSelect(TQXMEditControllerBase* /*remote*/,
                                                           Bo_ns::IBlockObject*& context)
{
    // The tree's answer comes through the application window; without one the context stays.
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* node = app ? app->GetTreeSelection(true) : nullptr;
    Qvd_ns::IBaseDevice* device = node ? DeviceOf(node) : nullptr;
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    // If the application, the selection or its device is missing, the current context is handed
    // back, and the comparison below then reports no change.
    context = object ? object->AsBO() : GetContext();
    return context != GetContext();
}

bool TEditControllerTFTDisplayList::InitContext(TQXMEditControllerBase* /*remote*/)
{
    // Type ids found for the previous context must not survive: without web settings the query
    // below is skipped, and the list has to be empty then.
    FListData->Clear();
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(FContext);
    auto* webConfig = device ? dynamic_cast<Qvd_ns::IWebConfig*>(device->GetWebConfig()) : nullptr;
    // Compared before the new pointer is stored. The web settings count, not the device: moving
    // between two devices that both have none reports no change.
    const bool changed = webConfig != FListData->WebConfig;
    FListData->WebConfig = webConfig;
    if (webConfig) {
        // Without a database the list of type ids stays empty, and FillElementList then adds no
        // unit.
        if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
            (void)database->GetKeyTerms(WebEnabledKeyword, *FListData, nullptr);
    }
    return changed;
}

// ---- Lists ---------------------------------------------------------------------------------

void TEditControllerTFTDisplayList::FillElementList(Bo_ns::TObjectsList* list,
                                                    Bo_ns::TListObject* /*parent*/,
                                                    std::int32_t /*level*/)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(FContext);
    Qvd_ns::IWebConfig* webConfig = FListData->WebConfig;
    if (!list || !device || !webConfig)
        return;
    // The two vectors are matched by ID: a unit's web settings are those in configs with the
    // unit's own ID.
    Qvd_ns::TQVObjectVec& units = device->GetIOUnits();
    Qvd_ns::TQVObjectVec& configs = webConfig->GetWebUnitConfigs();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index));
        // FListData holds the type ids found by the last InitContext, so a unit is listed only if
        // its type is among them and it is not excluded.
        if (!unit || UECIsExcluded(*unit)
            || FListData->IndexOfId(static_cast<std::int32_t>(unit->GetTypeID())) < 0)
            continue;
        Bo_ns::IBlockObject* block = units.GetByIndex(index);
        const auto id = static_cast<std::int32_t>(block->GetID());
        const UString name = UnitName(*unit);
        // Null when the unit has no settings yet, because the cast passes null through.
        auto* config = dynamic_cast<Qvd_ns::IWebUnitConfig*>(configs.GetByID(block->GetID()));
        // Unit 7 with settings 7 gives a row that carries the settings; without them the row
        // carries the unit itself, and PrepareSelect swaps it on selection. The name comes from
        // the unit in both cases.
        Bo_ns::IQXMEditObject* element = EditObjectOf(config ? config->AsQVO() : unit->AsQVO());
        if (element)
            list->Add(Bo_ns::TListObject(element, id, name, id));
    }
}

UString TEditControllerTFTDisplayList::GetElementText(Bo_ns::IQXMEditObject* object,
                                                      std::int32_t column,
                                                      std::int32_t& /*index*/)
{
    // A row holds either settings or a bare unit. Settings are tried first and lead to their unit,
    // so column 0 works for both kinds.
    auto* config = dynamic_cast<Qvd_ns::IWebUnitConfig*>(object);
    Qvd_ns::IIOUnit* unit = config ? config->GetIOUnit() : dynamic_cast<Qvd_ns::IIOUnit*>(object);
    if (!config && !unit)
        return UString();
    // A unit labelled "Panel" shows as "Panel Display".
    if (column == 0)
        return unit ? UnitName(*unit) + u" Display" : UString();
    // Rows of bare units stay blank here, as they have no settings to read. The range check also
    // protects the table access below.
    if (column < 1 || column > 4 || !config)
        return UString();
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    return properties
               ? properties->GetPropertyText(WebUnitColumnProperties[column - 1], nullptr, u"")
               : UString();
}

// ---- Selection -----------------------------------------------------------------------------

bool TEditControllerTFTDisplayList::PrepareSelect(Bo_ns::IQXMEditObject*& object)
{
    // Only a null object or missing list data refuses the selection; the later exits accept it.
    if (!object || !FListData)
        return false;
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(object);
    Qvd_ns::IWebConfig* webConfig = FListData->WebConfig;
    // Looked up while the row still carries the unit, since the replacement below needs its
    // position.
    const std::int32_t row = IndexOfElement(object);
    // Nothing has to be made if the object is no unit or already holds settings, if the device has
    // no web settings, or if the object is not in the list. It is then selected as it is.
    if (!unit || dynamic_cast<Qvd_ns::IWebUnitConfig*>(object) || !webConfig || row < 0)
        return true;
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!block)
        return true;
    // No return may be placed between here and UnlockGUI, or the lock would stay on.
    LockGUI();
    // The configuration records its own undo image; the step around it makes it one.
    Bo_ns::IUndoManager* undo = GetUndoManager();
    // Without an undo manager the settings are still added, just without a step around them. Begin
    // and end test the same pointer, so they stay paired.
    if (undo)
        undo->BeginEditOperation();
    // Passing the unit's ID ties the new settings to it; FillElementList searches by that same ID
    // when it next builds the list.
    Qvd_ns::IWebUnitConfig* config = webConfig->AddWebUnit(block->GetID());
    // Also closes the step when AddWebUnit returned null.
    if (undo)
        undo->EndEditOperation(AddWebUnitText);
    // If no settings were made, the row and the object stay with the bare unit and the selection
    // still goes ahead.
    if (Bo_ns::IQXMEditObject* element = config ? EditObjectOf(config->AsQVO()) : nullptr) {
        // The row gets the same id, name and id as in FillElementList, so only the element it
        // carries changes.
        const auto id = static_cast<std::int32_t>(block->GetID());
        (void)ReplaceListObjectAt(row, Bo_ns::TListObject(element, id, UnitName(*unit), id),
                                  nullptr);
        // The parameter is a reference, so the caller goes on with the new settings instead of the
        // unit.
        object = element;
    }
    UnlockGUI();
    return true;
}

}  // namespace Qvlogic_ns
