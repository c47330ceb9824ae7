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

TFaderWizardData::TFaderWizardData()
    : TQVObject(nullptr, 0, false, 0)
{
    SetGroupIndex(u"Main", 1);
    for (const char16_t* name : {u"FaderType", u"FaderCount"}) {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
    }
}

std::uint32_t TFaderWizardData::Value(const char16_t* name)
{
    return GetPropValue<std::uint32_t>(name, false);
}

void TTreeDevice::GetHWFittingMessageText(Bo_ns::TObjectsList* messages)
{
    if (Fitting.empty()) {
        TTestDevice::GetHWFittingMessageText(messages);
        return;
    }
    messages->Clear();
    for (const TFitting& message : Fitting)
        messages->Add(Bo_ns::TListObject(message.Value, message.Text, message.Code));
}

std::int32_t TTreeProject::GetConst(Platform::UStringView name,
                                    Bo_ns::IQXMClass* /*object*/,
                                    std::uint32_t /*defaultValue*/)
{
    return name == u"MAX_PROJECT_DEVS" ? MaxDevices : 0;
}

TTreeProject::TTreeProject()
{
    AllDevices = &DeviceVector;
}

std::int32_t TTreeProject::GetTreeChildCount() const
{
    return static_cast<std::int32_t>(DeviceVector.Size() + Extra.size());
}

Bo_ns::IBlockObject* TTreeProject::GetTreeChild(std::int32_t index) const
{
    const auto position = static_cast<std::uint32_t>(index);
    if (position < DeviceVector.Size())
        return DeviceVector.GetByIndex(position);
    return Extra[position - DeviceVector.Size()];
}

ProjectTreeFixture::ProjectTreeFixture()
{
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
    Project.Devices[device->GetID()] = device;
    return *device;
}

std::unique_ptr<Qvlogic_ns::TCtrlQVProjectTree> ProjectTreeFixture::MakeTree()
{
    auto tree = std::make_unique<Qvlogic_ns::TCtrlQVProjectTree>(nullptr, &TreeViewInit);
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    tree->SetContext(&Project, true, nullptr);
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
