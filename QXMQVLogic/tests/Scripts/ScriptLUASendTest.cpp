// The Lua script controller sending its text to a simulated device behind the server
// stand-in's core: what the device stores, and the failures of each step.

#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Scripts/Ctrlscriptlua.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Testing {

using Platform::UString;
using Qvlogic_ns::TEditControllerScriptLUA;

constexpr std::uint32_t SimulatorIP = 0xC0A8010A;

class ScriptLUASendTest : public TLogicFixture
{
protected:
    ScriptLUASendTest()
    {
        // The client keeps state for the whole process, so it is reset before this test's client
        // exists; otherwise one test could see what an earlier one left.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        Devsim_ns::TSimDeviceIdentity identity;
        identity.IP = SimulatorIP;
        // Both ids come from the fixture's project and device and are passed to UseDialog() below
        // as well, so the dialog finds exactly this simulator.
        identity.PID = Project->GetProjectIDBigEndian();
        identity.DID = Device->AsQVO()->AsBO()->GetID();
        identity.DeviceType = 8;
        identity.Name = u"Sim";
        Sim = std::make_shared<Devsim_ns::TSimDevice>(identity);
        Sim->SetListedIn(true, true);
        Server.Core->AddDevice(Sim);
        UseDialog(identity.PID, identity.DID);

        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        Lua = std::make_unique<TEditControllerScriptLUA>(&Owner, &init);
        Lua->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Lua->SetContext(&Script(), true, nullptr);
    }
    ~ScriptLUASendTest() override
    {
        // The controller goes first, while server, device and dialog still exist. The presenter is
        // registered by raw pointer and has to be unregistered before Dialog is destroyed with the
        // members.
        Lua.reset();
        Qxmcc_ns::SetConnectionDialogPresenter(nullptr);
    }

    /// The headless dialog picks the device with these ids from the broadcast list.
    void UseDialog(std::uint32_t pid, std::uint32_t did)
    {
        // The assignment destroys the presenter registered before, so the new one must be
        // registered right after it.
        Dialog = std::make_unique<Qxmcc_ns::THeadlessConnectionDialogPresenter>(
            Qxmcc_ns::THeadlessConnectionDialogPresenter::TPreset{pid, did});
        Qxmcc_ns::SetConnectionDialogPresenter(Dialog.get());
    }
    Qvd_ns::TScriptLUA& Script() { return dynamic_cast<Qvd_ns::TLogic&>(Logic()).GetScriptLUA(); }
    // Looks the connection up by the client's own handle; null means the core holds no connected
    // device for it.
    void ExpectClosed()
    {
        const std::uint32_t handle = Lua->GetClient().GetClientHandle();
        EXPECT_EQ(Server.Core->ConnectedDevice(handle), nullptr);
    }

    TStandInCore Server;
    std::shared_ptr<Devsim_ns::TSimDevice> Sim;
    std::unique_ptr<Qxmcc_ns::THeadlessConnectionDialogPresenter> Dialog;
    std::unique_ptr<TEditControllerScriptLUA> Lua;
};

TEST_F(ScriptLUASendTest, TheEditedTextReachesTheDeviceFileInCodePage1252)
{
    (void)Script().SetPropValue(u"Script", u"x = 1\n");
    // Traced by character: U+00E9 becomes byte E9, U+20AC becomes 80, and U+4E00, which the code
    // page lacks, becomes a question mark. Line feeds stay as they are.
    Lua->SetText(u"-- caf\u00E9 \u20AC \u4E00\nx = 2\n", 0);
    ASSERT_TRUE(Lua->IsModified());
    Lua->SendScript();
    EXPECT_TRUE(Presenter.Requests().empty());
    const std::vector<std::uint8_t>* stored = Sim->File("/tmp/lua/script.lua");
    ASSERT_NE(stored, nullptr);
    const std::string expected = "-- caf\xE9 \x80 ?\nx = 2\n";
    EXPECT_EQ(std::string(stored->begin(), stored->end()), expected);
    // Sending takes the edited text but does not save it: the property keeps the old text and the
    // edit still counts as modified.
    EXPECT_EQ(Script().GetPropertyText(u"Script", nullptr, u""), u"x = 1\n");
    EXPECT_TRUE(Lua->IsModified());
    ExpectClosed();
}

TEST_F(ScriptLUASendTest, ADeviceThatIsNotFoundCannotBeOpened)
{
    // No simulated device carries these ids, so the send ends before there is a connection.
    UseDialog(0x12345678, 77);
    Lua->SetText(u"x", 0);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    Lua->SendScript();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Could not open connection!");
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(Sim->File("/tmp/lua/script.lua"), nullptr);
    ExpectClosed();
}

TEST_F(ScriptLUASendTest, ATransferTheDeviceRefusesIsReportedAndTheConnectionCloses)
{
    Devsim_ns::TSimTransferFaults faults;
    faults.RefuseCode = 0x82020005;
    faults.RefuseText = "busy";
    Sim->SetTransferFaults(faults);
    Lua->SetText(u"x", 0);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    Lua->SendScript();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    // The message is the controller's own text; the device's code and its "busy" do not appear in
    // it.
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Could not transfer script!");
    EXPECT_EQ(Sim->File("/tmp/lua/script.lua"), nullptr);
    ExpectClosed();
}

TEST_F(ScriptLUASendTest, ATextWithoutRoomForItsBufferIsNotSent)
{
    Lua->SetText(u"x = 1", 0);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    // Memory runs out once the device is connected, before the text's buffer is made.
    std::unique_ptr<Platform::TMemoryStreamGrowthFailure> noRoom;
    // The guard lives outside the callback so that the failure lasts beyond it, through the rest
    // of SendScript(). Set up any earlier, it could already disturb the connecting.
    Sim->OnConnect([&noRoom](Devsim_ns::TSimDevice&) {
        noRoom = std::make_unique<Platform::TMemoryStreamGrowthFailure>();
    });
    Lua->SendScript();
    // Ends the failure before the checks and the teardown, which may need memory streams
    // themselves.
    noRoom.reset();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Could not prepare script for transfer!");
    EXPECT_EQ(Sim->File("/tmp/lua/script.lua"), nullptr);
    ExpectClosed();
}

}  // namespace Testing
