/*
 * Edits the list of logic functions that belongs to one logic object. ResolveContext narrows a
 * selection to the vector of functions, and InitContext caches that vector, its logic and the
 * allowed maximum, which the count, caption and action checks then read. While there is no valid
 * context the count and maximum are both 0, so adding and pasting stay disabled. The controller
 * also serves as a logic-tree destination, with an ID object that is made on demand and lives no
 * longer than the context it was made for.
 */
#include "Ctrllogicfct.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction LogicFctSupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 53, 54};

Qvd_ns::ILogicFct* AsLogicFct(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::ILogicFct*>(object);
}

// A function without a property manager reads as false for each flag.
bool LogicFctFlag(Qvd_ns::ILogicFct& function, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = function.AsQVO()->AsPropertyManager();
    return properties && properties->GetPropValue<bool>(name, false);
}

}  // namespace

TEditControllerLogicFct::TEditControllerLogicFct(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // This set lists what the controller supports at all; IsActionEnabled decides by the current
    // state.
    for (const TQXMEditControllerAction action : LogicFctSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerLogicFct::~TEditControllerLogicFct()
{
    // Releases the destination ID while the controller's other members still exist.
    FreeLogicTreeDestID();
}

std::uint32_t TEditControllerLogicFct::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void* TEditControllerLogicFct::GetInterface(const Platform::TGUID& interfaceID)
{
    // The cast to the exact interface matters: the result is a void pointer, and with several base
    // classes the address of this may differ from that of the interface.
    if (interfaceID == IQXMLogicTreeDest::InterfaceID)
        return static_cast<IQXMLogicTreeDest*>(this);
    return TEditControllerQVBOBase::GetInterface(interfaceID);
}

void TEditControllerLogicFct::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // Included after the base has set up its options, so the base's setup cannot undo it.
    FOptions.Include(ecoRenumberFromOne);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerLogicFct::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    // Either a logic function or its vector is accepted. A function is first replaced by its
    // parent, which must be a vector whose own parent is a logic. The caller's context may already
    // have been moved when the result is false.
    if (dynamic_cast<Qvd_ns::ILogicFct*>(context))
        context = context->GetParent();
    if (!context || !dynamic_cast<Bo_ns::IBOBaseVector*>(context))
        return false;
    return dynamic_cast<Qvd_ns::ILogic*>(context->GetParent()) != nullptr;
}

bool TEditControllerLogicFct::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // The destination ID was built with the old vector as its owner, so it goes before FVector
    // changes; pointers from GetLogicTreeDestID are invalid from here on.
    FreeLogicTreeDestID();
    Bo_ns::IBlockObject* context = GetContext();
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    auto* logic = vector ? dynamic_cast<Qvd_ns::ILogic*>(context->GetParent()) : nullptr;
    Qvd_ns::IQVObject* logicObject = logic ? logic->AsQVO() : nullptr;
    // Without a logic the maximum is 0, which no count can be below.
    const auto maximum = static_cast<std::uint32_t>(
        logicObject ? logicObject->GetConst(u"RESOURCE.MAX_LOGIC_FUNCTIONS", nullptr, 0) : 0);
    // Has to be worked out before the three fields are overwritten, or it would always be false. A
    // changed maximum counts as well, even for the same vector.
    const bool changed = vector != FVector || logic != FLogic || maximum != FMaxLogicFcts;
    FVector = vector;
    FLogic = logic;
    FMaxLogicFcts = maximum;
    return changed;
}

