// The single-device controller: the device's name edited in place and its logic property
// picked in the logic-source picker.

#include "Ctrldevice.h"

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

// Takes the picker, link edit and property name only from a single-logic record. With any other
// init, including null, the cast fails and the three fields keep their defaults; the null picker
// then makes SelectLogicSource return without doing anything.
TEditControllerDevice::TEditControllerDevice(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(SelectLogicAction);
    if (const auto* record = dynamic_cast<const TQXMEditCtrlInitTypeSingleLogic*>(init)) {
        FLogicFrame = record->SourcePicker;
        FProtoLogicLink = record->Object;
        // This name has two uses: InitActions passes it to AddAction as a text, and
        // SelectLogicSource looks up the device's property by it.
        FLogicPropertyName = record->Caption;
    }
    // A device's name is its network host name, not a text the device shows.
    if (TECLabelEditGUIProvider* labels = GetLabelEditProvider())
        labels->SetCharFilter(&Bo_ns::CharFilterHostName());
}

TEditControllerDevice::~TEditControllerDevice() = default;

// A handler in FOnGetControllerTypeID can replace the type id, but only by returning true. If it
// writes 500 into typeID and returns false, the local value is dropped and ControllerTypeID is
// returned.
std::uint32_t TEditControllerDevice::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerDevice::GetElementTypeName()
{
    return u"Device";
}

bool TEditControllerDevice::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    // Enabled also without a device: the frame's button stays usable and simply does nothing.
    if (actionID == SelectLogicAction)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerDevice::InitActions()
{
    (void)AddAction(
        SelectLogicAction, FLogicPropertyName, u"Select...",
        [this](Platform::Ui::TAction*) { SelectLogicSource(); }, 0, u"");
}

bool TEditControllerDevice::SetElementLabel(Bo_ns::IQXMEditObject* object,
                                            const UString& label,
                                            TQXMEditCtrlDragObject* /*params*/)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    Qvd_ns::IQVObject* qvObject = device ? device->AsQVO() : nullptr;
    // The write needs a device, its object and a property manager. If one of them is null the
    // label is dropped, and the result is still true.
    if (Bo_ns::IQXMPropertyManager* properties = qvObject ? qvObject->AsPropertyManager() : nullptr)
        (void)properties->SetPropValue(u"Name", label);
    return true;
}

// The base call comes first because FContext is read after it. Its result is dropped: only a
// different object pointer counts as a change, so the same device with edited properties reports
// false. A context that is not an IQVObject clears FDevice and leaves the list empty.
bool TEditControllerDevice::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* device = dynamic_cast<Qvd_ns::IQVObject*>(FContext);
    const bool changed = device != FDevice;
    FDevice = device;
    return changed;
}

void TEditControllerDevice::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* /*parent*/,
                                            std::int32_t /*level*/)
{
    if (!list || !FDevice)
        return;
    // The list entry carries the block id, or 0 when the device has no block interface.
    Bo_ns::IBlockObject* block = FDevice->AsBO();
    list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(FDevice->AsEditObject()),
                                 block ? static_cast<std::int32_t>(block->GetID()) : 0, UString(),
                                 0));
}

void TEditControllerDevice::SelectLogicSource()
{
    if (!FDevice || !FLogicFrame)
        return;
    // The current value stays null when there is no property manager or no property name; the
    // picker is still opened, with null as its selection.
    Bo_ns::IQXMPropertyManager* properties = FDevice->AsPropertyManager();
    Qvd_ns::TLogicID* current = properties && !FLogicPropertyName.empty()
                                    ? properties->GetPropValue<Qvd_ns::TLogicID>(FLogicPropertyName)
                                    : nullptr;
    // A device is its own owner.
    auto* owner = dynamic_cast<Qvd_ns::IBaseDevice*>(FDevice);
    if (!owner)
        owner = FDevice->GetDevice();
    // The picker is given the owner's block id: an owner with block id 12 gives 12, and 0 stands
    // for no owner or no block.
    Qvd_ns::IQVObject* ownerObject = owner ? owner->AsQVO() : nullptr;
    Bo_ns::IBlockObject* ownerBlock = ownerObject ? ownerObject->AsBO() : nullptr;
    const std::uint32_t deviceNumber = ownerBlock ? ownerBlock->GetID() : 0;
    // Setup has to precede ShowHostForm so that the form opens on this device's destination and
    // value.
    FLogicFrame->SetupFor(deviceNumber, TPickerTarget{FProtoLogicLink, nullptr}, false, current);
    FLogicFrame->ShowHostForm();
}

}  // namespace Qvlogic_ns
