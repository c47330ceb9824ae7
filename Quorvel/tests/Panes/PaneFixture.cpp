/*
 * Sets up the global state a pane test runs in and puts it back afterwards. The constructor makes
 * the fixture's own action binder current and points the fake application at the settings and the
 * tree project. Tests then add devices to that project and read back the texts the presenter was
 * asked to show.
 */
#include "PaneFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Platform/Text/UString.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Testing {

TPaneTest::TPaneTest()
{
    Qxm_ctrls::InitParamTypeInfos();
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    FPreviousBinder = Platform::Ui::GetActionBinder();
    Platform::Ui::SetActionBinder(&Binder);
    App.MainForm = &MainForm;
    Config = std::make_unique<Quorvel_ns::TQVConfig>();
    App.Config = Config.get();
    (void)Project.SetLabel(u"Fixture");
    App.Root = &Project;
    App.FakeQVBase.ActiveProject = &Project;
    App.ProjectManager.ActiveProject = &Project;
}

TPaneTest::~TPaneTest()
{
    // Cleared before the settings are freed, so the application never holds a dangling pointer.
    App.Config = nullptr;
    Config.reset();
    // Binder is a member and dies after this body.
    Platform::Ui::SetActionBinder(FPreviousBinder);
    Qxm_ctrls::DeinitParamTypeInfos();
}

TTreeDevice& TPaneTest::AddDevice(std::int32_t kind, const char16_t* label)
{
    // The device enters itself into the project's list of all devices, with a number.
    auto* device = dynamic_cast<TTreeDevice*>(Project.Owned.Insert(Bo_ns::END));
    device->Kind = kind;
    (void)device->SetLabel(label);
    Project.Devices[device->GetID()] = device;
    return *device;
}

std::vector<std::string> TPaneTest::Shown() const
{
    std::vector<std::string> texts;
    for (const Platform::Ui::TMsgRequest& request : Presenter.Requests())
        texts.push_back(Platform::UStringToUtf8(request.Text));
    return texts;
}

}  // namespace Testing
