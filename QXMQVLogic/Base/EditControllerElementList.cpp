/*
 * Implements an editable list over a vector of device elements, steered by a record of constants
 * that the derived class passes in. InitContext resolves the vector, its owner, the device and the
 * limit, and the other methods work on these four cached values until the context changes.
 * Enabling queries go through one of two rule sets and fall back to the framework for unknown
 * actions. Derived classes hook in through GetAddHandler and SelectSource, and can use the helpers
 * for stereo pairs, logic addresses and the source picker.
 */
#include "EditControllerElementList.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

// The record is kept by reference, so the caller must pass one that outlives the controller.
TEditControllerElementList::TEditControllerElementList(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init,
                                                       const TElementListMembers& members)
    : TEditControllerQVBOBase(owner, init)
    , FMembers(members)
{
    for (const TQXMEditControllerAction action : FMembers.SupportedActions)
        FEnabledActions.Include(action);
    // Picker and link exist just in this kind of init record. With another kind the picker stays
    // null and ShowSourcePicker does nothing.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleSource*>(init)) {
        FSourcePicker = single->SourcePicker;
        FSourceLink = single->SourceLink;
    }
}

TEditControllerElementList::~TEditControllerElementList() = default;

std::uint32_t TEditControllerElementList::GetControllerTypeID() const
{
    // The hook starts from the member's own ID and may replace it. If it returns false, whatever
    // it wrote is dropped and the member's ID is returned.
    std::uint32_t typeID = FMembers.ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return FMembers.ControllerTypeID;
}

void TEditControllerElementList::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    if (FMembers.RenumberOption != 0)
        FOptions.Include(FMembers.RenumberOption);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerElementList::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // Each lookup builds on the one before: a context that is no vector leaves owner and device
    // null, and the limit then ends at 0.
    Bo_ns::IBlockObject* context = GetContext();
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    auto* owner = vector ? dynamic_cast<Qvd_ns::IQVObject*>(context->GetParent()) : nullptr;
    Qvd_ns::IBaseDevice* device = owner ? owner->GetDevice() : nullptr;
    Qvd_ns::IQVObject* limitObject = FMembers.LimitSource == TElementLimitSource::elsDevice
                                         ? (device ? device->AsQVO() : nullptr)
                                         : owner;
    std::int32_t read = 0;
    // A DeviceLimit function takes precedence; LimitName and LimitSource are then not used for the
    // value.
    if (FMembers.DeviceLimit)
        read = device ? FMembers.DeviceLimit(*device) : 0;
    else if (limitObject)
        read = limitObject->GetConst(FMembers.LimitName, nullptr, 0);
    // Negative results must become 0 before the conversion, because -1 as an unsigned number would
    // be 4294967295 and lift the limit.
    const auto limit = static_cast<std::uint32_t>(read > 0 ? read : 0);
    // Compared before the fields are overwritten. A new limit counts as a change even when the
    // vector is the same, since it can switch Add and Paste.
    const bool changed =
        vector != FVector || owner != FOwnerObject || device != FDevice || limit != FLimit;
    FVector = vector;
    FOwnerObject = owner;
    FDevice = device;
    FLimit = limit;
    return changed;
}

std::uint32_t TEditControllerElementList::Count() const
{
    return FVector ? FVector->Size() : 0;
}

bool TEditControllerElementList::BelowLimit() const
{
    // Strictly below: with a limit of 4, three elements still allow an add and four do not.
    // Without a vector the answer is false.
    return FVector && Count() < FLimit;
}