std::uint32_t TEditControllerLogicFct::Count() const
{
    return FVector ? FVector->Size() : 0;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerLogicFct::GetCaption()
{
    Qvd_ns::IQVObject* logicObject = FLogic ? FLogic->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = logicObject ? logicObject->GetDevice() : nullptr;
    // A missing logic, logic object or device all end in the same placeholder caption.
    if (!device)
        return NoLogicContextText;
    return device->DeviceTypeName() + u" \"" + device->AsQVO()->GetInfoText()
           + u"\", Logic Functions";
}

UString TEditControllerLogicFct::GetElementTypeName()
{
    return u"Logic Function";
}

UString TEditControllerLogicFct::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    Qvd_ns::ILogicFct* function = AsLogicFct(object);
    // An object that is not a logic function shows its label in column 1, and only while it is in
    // the selection; its other columns are empty.
    if (!function)
        return column == 1 && object && FindInSelection(object) ? object->GetLabel() : UString();
    switch (column) {
    case 2:
        return LogicFctFlag(*function, u"And") ? u"AND" : u"OR";
    case 3: {
        // The bus number appears only while the interlock is on: InterlockOn with InterlockBus 7
        // gives "7", and with the flag off the cell is empty whatever the bus.
        if (!LogicFctFlag(*function, u"InterlockOn"))
            return UString();
        Bo_ns::IQXMPropertyManager* properties = function->AsQVO()->AsPropertyManager();
        const auto bus =
            properties ? properties->GetPropValue<std::uint8_t>(u"InterlockBus", 0) : 0;
        // The cast gives the formatter the unsigned integer that %u expects.
        return Platform::Format(u"%u", static_cast<std::uint32_t>(bus));
    }
    default:
        return NumberedLabelText(*this, object, column);
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerLogicFct::InitActions()
{
    (void)AddAction(
        ecaAdd, u"ECA_ADD", u"Add", [this](Platform::Ui::TAction*) { AddLogicFct(); }, 0, u"");
    // The add action goes through AddLogicFct, which checks addresses and limit and reports
    // failures.
    AddRemoveAndClipboardActions(*this, u"", true);
}

bool TEditControllerLogicFct::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TLogicFct);
}

bool TEditControllerLogicFct::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // With a maximum of 16, adding is offered at 15 functions and no longer at 16.
        return FVector && Count() < FMaxLogicFcts;
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
        return GetSelectedCount() > 0;
    case ecaPaste:
        // Pasting needs room like adding does, and also content that fits this context and is not
        // this controller's own pending cut.
        return FVector && Count() < FMaxLogicFcts && CanPasteClipboard(GetContext())
               && !HoldsOwnCut(*this);
    // Enabled whatever the selection or context.
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
    case ecaViewDrag:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerLogicFct::AddLogicFct()
{
    // Each step passes null on, so a non-null device below also proves that logicObject can be
    // used.
    Qvd_ns::IQVObject* logicObject = FLogic ? FLogic->AsQVO() : nullptr;
    Qvd_ns::IAllocProvider* device = logicObject ? logicObject->GetAllocProvider() : nullptr;
    // Free addresses are checked before the limit, so when both are exhausted only the address
    // message appears.
    if (!device || !device->CanAllocateLogicRanges(1, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    // Read again: the hardware may have changed since the context was set.
    FMaxLogicFcts = static_cast<std::uint32_t>(
        logicObject->GetConst(u"RESOURCE.MAX_LOGIC_FUNCTIONS", nullptr, 0));
    // Tests the fresh maximum, which also replaces the cached one that IsActionEnabled reads.
    if (Count() < FMaxLogicFcts) {
        (void)PerformAction(ecaAdd, nullptr);
        return;
    }
    (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_LOGIC_FUNCTIONS, u"");
}

// ---- Drag and drop -------------------------------------------------------------------------

bool TEditControllerLogicFct::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    // Only drags that started in this controller are accepted. The result is true even for a
    // refused drag, since the refusal is recorded in the drag object.
    dragObject->SetAccept(dragObject->GetParent() == this);
    return true;
}

// ---- Tree destination ----------------------------------------------------------------------

Qvd_ns::ILogicID* TEditControllerLogicFct::GetLogicTreeDestID()
{
    auto* owner = dynamic_cast<Bo_ns::IBlockObject*>(FVector);
    // Made at the first request and then reused, so repeated calls return the same object until
    // the context is set again. Without a vector none is made and the result is null. The
    // controller keeps ownership, so callers must not delete it.
    if (owner && !FTreeDestID)
        FTreeDestID = std::make_unique<Qvd_ns::TLogicID>(owner, nullptr, u"", TreeDestFlags);
    return FTreeDestID.get();
}

void TEditControllerLogicFct::FreeLogicTreeDestID()
{
    // Harmless when no ID has been made, so it can be called repeatedly.
    FTreeDestID.reset();
}

}  // namespace Qvlogic_ns
