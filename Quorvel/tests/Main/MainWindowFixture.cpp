/*
 * Supplies the frames that the main window tests display, and brings one window up and down around
 * each test. The frame classes are constants that pair a class name with a creation function, so
 * the window can build the frames without knowing their types. The frames report and are steered
 * through function-local statics, which outlive any single frame, and the fixture's constructor
 * resets them. Start comes on top for the tests that need a running application with its project.
 */
#include "MainWindowFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>

#include <stdexcept>

namespace Testing {

namespace {

// Throws before any frame exists. The build failure test looks for this text in the reported
// message, so the two change together.
Quorvel_ns::TBaseFrame* CreateBrokenFrame(QWidget*)
{
    throw std::runtime_error("the view cannot be built");
}

}  // namespace

std::vector<std::string>& MainFrameLog()
{
    static std::vector<std::string> log;
    return log;
}

const Qvd_ns::TQVFrameClass FrameClass_TShownFrm(u"TShownFrm",
                                                 &Quorvel_ns::CreateFrameOf<TShownFrm>);
const Qvd_ns::TQVFrameClass FrameClass_TOtherFrm(u"TOtherFrm",
                                                 &Quorvel_ns::CreateFrameOf<TOtherFrm>);
const Qvd_ns::TQVFrameClass FrameClass_TBrokenFrm(u"TBrokenFrm", &CreateBrokenFrame);
const Qvd_ns::TQVFrameClass FrameClass_TCountingPane(u"TCountingPane",
                                                     &Quorvel_ns::CreateFrameOf<TCountingPane>);

TShownFrm::TShownFrm(QWidget* owner)
    : TShownFrm(owner, FrameClass_TShownFrm)
{}

// A derived frame hands its own class up here, and the inherited hooks then log under its name, as
// in "TOtherFrm.InitFrame".
TShownFrm::TShownFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass)
    : Quorvel_ns::TBaseFrame(owner, frameClass)
{}

Platform::UString& TShownFrm::Caption()
{
    static Platform::UString caption;
    return caption;
}

bool& TShownFrm::Refuse()
{
    static bool refuse = false;
    return refuse;
}

bool TShownFrm::CanLeave()
{
    return !Refuse();
}

void TShownFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    // Kept only for comparison; the frame does not own the object.
    Selected = object;
    MainFrameLog().push_back(Platform::UStringToUtf8(GetClassName()) + ".SelectObject");
}

void TShownFrm::InitFrame()
{
    MainFrameLog().push_back(Platform::UStringToUtf8(GetClassName()) + ".InitFrame");
}

void TShownFrm::ExitFrame()
{
    MainFrameLog().push_back(Platform::UStringToUtf8(GetClassName()) + ".ExitFrame");
}

TOtherFrm::TOtherFrm(QWidget* owner)
    : TShownFrm(owner, FrameClass_TOtherFrm)
{}

// The base is complete before the members are initialised, so GetContainer() can be used for the
// controller.
TCountingPane::TCountingPane(QWidget* owner)
    : Quorvel_ns::TBaseFrame(owner, FrameClass_TCountingPane)
    , Controller(std::make_unique<TCountingController>(&GetContainer(), nullptr, "count"))
{}

TCountingPane::~TCountingPane() = default;

bool& TCountingPane::Counts()
{
    static bool counts = true;
    return counts;
}

void TCountingPane::WndProc(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY:
        Heard.push_back(message.Msg);
        message.Result = Counts() ? 1 : 0;
        return;
    case Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY: {
        // WParam carries the address of the asker's structure. It receives a plain pointer, while
        // the pane goes on owning the controller.
        auto* query = reinterpret_cast<Qvd_ns::TQVPaneQuery*>(message.WParam);
        query->Controller = Controller.get();
        query->Text = u"Counted elements";
        message.Result = 1;
        return;
    }
    case Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED:
    case Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED:
        Heard.push_back(message.Msg);
        return;
    default:
        Quorvel_ns::TBaseFrame::WndProc(message);
    }
}

TMainWindowTest::TMainWindowTest()
{
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    // These statics keep their values from one test to the next in the same process, so they are
    // reset before the window exists.
    MainFrameLog().clear();
    TShownFrm::Caption() = u"Project \"Fixture\"";
    TShownFrm::Refuse() = false;
    TCountingPane::Counts() = true;
    Form = std::make_unique<Quorvel_ns::TQVMainForm>(*Startup);
}

TMainWindowTest::~TMainWindowTest()
{
    // The order matters: the window was built on Startup, so it is shut down and destroyed first.
    // The dialogs, switched off by Start, are switched on again for later tests.
    if (Form)
        Form->ShutdownQuorvel();
    Form.reset();
    Startup.reset();
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

void TMainWindowTest::Start()
{
    Form->StartQuorvel();
    // The editor's start switches the dialogs on; a test answers nothing.
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
}

Bo_ns::IBlockObject* TMainWindowTest::ProjectRoot() const
{
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    // Without an application or an active project the result is null.
    Qvd_ns::IQVProject* project = app ? app->GetActiveProject() : nullptr;
    return project ? project->AsQVO()->AsBO() : nullptr;
}

}  // namespace Testing