void TEditControllerElementList::AddWithLogicRange(std::uint16_t rangeSize,
                                                   std::uint32_t limitMessage)
{
    // Addresses are checked before the limit, so when both are used up the user sees the address
    // message. A missing owner or provider is treated like a lack of addresses.
    Qvd_ns::IAllocProvider* addresses = FOwnerObject ? FOwnerObject->GetAllocProvider() : nullptr;
    if (!addresses || !addresses->CanAllocateLogicRanges(rangeSize, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    if (BelowLimit()) {
        (void)PerformAction(ecaAdd, nullptr);
        return;
    }
    (void)Qvd_ns::ShowMessage(limitMessage, u"");
}

void TEditControllerElementList::AddRightChannel(const TTakeRightFromLeft& take,
                                                 const char16_t* undoText)
{
    Bo_ns::IQXMEditObject* left = GetFirstSelected();
    if (!left)
        return;
    // Read before the add, which may change the selection.
    const std::int32_t leftIndex = GetSelectedIndex();
    LockGUI();
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    if (PerformAction(ecaAdd, nullptr)) {
        // MoveSelection acts on whatever is selected, so this step relies on the add having
        // selected the new element. With the left channel at index 2, the right one goes to 3.
        MoveSelection(leftIndex + 1);
        Bo_ns::IQXMEditObject* right = GetFirstSelected();
        // If the selection is still on the left element, it must not be made its own right
        // channel.
        if (right && right != left)
            take(right, left);
    }
    // Reached after a failed add too, so that the edit operation and the GUI lock are closed
    // exactly as often as they were opened.
    if (FUndoManager)
        FUndoManager->EndEditOperation(undoText);
    UpdateObjectsList();
    UnlockGUI();
}

void TEditControllerElementList::MakeRightChannel(const TTakeRightFromLeft& take,
                                                  const char16_t* undoText)
{
    Bo_ns::IQXMEditObject* selected = GetFirstSelected();
    if (!selected)
        return;
    LockGUI();
    const std::int32_t index = GetSelectedIndex();
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    // Looked up while the index is still valid for the selection. The first element, index 0, has
    // no predecessor: take is skipped, yet the edit operation and the lock are still closed.
    Bo_ns::IQXMEditObject* previous = index > 0 ? GetElementObject(nullptr, index - 1) : nullptr;
    (void)ClearSelection(true);
    if (previous) {
        take(selected, previous);
        (void)SelectIndex(index);
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(undoText);
    UpdateObjectsList();
    UnlockGUI();
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerElementList::GetCaption()
{
    if (!FMembers.CaptionEnding)
        return TEditControllerQVBOBase::GetCaption();
    // The text is built from the device's type name and info text, so without a device it is
    // empty.
    if (!FDevice)
        return UString();
    return FDevice->DeviceTypeName() + u" \"" + FDevice->AsQVO()->GetInfoText() + u"\""
           + FMembers.CaptionEnding;
}

UString TEditControllerElementList::GetElementTypeName()
{
    return FMembers.ElementTypeName;
}

UString TEditControllerElementList::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    Qvd_ns::IQVObject* element = object ? AsQVObject(object) : nullptr;
    if (!element)
        return UString();
    switch (column) {
    case 0:
        // Indexes count from 0 and the column shows them from 1: the element at index 0 reads "1".
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1:
        return element->AsEditObject()->GetLabel();
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerElementList::InitActions()
{
    TECActionHandler onAdd;
    // The wrapper drops the action argument, which the handlers do not take. Without a handler
    // onAdd stays empty and is passed on like that.
    if (TActionHandler handler = GetAddHandler())
        onAdd = [handler = std::move(handler)](Platform::Ui::TAction*) { handler(); };
    (void)AddAction(ecaAdd, UString(u"ECA_") + FMembers.ActionNameInfix + u"ADD",
                    FMembers.AddCaption, std::move(onAdd), 0, u"");
    AddRemoveAndClipboardActions(*this, FMembers.ActionNameInfix, FMembers.Separated);
    // The lambda calls the virtual method, so the derived class's SelectSource runs. It captures
    // this and is valid as long as the controller lives.
    if (FMembers.SourceAction != 0)
        (void)AddAction(
            FMembers.SourceAction, FMembers.SourceActionName, FMembers.SourceCaption,
            [this](Platform::Ui::TAction*) { SelectSource(); }, 0, u"");
}

bool TEditControllerElementList::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    // A record without a clipboard class never accepts clipboard content.
    return FMembers.ClipboardClass && ClipboardHoldsClass(*this, *FMembers.ClipboardClass);
}

bool TEditControllerElementList::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    // The rule sets clear this flag for actions they do not know. It separates a definite no,
    // which stands, from no opinion, which goes to the base class.
    bool handled = true;
    const bool enabled = FMembers.Rules == TElementListRules::elrSwitchInserts
                             ? IsSwitchInsertActionEnabled(actionID, handled)
                             : IsFamilyActionEnabled(actionID, handled);
    return handled ? enabled : TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerElementList::IsFamilyActionEnabled(TQXMEditControllerAction actionID,
                                                       bool& handled)
{
    switch (actionID) {
    case ecaAdd:
        return BelowLimit();
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    // Needs room for one more element and content that fits the context. Elements cut from this
    // same list are refused unless the record sets PastesOwnCut.
    case ecaPaste:
        return BelowLimit() && CanPasteClipboard(GetContext())
               && (FMembers.PastesOwnCut || !HoldsOwnCut(*this));
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
    case ecaViewDrag:
        // Always, for the lists that support them; a list without them keeps the base's no.
        return FEnabledActions.Contains(actionID);
    case SelectionAction:
        return FEnabledActions.Contains(actionID) && FVector && GetSelectedCount() > 0;
    default:
        handled = false;
        return false;
    }
}

bool TEditControllerElementList::IsSwitchInsertActionEnabled(TQXMEditControllerAction actionID,
                                                             bool& handled)
{
    switch (actionID) {
    case ecaAdd:
    case ecaViewDrag:
        return BelowLimit();
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return BelowLimit() && CanPasteClipboard(GetContext());
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
        return true;
    // The source action of the inserts is 101, so the family's 100 is answered with a definite no
    // and does not reach the base class.
    case SelectionAction:
        return false;
    default:
        // SourceAction is known at run time from the record, so it cannot be a case label.
        if (actionID == FMembers.SourceAction)
            return GetSelectedCount() == 1;
        handled = false;
        return false;
    }
}

// ---- Source selection ----------------------------------------------------------------------

void TEditControllerElementList::ShowSourcePicker(Bo_ns::IQXMEditObject* element,
                                                  Qvd_ns::IBaseDevice* device)
{
    ShowSourcePicker(FSourcePicker, FSourceLink, element, u"Source", device);
}

void TEditControllerElementList::ShowSourcePicker(IQXMAudioPicker* picker,
                                                  Platform::Ui::TControlHandle link,
                                                  Bo_ns::IQXMEditObject* element,
                                                  const char16_t* propertyName,
                                                  Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = element ? AsQVObject(element) : nullptr;
    if (!object || !picker)
        return;
    Bo_ns::IQXMPropertyManager* properties = object->AsPropertyManager();
    // May be null when the element has no property manager or no such property; the picker is set
    // up all the same.
    Qvd_ns::TAudioID* source =
        properties ? properties->GetPropValue<Qvd_ns::TAudioID>(propertyName) : nullptr;
    Bo_ns::IBlockObject* deviceNode = device ? device->AsQVO()->AsBO() : nullptr;
    // 0 is passed when there is no device or it has no node.
    const std::uint32_t deviceNumber = deviceNode ? deviceNode->GetID() : 0;
    // The setup must come first, so that the window opens with this element's source and link
    // control.
    picker->SetupFor(deviceNumber, TPickerTarget{link, nullptr}, false, source);
    picker->ShowHostForm();
}

}  // namespace Qvlogic_ns
