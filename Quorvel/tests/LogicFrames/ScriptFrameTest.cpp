// The script frame on the fixture device's scripts: the edit permission, the memo written on
// leaving it, and a verification through the server stand-in on a simulated device that runs
// the test file and answers with its log.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/Cursor.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/TestSupport/VirtualClientClock.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <Quorvel/LogicFrames/ScriptFrame.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TScriptFrm;

namespace {

/// 2026-12-30 12:00:00 UTC.
constexpr std::int64_t StartWallUs = 1798632000LL * 1000000;
constexpr std::uint32_t SimulatorIP = 0xC0A8010A;

// A null pointer becomes the text (none), so comparing a file that is not there gives a readable
// failure instead of a crash.
std::string Text(const std::vector<std::uint8_t>* bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

}  // namespace

// Puts scripts into the device's list, shows the frame on that list and compares the widgets with
// the stored properties. Scripts are added before the frame is made, and a row is then selected
// through the controller. ScriptVerifyTest builds on these helpers and adds the client, the server
// and a simulated device.
class ScriptFrameTest : public LogicFramesFixture
{
protected:
    ScriptFrameTest() { SelectTree(Vector(Logic().GetScripts())); }

    // The text goes directly into the Script property and not through the memo, so the frame meets
    // it as existing data. The list keeps the object; the caller gets a plain pointer to it.
    Qvd_ns::IQVObject* AddScript(const char16_t* label, const char16_t* text)
    {
        Qvd_ns::IQVObject* script = AddElement(Logic().GetScripts());
        (void)script->AsEditObject()->SetLabel(label);
        (void)script->AsPropertyManager()->SetPropValue(u"Script", Platform::UString(text));
        return script;
    }
    std::unique_ptr<TScriptFrm> Frame()
    {
        auto frame = Show<TScriptFrm>(Quorvel_ns::FrameClass_TScriptFrm);
        frame->resize(640, 420);
        return frame;
    }
    // Reads the stored object instead of the widgets, so a check shows what was really written.
    static Platform::UString Property(Qvd_ns::IQVObject* script, const char16_t* name)
    {
        return script->AsPropertyManager()->GetPropertyText(name, nullptr, u"");
    }
};

TEST_F(ScriptFrameTest, LeavingTheMemoWritesTheWholeTextWithItsTabs)
{
    Qvd_ns::IQVObject* script = AddScript(u"Lights", u"old");
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    ASSERT_TRUE(frame->GroupBoxScriptEdit->isEnabled());
    EXPECT_EQ(frame->ScriptLabel->text(), QStringLiteral("Lights"));
    EXPECT_EQ(frame->CmdList->toPlainText(), QStringLiteral("old"));
    // This changes the widget alone. The script still holds the old text until the memo loses the
    // focus.
    frame->CmdList->setPlainText(QStringLiteral("if ($a)\n\techo 1;\n"));
    // Taken after the memo has its new text, so the count covers just the write on leaving.
    const std::uint32_t steps = UndoStepCount();
    QFocusEvent leave(QEvent::FocusOut);
    // The event is sent directly, so the test does not need real keyboard focus. sendEvent returns
    // after the event is handled, so the property can be read at once.
    QApplication::sendEvent(frame->CmdList, &leave);
    // The tab and the final line break are part of the comparison; trimming or replacing either
    // would fail here.
    EXPECT_EQ(Property(script, u"Script"), u"if ($a)\n\techo 1;\n");
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

// The script is selected first and then deselected, so the label and the memo have something to
// lose.
TEST_F(ScriptFrameTest, WithoutAScriptTheEditGroupIsEmptyAndDisabled)
{
    AddScript(u"Lights", u"echo 1;");
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBoxScriptEdit->isEnabled());
    EXPECT_TRUE(frame->ScriptLabel->text().isEmpty());
    EXPECT_TRUE(frame->CmdList->toPlainText().isEmpty());
    EXPECT_TRUE(frame->InfoLabel->text().isEmpty());
}

TEST_F(ScriptFrameTest, VerifyOverrideShowsFromUserLevelOne)
{
    for (const std::int32_t level : {0, 1}) {
        // The level is set before the frame is made, and each pass makes a new frame.
        App.UserLevel = level;
        auto frame = Frame();
        // Level 0 must give hidden and level 1 shown. isHidden looks at the button's own state, so
        // it does not matter here whether its parents are visible.
        EXPECT_EQ(!frame->Button2->isHidden(), level > 0) << level;
        EXPECT_EQ(frame->Button2->text(), QStringLiteral("Verify (QXM)"));
    }
}

TEST_F(ScriptFrameTest, WithoutTheEditPermissionTheMemoIsReadOnlyAndVerifyHidden)
{
    auto frame = Frame();
    EXPECT_TRUE(frame->GetController().IsEditAllowed());
    EXPECT_FALSE(frame->CmdList->isReadOnly());
    EXPECT_FALSE(frame->Button1->isHidden());
    // The writable colour is remembered and later compared for difference, so the test does not
    // depend on a particular palette.
    const QColor writable = frame->CmdList->palette().color(QPalette::Base);
    frame->GetController().SetEditAllowed(false);
    // Carries the controller's changed permission over to the memo and the button.
    frame->ShowEditPermission();
    EXPECT_TRUE(frame->CmdList->isReadOnly());
    EXPECT_TRUE(frame->Button1->isHidden());
    EXPECT_NE(frame->CmdList->palette().color(QPalette::Base), writable);
}

/// The main window's part of a verification: it connects the application's client to the
/// simulated device when the test lets it.
class TConnectingMainForm : public Qvd_ns::IQVMainForm
{
public:
    // The window's handler captures this, so the object must stay where it was built; the fixture
    // therefore holds it through a pointer.
    explicit TConnectingMainForm(Qxmcc_ns::TQXMCommunicationClient& client)
        : FClient(client)
        , FWindow([this](Platform::TMessage& message) { Handle(message); })
    {}
    Platform::HWND GetMessageHandle() const override { return FWindow.Handle(); }

