/*
 * Sets up an in-memory project, the fake application around it and a project tree whose view calls
 * land in a log. Application, base and project manager all point to the same project, so that a
 * change made through one is seen by the tree. Tests usually add devices first and then make the
 * tree.
 */
#include "ProjectTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>

namespace Testing {

namespace {

int TreeViewControl;
const Bo_ns::TQXMEditCtrlBaseInit TreeViewInit{Platform::Ui::TControlHandle{&TreeViewControl}};

}  // namespace

ProjectTreeFixture::ProjectTreeFixture()
{
    // Paired with the call in the destructor, so each test starts with the parameter types
    // registered and leaves none behind.
    Qxm_ctrls::InitParamTypeInfos();
    App.Root = &Project;
    App.FakeQVBase.ActiveProject = &Project;
    App.ProjectManager.ActiveProject = &Project;
}

ProjectTreeFixture::~ProjectTreeFixture()
{
    Qxm_ctrls::DeinitParamTypeInfos();
}

TTreeDevice& ProjectTreeFixture::AddDevice(std::int32_t kind, const char16_t* label)
{
    // The device enters itself into the project's list of all devices, with a number.
    auto* device = dynamic_cast<TTreeDevice*>(Project.Owned.Insert(Bo_ns::END));
    device->Kind = kind;
    (void)device->SetLabel(label);
    // The map is keyed by the number the device got on insertion. A test that renumbers devices
    // has to refill it.
    Project.Devices[device->GetID()] = device;
    return *device;
}

std::unique_ptr<Qvlogic_ns::TCtrlQVProjectTree> ProjectTreeFixture::MakeTree()
{
    auto tree = std::make_unique<Qvlogic_ns::TCtrlQVProjectTree>(nullptr, &TreeViewInit);
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    tree->SetContext(&Project, true, nullptr);
    // Drops the calls made while building.
    App.Log.Calls.clear();
    return tree;
}

std::int32_t ProjectTreeFixture::RowOf(Qvlogic_ns::TCtrlQVProjectTree& tree,
                                       Bo_ns::IBlockObject& object)
{
    return tree.IndexOfElement(dynamic_cast<Bo_ns::IQXMEditObject*>(&object));
}

Bo_ns::IBlockObject* ProjectTreeFixture::FirstSelected(Qvlogic_ns::TCtrlQVProjectTree& tree)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(tree.GetFirstSelected());
}

std::vector<std::string> ProjectTreeFixture::TakeViewCalls()
{
    std::vector<std::string> calls = App.Log.Actions();
    App.Log.Calls.clear();
    return calls;
}

}  // namespace Testing
