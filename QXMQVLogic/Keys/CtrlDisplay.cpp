// The display of a unit that another controller has selected, independent or default.

#include "CtrlDisplay.h"

#include "CtrlKeys.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t ValueParam[] = u"Value";
constexpr char16_t DisplayIDParam[] = u"DisplayID";
constexpr char16_t UnitParam[] = u"PIOUnit";
/// While the context is set, the list is rebuilt or the controller goes away.
constexpr std::uint32_t BusyStates = ecsSetContext | ecsUpdateObjectsList | ecsFinalUnlock;

Qvd_ns::IDisplay* DisplayOf(Bo_ns::TListObject* entry)
{
    return entry ? dynamic_cast<Qvd_ns::IDisplay*>(entry->GetEditObject()) : nullptr;
}

/// The number the unit hands out the remote's first selected display by; -1 when the first
/// element is no display. A console lists the places of its modules' displays rather than
/// the displays, numbered from 1.
std::int32_t SelectedDisplayNumber(TQXMEditControllerBase* remote)
{
    // Only the first selected element counts, even when several displays are selected in the
    // remote.
    Bo_ns::TListObject* first = remote ? remote->GetFirstSelectedLO() : nullptr;
    if (!first)
        return -1;
    if (DisplayOf(first))
        return first->GetID();
    auto* place = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(first->GetEditObject());
    // Places count from 1 and GetDisplay from 0, so item 3 gives 2. Item 0 is no valid place and
    // ends in -1, as does a place of another kind.
    if (place && place->GetKind() == Qvd_ns::TBUnitItemIdent::KindDisplay && place->GetItem() > 0)
        return place->GetItem() - 1;
    return -1;
}

// A QV object hands out its edit object itself; anything else is cast across. Null passes through
// both casts and comes back as null, which FillElementList relies on.
Bo_ns::IQXMEditObject* EditObjectOf(Bo_ns::IBlockObject* object)
{
    auto* qv = dynamic_cast<Qvd_ns::IQVObject*>(object);
    return qv ? qv->AsEditObject() : dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

/// The unit a reference parameter names; null for an object that is gone or no unit.
Qvd_ns::TIOUnit* UnitOfParam(TQXMEditCtrlDragObject& params)
{
    // SetIndependentDisplay stores the unit as a plain IQXMClass pointer, so it is cast to a block
    // object first, checked, and only then narrowed to a unit.
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(params.GetParamData(UnitParam).AsObject());
    if (!Bo_ns::IBlockObject::IsBlockObject(block, "TEditControllerDisplay::PIOUnit"))
        return nullptr;
    return dynamic_cast<Qvd_ns::TIOUnit*>(block);
}

}  // namespace

TEditControllerDisplay::TEditControllerDisplay(Qxm_ctrls::IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(ActionSwitchIndependent);
    FUndoActions.Include(ActionSwitchIndependent);
}

TEditControllerDisplay::~TEditControllerDisplay() = default;

std::uint32_t TEditControllerDisplay::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerDisplay::GetCaption()
{
    return u"Display";
}

UString TEditControllerDisplay::GetElementTypeName()
{
    return u"Display";
}