    bool Connect = true;
    // PID and DID name the device to connect to. They must match the simulated device's identity,
    // and the fixture fills them in before a test runs.
    std::uint32_t PID = 0;
    std::uint32_t DID = 0;
    std::vector<Platform::UString> Prompts;

private:
    // Answers a connect request inside the message itself: the result is 1 for an open connection
    // and 0 otherwise. Other messages leave here with their result untouched.
    void Handle(Platform::TMessage& message)
    {
        if (message.Msg != Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE)
            return;
        // WParam carries a pointer to the prompt's text. It is recorded before Connect is looked
        // at, so a refused request leaves its prompt as well.
        Prompts.emplace_back(reinterpret_cast<const char16_t*>(message.WParam));
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(PID);
        address.SetDID(DID);
        // With Connect false the client is not called at all, and the result is 0.
        message.Result = Connect && FClient.OpenConnection(address) ? 1 : 0;
    }

    // Not owned, so the client has to outlive this object.
    Qxmcc_ns::TQXMCommunicationClient& FClient;
    Platform::TMessageWindow FWindow;
};

// Runs a verification from end to end without hardware. The frame asks the main window to connect,
// TConnectingMainForm opens the client on the simulated device, the frame sends the test file,
// waits for the answer block and takes the log as the result. Tests set the device's answer, log
// and faults before they run this path, and afterwards read what arrived on the device.
class ScriptVerifyTest : public ScriptFrameTest
{
protected:
    ScriptVerifyTest()
    {
        // Clears what earlier tests in this process left in the client's shared state; it must
        // come before the client below is created.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        Devsim_ns::TSimDeviceIdentity identity;
        identity.IP = SimulatorIP;
        // The IDs come from the open project and its device, and the same two go to MainForm
        // further down, so the connection request finds this simulated device.
        identity.PID = Project->GetProjectIDBigEndian();
        identity.DID = Device->AsQVO()->AsBO()->GetID();
        identity.DeviceType = 8;
        identity.Name = u"Sim";
        Sim = std::make_shared<Devsim_ns::TSimDevice>(identity);
        Sim->SetListedIn(true, true);
        Server.Core->AddDevice(Sim);
        // A wait for a block that does not come passes in virtual time.
        Server.Core->SetEmptyWait(
            [this](std::uint32_t ms) { Clock.Advance(std::int64_t{ms} * 1000); });
        Client = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
        MainForm = std::make_unique<TConnectingMainForm>(*Client);
        MainForm->PID = identity.PID;
        MainForm->DID = identity.DID;
        App.CommunicationClient = Client.get();
        App.MainForm = MainForm.get();
    }
    // The application's pointers are cleared first, so nothing can reach an object that is about
    // to go. The main window follows before the client, because it holds a reference to it.
    ~ScriptVerifyTest() override
    {
        App.MainForm = nullptr;
        App.CommunicationClient = nullptr;
        MainForm.reset();
        Client.reset();
    }
    /// The device runs the test file when asked and leaves its log.
    void DeviceAnswers(const std::string& log)
    {
        // The same block ID serves as request and answer. Answer and log are set separately, so a
        // test can supply one without the other.
        Sim->SetAnswer(Quorvel_ns::ScriptVerifyBlockID, Quorvel_ns::ScriptVerifyBlockID);
        Sim->SetFile(Quorvel_ns::ScriptVerifyLogFile, {log.begin(), log.end()});
    }
    // Asks the server which device belongs to the client's handle, so the check does not rest on
    // what the client believes.
    bool Connected() const
    {
        return Server.Core->ConnectedDevice(Client->GetClientHandle()) != nullptr;
    }

