/*
 * Carries out the device actions on the project data. Adding, duplicating and cloning go through
 * the project manager, then rebuild the element list and select a device in it. Deletion works on
 * the device's parent container directly and records its own undo step. Missing objects along the
 * way end an action with false.
 */
#include "CtrlQVProjectBase.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

// Null while there is no data application; the three callers then return false.
Qvd_ns::IQVProjectManager* ProjectManager()
{
    Qvd_ns::IQXMQVAppBase* data = TEditControllerQVBOBase::GetDataApplication();
    return data ? data->GetProjManager() : nullptr;
}

// Accepts null and passes it on at each step, so its result can go straight to SelectObjectLocked,
// which ignores null.
Bo_ns::IBlockObject* BlockOfDevice(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

/// The K7/PV wizard starts from the fader set-up the add dialog chose.
void PassFaderSettings(Qvd_ns::IBaseDevice& device, TQXMEditCtrlDragObject& params)
{
    Qvd_ns::IWizardData* wizard = device.GetWizardData();
    Qvd_ns::IQVObject* object = wizard ? wizard->AsQVObject() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    // A device without a wizard or property manager keeps its settings, and the add still
    // succeeds.
    if (!properties)
        return;
    for (const char16_t* name : {u"FaderType", u"FaderCount"})
        (void)properties->SetPropValue(name, params.GetParam<std::uint32_t>(name));
}

/// The draft the add-clone dialog chose ("Draft", a device number) when it names a family
/// device of the project; otherwise the device the action was started on.
Qvd_ns::IBaseDevice* ChosenDraft(Qvd_ns::IQVProject* project,
                                 Qvd_ns::IBaseDevice& source,
                                 TQXMEditCtrlDragObject& params)
{
    // Zero stands for no choice. With 3, device 3 is taken if it exists and is a family device;
    // otherwise the source is used.
    const std::uint32_t number = params.GetParam<std::uint32_t>(u"Draft");
    Qvd_ns::IBaseDevice* chosen = number != 0 && project ? project->GetDevice(number) : nullptr;
    return chosen && chosen->DeviceKind() == Qvd_ns::IBaseDevice::KindFamily ? chosen : &source;
}

}  // namespace

Qvd_ns::IBaseDevice* TCtrlQVProjectBase::GetFirstSelectedDevice()
{
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    return first ? dynamic_cast<Qvd_ns::IBaseDevice*>(first) : nullptr;
}

Qvd_ns::IBaseDevice* TCtrlQVProjectBase::FirstSourceDevice(TQXMEditCtrlDragObject* params)
{
    if (!params || params->GetSrcObjects().Empty())
        return nullptr;
    const Bo_ns::TListObject& first = params->GetSrcObjects().Front();
    // An edit object settles the answer: if it is not a device the result is null, and the block
    // object is not tried.
    if (Bo_ns::IQXMEditObject* object = first.GetEditObject())
        return dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    return dynamic_cast<Qvd_ns::IBaseDevice*>(first.GetObject<Bo_ns::IBlockObject>());
}

bool TCtrlQVProjectBase::AddDeviceOfKind(std::int32_t kind, TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IQVProjectManager* manager = ProjectManager();
    Qvd_ns::IBaseDevice* device = manager ? manager->AddDevice(kind) : nullptr;
    if (!device)
        return false;
    // Kind 8 is the K7/PV Config entry of the action table. Its settings are written before the
    // list is rebuilt and the device selected.
    if (kind == 8 && params)
        PassFaderSettings(*device, *params);
    // The list must be rebuilt first: SelectObjectLocked looks the device up among the listed
    // elements and does nothing if it is not found.
    UpdateObjectsList();
    SelectObjectLocked(BlockOfDevice(device));
    return true;
}

bool TCtrlQVProjectBase::DuplicateDevice(TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IBaseDevice* source = FirstSourceDevice(params);
    Qvd_ns::IQVProjectManager* manager = ProjectManager();
    // The manager is called last in the condition, so nothing is duplicated unless both the source
    // and the manager exist.
    if (!source || !manager || !manager->DuplicateDevice(source))
        return false;
    UpdateObjectsList();
    // The source is selected, not the copy, unlike after an add.
    SelectObjectLocked(BlockOfDevice(source));
    return true;
}

bool TCtrlQVProjectBase::CloneDevice(TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IBaseDevice* source = FirstSourceDevice(params);
    Qvd_ns::IQVProjectManager* manager = ProjectManager();
    // A source also proves that params is not null, since FirstSourceDevice returns null without
    // parameters. The dereferences below rely on this.
    if (!source || !manager)
        return false;
    const bool cloned =
        manager->AddDraftDevices(ChosenDraft(GetProject(), *source, *params),
                                 params->GetParam<std::uint32_t>(u"NumberOfDevices"));
    if (cloned) {
        UpdateObjectsList();
        SelectObjectLocked(BlockOfDevice(source));
    }
    return cloned;
}

bool TCtrlQVProjectBase::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    Bo_ns::IQXMEditObject* object = listObject ? listObject->GetEditObject() : nullptr;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    if (!device)
        return false;
    // The list entry lets go of the device before the device is removed from its container.
    // Further work uses the pointer taken above, and a false return below leaves the entry empty.
    listObject->ReleaseObject();
    Qvd_ns::IQVObject* projectObject = device->AsQVO();
    Qvd_ns::IQVProject* project = projectObject ? projectObject->GetProject() : nullptr;
    Bo_ns::IBlockObject* element = BlockOfDevice(device);
    Bo_ns::IBlockObject* container = element ? element->GetParent() : nullptr;
    if (!project || !container)
        return false;
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    if (undo) {
        undo->BeginEditOperation();
        // The container is saved, not the device, because its children are what changes. This has
        // to come before DeleteSubBO so that the saved state still includes the device.
        undo->SaveObject(container, u"Delete Device", u"", u"");
    }
    // Also runs without an undo manager; the deletion then simply has no undo step.
    container->DeleteSubBO(element);
    // Closes the operation begun above under the same condition. A return added in between would
    // leave it open.
    if (undo)
        undo->EndEditOperation(u"Delete Device");
    return true;
}

}  // namespace Qvlogic_ns
