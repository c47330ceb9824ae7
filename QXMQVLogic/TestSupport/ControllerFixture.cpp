#include "ControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>

#include <random>
#include <stdexcept>

namespace Testing {

namespace {

Qvd_ns::IBaseDevice* InsertFamilyDevice(Qvd_ns::TQVProject& project, std::uint32_t number)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(project.GetNetDevices()->Insert(Bo_ns::END));
    if (!device)
        throw std::runtime_error("no family device");
    (void)device->AsQVO()->AsBO()->SetID(number, 0);
    return device;
}

}  // namespace

TControllerFixture::TControllerFixture()
{
    Qvd_ns::RegisterQVTypes();
    Qxm_ctrls::InitParamTypeInfos();
    (void)Hwinfo_ns::ReleaseHWDB();
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    if (!Database)
        throw std::runtime_error("no fixture database");
    std::mt19937 random(1);
    Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
    Device = InsertFamilyDevice(*Project, 1);
    (void)Device->AsQVO()->AsEditObject()->SetLabel(u"TestCore");
    Mixer = Device->GetVirtualMixer(0);
    if (!Mixer)
        Mixer = Device->AddVirtualMixer();
    Host = &AddUnit(HostPart);
    Display = &AddUnit(DisplayPart);
    if (!Host->ConnectPart(MountPort, *Display, 1, 0))
        throw std::runtime_error("the display does not mount");
    App.Root = Project.get();
    App.FakeQVBase.ActiveProject = Project.get();
    // What the set-up recorded is no step of a test.
    if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
        undo->ClearHistory();
}

TControllerFixture::~TControllerFixture()
{
    App.FakeQVBase.ActiveProject = nullptr;
    App.Root = nullptr;
    Project.reset();
    (void)Hwinfo_ns::ReleaseHWDB();
    Qxm_ctrls::DeinitParamTypeInfos();
    Qvd_ns::UnregisterQVTypes();
}

Qvd_ns::TIOUnit& TControllerFixture::AddUnit(std::uint32_t partType, Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IBaseDevice* owner = device ? device : Device;
    Qvd_ns::IIOUnit* unit = owner->InsertIOUnit(partType, 0, 0, 0);
    if (!unit || !unit->AsIOUnitObject())
        throw std::runtime_error("no unit");
    return *unit->AsIOUnitObject();
}

Qvd_ns::IBaseDevice& TControllerFixture::AddDevice()
{
    return *InsertFamilyDevice(*Project, 2);
}

Qvd_ns::IVirtualMixer& TControllerFixture::AddMixer()
{
    Qvd_ns::IVirtualMixer* mixer = Device->AddVirtualMixer();
    if (!mixer)
        throw std::runtime_error("no further mixer");
    return *mixer;
}

std::uint32_t TControllerFixture::UnitCount(Qvd_ns::IBaseDevice* device)
{
    return (device ? device : Device)->GetIOUnits().Size();
}

std::string TControllerFixture::LastUndoText()
{
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    auto* step = undo ? dynamic_cast<Bo_ns::TUndoStep*>(undo->GetLastStep()) : nullptr;
    return step ? Platform::UStringToUtf8(step->Text) : std::string();
}

std::uint32_t TControllerFixture::UndoStepCount()
{
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    if (!undo)
        return 0;
    Platform::TStringList history;
    undo->FillHistoryList(history, 0);
    return static_cast<std::uint32_t>(history.Count());
}

void TControllerFixture::Undo()
{
    if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
        undo->Undo();
}

void TControllerFixture::UndoAsTheProgram(
    std::initializer_list<Qxm_ctrls::TQXMEditControllerBase*> controllers)
{
    const auto tell = [&](std::uint16_t code) {
        for (Qxm_ctrls::TQXMEditControllerBase* controller : controllers)
            if (controller->GetOptions()->Contains(Qxm_ctrls::ecoAppNotify))
                (void)Platform::SendMessage(controller->GetWindowHandle(),
                                            Qxm_ctrls::QXM_WM_EC_APP_NOTIFY, 0, code);
    };
    tell(Bo_ns::unUndoBegins);
    Undo();
    tell(Bo_ns::unUndoFinished);
}

}  // namespace Testing
