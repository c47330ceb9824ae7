// The unit lists of the location frame: which units each shows per device, and the move of the
// selected units to the other list.

#include "EditControllerUnitsLocBase.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Io/PartOptionLists.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The same two numbers stand as AssignAction and UnassignAction in the headers of the derived
// lists. Nothing ties the pairs together, so a change here needs the same change there.
constexpr TQXMEditControllerAction UnitsAssignAction = 100;
constexpr TQXMEditControllerAction UnitsUnassignAction = 101;

bool UnitHasOption(Bo_ns::IHWInfoDB& database,
                   Qvd_ns::IIOUnit& unit,
                   Platform::UStringView list,
                   Platform::UStringView option)
{
    // The names depend on the unit's mode bits as well as its part, so the answer has to be asked
    // per unit and not per part.
    const std::vector<UString> names =
        Qvd_ns::PartOptionNames(database, unit.GetPartInfo(), unit.GetModeBits(), list);
    return std::find(names.begin(), names.end(), option) != names.end();
}

}  // namespace

// The flag fixes the direction for the controller's lifetime, since both fields set from it are
// const. True gives action 101, which removes units from the location, and false gives 100, which
// assigns them to it.
TEditControllerUnitsLocBase::TEditControllerUnitsLocBase(IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init,
                                                         bool located)
    : TEditControllerQVBOBase(owner, init)
    , FLocated(located)
    , FOwnAction(located ? UnitsUnassignAction : UnitsAssignAction)
{
    FEnabledActions.Include(FOwnAction);
}

TEditControllerUnitsLocBase::~TEditControllerUnitsLocBase() = default;

UString TEditControllerUnitsLocBase::GetCaption()
{
    return u"Location Manager";
}

UString TEditControllerUnitsLocBase::GetElementTypeName()
{
    return u"Location";
}

bool TEditControllerUnitsLocBase::AllowsLocation(Qvd_ns::IIOUnit& unit)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // Without a hardware database the answer is false, and FillElementList then lists devices but
    // no units. The panel options are looked up only when the unit options lack their entry.
    return database
           && (UnitHasOption(*database, unit, u"UnitOptions", u"UOP_LOCATION")
               || UnitHasOption(*database, unit, u"PanelOptions", u"OP_LOCATION"));
}

Bo_ns::IItemIDProvider* TEditControllerUnitsLocBase::ListedProvider() const
{
    return FLocated ? FLocationProvider : FNoLocationProvider;
}

// Mirrors ListedProvider: for either value of FLocated the two methods return opposite fields, so
// a moved unit stops referring to this list's provider and refers to the other list's instead.
Bo_ns::IItemIDProvider* TEditControllerUnitsLocBase::TargetProvider() const
{
    return FLocated ? FNoLocationProvider : FLocationProvider;
}

bool TEditControllerUnitsLocBase::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect)
        return true;
    if (actionID == FOwnAction)
        return FLocationProvider && GetSelectedCount() > 0;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

UString TEditControllerUnitsLocBase::GetElementText(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t /*column*/,
                                                    std::int32_t& /*index*/)
{
    if (!object)
        return UString();
    if (dynamic_cast<Qvd_ns::IIOUnit*>(object) || dynamic_cast<Qvd_ns::IBaseDevice*>(object))
        return object->GetLabel();
    return UString();
}

// Hides an element only at level 0, when it has no list entry or its entry has no children. Units,
// and objects for which GetElementInfo finds nothing, count as visible.
bool TEditControllerUnitsLocBase::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    std::int32_t index = -1;
    std::int32_t position = 0;
    std::int32_t level = 0;
    if (!GetElementInfo(object, index, position, level) || level > 0)
        return true;
    Bo_ns::TListObject* entry = FindListObject(object, nullptr, nullptr, false);
    return entry && GetElementCount(entry, false, false) > 0;
}

// Units answer true as well, although FillElementList adds nothing below level 1.
bool TEditControllerUnitsLocBase::CanExpandElement(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

void TEditControllerUnitsLocBase::InitActions()
{
    // The handlers go through RunOwnAction instead of being left null, because the location list
    // has to be refreshed after a successful move.
    if (FLocated)
        (void)AddAction(
            FOwnAction, u"ECA_UNITSLOC_UNASSIGN", u"Remove",
            [this](Platform::Ui::TAction*) { (void)RunOwnAction(); }, 0, u"");
    else
        (void)AddAction(
            FOwnAction, u"ECA_UNITSLOC_ASSIGN", u"Add",
            [this](Platform::Ui::TAction*) { (void)RunOwnAction(); }, 0, u"");
}

void TEditControllerUnitsLocBase::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // The tree matches the two levels that FillElementList serves: devices at 0 and their units at
    // 1.
    FOptions.Include(ecoTreeMode);
}