    // Counts in microseconds, which is why the empty wait multiplies by 1000: a wait of 5 ms moves
    // the clock by 5000.
    Platform::TManualTimeSource Clock{0, StartWallUs};
    // The clocks and their scopes stand before the server and the client. Members are destroyed in
    // reverse order, so the simulated time stays in force until those are gone.
    Platform::TTimeSourceScope ClockScope{Clock};
    // The client's waits run on this clock, so five seconds without an answer pass at once.
    Qxmcc_ns::TVirtualClientClock ClientClock{Clock};
    Qxmcc_ns::TClientClockScope ClientClockScope{ClientClock};
    TStandInCore Server;
    std::shared_ptr<Devsim_ns::TSimDevice> Sim;
    std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> Client;
    std::unique_ptr<TConnectingMainForm> MainForm;
};

TEST_F(ScriptVerifyTest, TheDeviceGetsTheTestFileAndItsLogIsTheResult)
{
    DeviceAnswers("OK");
    auto frame = Frame();
    Platform::UString error;
    // Connecting is a step of its own and must come before ScriptVerifyRun; the ASSERT stops the
    // test if it fails.
    ASSERT_TRUE(frame->ScriptVerifyConnect(error));
    ASSERT_EQ(MainForm->Prompts.size(), 1u);
    EXPECT_EQ(MainForm->Prompts[0], u"Select device for script verification");
    Platform::UString answer;
    EXPECT_TRUE(frame->ScriptVerifyRun("echo\t'x';\n", answer));
    EXPECT_EQ(answer, u"OK");
    // The text reaches the device byte for byte, with its tab, quotes and line break.
    EXPECT_EQ(Text(Sim->File(Quorvel_ns::ScriptVerifyIncludeFile)), "echo\t'x';\n");
    // The run has to give back any cursor it set; the failing runs below are checked for this too.
    EXPECT_EQ(Platform::Ui::GetOverrideCursor(), Platform::Ui::crDefault);
    // A direct caller ends the connection itself, since ScriptVerifyRun leaves that to the caller.
    frame->ScriptVerifyDisconnect();
    EXPECT_FALSE(Connected());
}

TEST_F(ScriptVerifyTest, VerifyRunsTheSelectedScriptOnTheDeviceAndShowsItsStatus)
{
    DeviceAnswers("OK");
    Qvd_ns::IQVObject* script = AddScript(u"Lights", u"echo 1;");
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    // The idle turn brings the button's state up to date. A click on a disabled button would do
    // nothing, hence the ASSERT that follows.
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->Button1->isEnabled());
    frame->Button1->click();
    // The expected text comes from the same builder that wraps a script for the test, so its
    // wording is not repeated here.
    EXPECT_EQ(Text(Sim->File(Quorvel_ns::ScriptVerifyIncludeFile)),
              Qvlogic_ns::TEditControllerScript::BuildTestText(u"echo 1;"));
    EXPECT_EQ(Property(script, u"Status"), u"OK");
    EXPECT_EQ(Property(script, u"Tested"), u"1");
    EXPECT_EQ(frame->InfoLabel->text(), QStringLiteral("OK"));
    // A verification started by the button also closes the connection at its end.
    EXPECT_FALSE(Connected());
}

TEST_F(ScriptVerifyTest, WithoutAnAnswerBlockTheDeviceReturnedNoResult)
{
    // The log is in place and says OK, but no answer block is set. The result must not be taken
    // from the log alone.
    Sim->SetFile(Quorvel_ns::ScriptVerifyLogFile, {'O', 'K'});
    auto frame = Frame();
    Platform::UString error;
    ASSERT_TRUE(frame->ScriptVerifyConnect(error));
    Platform::UString answer;
    // The wait for the answer runs out on the simulated clock, so this failure costs no real time.
    EXPECT_FALSE(frame->ScriptVerifyRun("x", answer));
    EXPECT_EQ(answer, u"Device returned no result");
    EXPECT_EQ(Platform::Ui::GetOverrideCursor(), Platform::Ui::crDefault);
}

TEST_F(ScriptVerifyTest, ARefusedSendCouldNotSendTheScript)
{
    // The device would answer OK, so the refused transfer is the sole cause of the failure.
    DeviceAnswers("OK");
    Devsim_ns::TSimTransferFaults faults;
    faults.RefuseCode = 0x82010005;
    faults.RefuseText = "disk full";
    // The fault concerns the transfer, so connecting still succeeds. The user then gets the
    // frame's own message, not the device's code or its disk full text.
    Sim->SetTransferFaults(faults);
    auto frame = Frame();
    Platform::UString error;
    ASSERT_TRUE(frame->ScriptVerifyConnect(error));
    Platform::UString answer;
    EXPECT_FALSE(frame->ScriptVerifyRun("x", answer));
    EXPECT_EQ(answer, u"Could not send script to device");
    EXPECT_EQ(Platform::Ui::GetOverrideCursor(), Platform::Ui::crDefault);
}

TEST_F(ScriptVerifyTest, AMainWindowThatDoesNotConnectCouldNotConnect)
{
    // The main window still receives the request but answers 0, which the frame has to turn into
    // its error text.
    MainForm->Connect = false;
    auto frame = Frame();
    Platform::UString error;
    EXPECT_FALSE(frame->ScriptVerifyConnect(error));
    EXPECT_EQ(error, u"Could not connect to device");
    EXPECT_FALSE(Connected());
}

}  // namespace Testing