bool TEditControllerDisplay::IsActionEnabled(TQXMEditControllerAction& actionID,
                                             TQXMEditCtrlDragObject* params)
{
    // The switch is enabled whatever the selection or parameters are. Whether it can be carried
    // out is decided in DoSwitchIndependentDisplay, which returns false when the unit or display
    // is not found.
    if (actionID == ActionSwitchIndependent)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

UString TEditControllerDisplay::GetActionTypeText(TQXMEditControllerAction actionID)
{
    if (actionID == ActionSwitchIndependent)
        return u"Switch Independante";
    return TEditControllerQVBOBase::GetActionTypeText(actionID);
}

bool TEditControllerDisplay::DoOnAction(TQXMEditControllerAction actionID,
                                        TQXMEditCtrlDragObject* params,
                                        bool& handled,
                                        bool& updateView)
{
    if (actionID != ActionSwitchIndependent)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // The action counts as handled even when the switch fails; the return value alone tells
    // whether it was done.
    handled = true;
    return DoSwitchIndependentDisplay(params);
}

bool TEditControllerDisplay::InitContext(TQXMEditControllerBase* remote)
{
    FUnit = dynamic_cast<Qvd_ns::TIOUnit*>(GetContextObject());
    // The number is reset first, so that one from an earlier context cannot outlive a change to a
    // context that is no unit. With -1 the list stays empty, yet the context itself is still
    // accepted.
    FDisplayID = -1;
    if (FUnit)
        FDisplayID = SelectedDisplayNumber(remote);
    return true;
}

bool TEditControllerDisplay::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                    Bo_ns::IBlockObject*& context)
{
    Qvd_ns::IKeyCarrier* carrier = GetKeyCarrierContextFromEC(remote, this);
    auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(carrier);
    // A key carrier of another kind is refused, and so is a remote with nothing selected.
    if (!unit || remote->GetSelectedCount() == 0)
        return false;
    // When the first selected element is no display, the caller's context is left untouched
    // although the answer is still true.
    if (SelectedDisplayNumber(remote) >= 0)
        context = unit;
    return true;
}

void TEditControllerDisplay::FillElementList(Bo_ns::TObjectsList* list,
                                             Bo_ns::TListObject* /*parent*/,
                                             std::int32_t /*level*/)
{
    if (!list || !FUnit || FDisplayID < 0)
        return;
    Bo_ns::IBlockObject* display = FUnit->GetDisplay(static_cast<std::uint32_t>(FDisplayID));
    // A display the unit does not have arrives here as null and gives a null edit object, so
    // display is dereferenced only when it exists. The entry carries the display's own ID, not
    // FDisplayID.
    if (Bo_ns::IQXMEditObject* object = EditObjectOf(display))
        list->Add(Bo_ns::TListObject(object, static_cast<std::int32_t>(display->GetID()), u"", 0));
}

void TEditControllerDisplay::SetIndependentDisplay(bool independent)
{
    // A call that arrives while the list or context is being set up is dropped, so refreshing the
    // frame's check box cannot start another switch.
    if ((GetState() & BusyStates) != 0 || !FUnit)
        return;
    // The unit and display number travel as parameters, because the action reads them from there
    // and not from FUnit and FDisplayID. A number of -1 is passed on as well and refused by the
    // action.
    RunLocked(*this, [&] {
        TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), this);
        (void)params.SetParam<bool>(ValueParam, independent);
        (void)params.SetParam<std::int32_t>(DisplayIDParam, FDisplayID);
        (void)params.SetParam<Bo_ns::IQXMClass*>(UnitParam, FUnit);
        (void)PerformAction(ActionSwitchIndependent, &params);
    });
    // The context is set again only after the locked block has ended, with the same selecting
    // controller that InitContext takes the display number from.
    SetContext(GetContext(), true, GetECSelect());
}

bool TEditControllerDisplay::DoSwitchIndependentDisplay(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    (void)ClearSelection(true);
    // The list entry refers to the display as it was before the switch. Selection and lists are
    // therefore emptied before the unit is asked to exchange it, so that neither still points at
    // the old display.
    ClearObjectLists();
    const bool independent = params->GetParamData(ValueParam).AsInt() != 0;
    const std::int32_t id = params->GetParamData(DisplayIDParam).AsInt();
    Qvd_ns::TIOUnit* unit = UnitOfParam(*params);
    if (!unit || id < 0)
        return false;
    Bo_ns::IBlockObject* display = unit->GetDisplay(static_cast<std::uint32_t>(id));
    if (!display)
        return false;
    // Making a display independent needs its number as well as the object, while going back to the
    // default needs only the object.
    const bool done = independent
                          ? unit->MakeDisplayIndependent(display, static_cast<std::uint32_t>(id))
                          : unit->MakeDisplayDefault(display);
    // The list emptied above is filled again only after a successful switch.
    if (done)
        UpdateObjectsList();
    return done;
}

}  // namespace Qvlogic_ns