bool TEditControllerUnitsLocBase::InitContext(TQXMEditControllerBase* remote)
{
    // Cleared before anything is read, so that no provider or project of an earlier selection
    // survives when the source is null or has nothing selected. Both lists then stay empty.
    FLocationProvider = nullptr;
    FNoLocationProvider = nullptr;
    FProject = nullptr;
    if (!remote)
        return true;
    Bo_ns::IQXMEditObject* selected = remote->GetFirstSelected();
    if (auto* object = dynamic_cast<Qvd_ns::IQVObject*>(selected)) {
        FProject = object->GetProject();
        Qvd_ns::IIDProviderCollection* providers = FProject ? FProject->GetIDProviders() : nullptr;
        FNoLocationProvider =
            providers ? providers->GetProviderForScheme(Qvd_ns::TLocationName::SchemeNumber)
                      : nullptr;
    }
    // Independent of the cast above: a selected project object that provides no ID still yields
    // the project and the no-location provider. The unlocated list can then be filled, while the
    // located list stays empty and the own action disabled.
    if (auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(selected))
        FLocationProvider = providing->GetItemIDProvider();
    return true;
}

// Fills one level per call. Level 0 takes every device of the project, whether or not it has
// matching units, and leaves hiding the empty ones to IsElementVisible. Level 1 works backwards
// from the provider's references to the units of the parent device.
void TEditControllerUnitsLocBase::FillElementList(Bo_ns::TObjectsList* list,
                                                  Bo_ns::TListObject* parent,
                                                  std::int32_t level)
{
    Bo_ns::IItemIDProvider* provider = ListedProvider();
    if (!list || !provider || !FProject)
        return;
    if (level == 0) {
        Bo_ns::IBOBaseVector* devices = FProject->GetAllDevices();
        const std::uint32_t count = devices ? devices->Size() : 0;
        for (std::uint32_t index = 0; index < count; ++index) {
            if (auto* device = dynamic_cast<Bo_ns::IQXMEditObject*>(devices->GetByIndex(index)))
                list->Add(Bo_ns::TListObject(device));
        }
        return;
    }
    if (level != 1 || !parent)
        return;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(parent->GetEditObject());
    if (!device)
        return;
    Bo_ns::TValueRegister references;
    provider->CollectReferences(references, {});
    // The provider's references are not limited to one device, so the loop keeps only those owned
    // by a unit of the parent device. The set also merges several references from one unit into a
    // single row.
    std::set<Qvd_ns::IIOUnit*> referring;
    for (Bo_ns::IRegisteredValue* reference : references) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(reference->GetOwnerObject());
        Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
        if (object && object->GetDevice() == device)
            referring.insert(unit);
    }
    // The register holds the references in address order; the list shows the device's order.
    std::vector<Qvd_ns::IIOUnit*> ordered;
    Qvd_ns::TQVObjectVec& units = device->GetIOUnits();
    // Erasing each match keeps a unit from being listed twice and lets the loop stop early. If the
    // device holds A, B, C and the references come from C and A, A is taken, B erases nothing, C
    // is taken, and the result is A, C.
    for (std::uint32_t index = 0; index < units.Size() && !referring.empty(); ++index) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index));
        if (unit && referring.erase(unit) > 0)
            ordered.push_back(unit);
    }
    // A unit the vector does not hold comes last.
    ordered.insert(ordered.end(), referring.begin(), referring.end());
    for (Qvd_ns::IIOUnit* unit : ordered) {
        // A unit can refer to the provider although its part has no location option; it is left
        // out here, in whichever of the two lists it would fall.
        if (!AllowsLocation(*unit))
            continue;
        // No null test is needed, because only units whose AsQVO gave an object entered the set.
        Qvd_ns::IQVObject* object = unit->AsQVO();
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(object->AsEditObject()),
                                     static_cast<std::int32_t>(object->AsBO()->GetID()), u"", 0));
    }
}

bool TEditControllerUnitsLocBase::DoOnAction(TQXMEditControllerAction actionID,
                                             TQXMEditCtrlDragObject* params,
                                             bool& handled,
                                             bool& /*updateView*/)
{
    if (actionID != FOwnAction)
        return false;
    // Set before the checks below, so the action counts as handled even when there is no target or
    // nothing changes.
    handled = true;
    Bo_ns::IItemIDProvider* target = TargetProvider();
    if (!params || !target)
        return false;
    const std::uint32_t id = target->GetIDValue();
    bool changed = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetEditObject());
        Bo_ns::IItemIDRefBase* location = unit ? UnitLocationOf(*unit) : nullptr;
        // Units already at the target are skipped and do not count as a change.
        if (!location || location->GetID() == id)
            continue;
        // SetID stands first in the expression on purpose: with the operands swapped, the short
        // circuit would skip every unit after the first one changed.
        changed = location->SetID(id, true) || changed;
    }
    return changed;
}

bool TEditControllerUnitsLocBase::RunOwnAction()
{
    TQXMEditCtrlDragObject* params = CreateActionParams(FOwnAction, {}, true, true);
    if (!params || !PerformAction(FOwnAction, params))
        return false;
    // Reached only after a successful action, so a move that fails leaves the selection master as
    // it is.
    if (FECSelect)
        FECSelect->RefreshObjectGUI(true);
    return true;
}

}  // namespace Qvlogic_ns
