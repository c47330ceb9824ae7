/*
 * Checks how the main window sends a configuration to a device and reads one back. The first tests
 * call the rule functions on plain values, such as identity bytes, firmware numbers and sizes. The
 * later ones start the window, whose client reaches a simulated device through an in-process
 * server core, so an action runs its whole path without hardware. They usually change what the
 * device answers or stores, run the action under a scripted presenter, then look at the messages
 * shown, the files stored and the connection state. Core, factories, clock and dialog presenter
 * must be in place before an action runs.
 */
#include "MainWindowFixture.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/CommServerProxy.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Main/DeviceTransfer.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/DeviceSim/SimDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::UString;
using Quorvel_ns::TDeviceIdentity;

constexpr std::int32_t Yes = 6;
constexpr std::int32_t No = 7;
constexpr std::uint32_t IdentityID = 0x40100106;
constexpr std::uint32_t DeviceIDsQuestion = 0x60020000;
constexpr std::uint32_t DeviceTypesDiffer = 0xA102000C;
constexpr std::uint32_t SimulatorIP = 0xC0A8010A;
// The type the simulated device broadcasts; the mapping test below turns 8 into the project type
// 7.
constexpr std::int32_t FamilyBroadcastType = 8;

/// Two configurations of the same device agree but for their save time (bytes 8 to 11 of the
/// header) and the checksum after them (the last four bytes): the save time is the second it
/// was made in.
bool SameConfiguration(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    constexpr std::size_t TimeAt = 8;
    constexpr std::size_t TimeEnd = 12;
    constexpr std::size_t Trailer = 4;
    // Below 16 bytes there is no room for both the save time and the checksum, so two such short
    // inputs count as different even when they are equal.
    if (a.size() != b.size() || a.size() < TimeEnd + Trailer)
        return false;
    // The trailer is added to the index rather than taken from the unsigned size. For two files of
    // 20 bytes the loop visits 0 to 15 and skips 8 to 11, so bytes 0 to 7 and 12 to 15 are
    // compared.
    for (std::size_t index = 0; index + Trailer < a.size(); ++index) {
        if ((index < TimeAt || index >= TimeEnd) && a[index] != b[index])
            return false;
    }
    return true;
}

// --- The rules of the checks, without a device ---

TEST(DeviceTransferRules, TheIdentityIsReadBigEndianAndItsContainerVersionOnlyWhenCarried)
{
    // The controller is in bytes 0 and 1 (0x02E6 is 742), the firmware in 2 to 5 and the container
    // version in 10 to 13. No expectation looks at bytes 6 to 9.
    const std::uint8_t full[] = {0x02, 0xE6, 0x08, 0x02, 0x00, 0x01, 0,
                                 0,    0,    0,    0x00, 0x00, 0x01, 0x02};
    const TDeviceIdentity identity = Quorvel_ns::ParseDeviceIdentity(full, sizeof full);
    EXPECT_EQ(identity.ControllerType, 742);
    EXPECT_EQ(identity.Firmware, 0x08020001u);
    EXPECT_EQ(identity.ContainerVersion, 0x0102);
    // Ten bytes end just before the container version. The result is then -1, which keeps a
    // version that was not carried apart from a carried 0.
    EXPECT_EQ(Quorvel_ns::ParseDeviceIdentity(full, 10).ContainerVersion, -1);
    // Three bytes hold the whole controller but only the top byte of the firmware. The missing
    // bytes read as zero, so 0x08 becomes 0x08000000.
    const TDeviceIdentity cut = Quorvel_ns::ParseDeviceIdentity(full, 3);
    EXPECT_EQ(cut.ControllerType, 742);
    EXPECT_EQ(cut.Firmware, 0x08000000u);
    // No bytes at all give controller 0, the value for which the window reports a device that is
    // not ready.
    EXPECT_EQ(Quorvel_ns::ParseDeviceIdentity(nullptr, 0).ControllerType, 0);
}

TEST(DeviceTransferRules, BroadcastDeviceTypesMapToTheProjectsTypes)
{
    // Broadcast type first, expected project type second. Type 2 gives 3, seven types share 7, and
    // the others give 2, among them the high 42.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {2, 3},  {8, 7}, {9, 7}, {10, 7}, {13, 7}, {14, 7}, {15, 7},
        {17, 7}, {0, 2}, {1, 2}, {3, 2},  {11, 2}, {16, 2}, {42, 2}};
    for (const auto& [broadcast, project] : cases)
        EXPECT_EQ(Quorvel_ns::ProjectDeviceTypeOf(broadcast), project) << broadcast;
}

TEST(DeviceTransferRules, OnlyAReleaseOfAnotherVersionIsAMismatch)
{
    constexpr std::uint32_t Program = 0x08020200;
    struct TCase
    {
        std::uint32_t Firmware;
        bool Other;
    };
    // The upper two bytes are the version that is compared, here 8.2. 0x08010001 differs in them
    // and ends in 1, so it is a mismatch; 0x08010002 differs too but ends in 2 and is let through.
    // 0x08020500 has the same version, so its lower bytes do not matter.
    const TCase cases[] = {{0x08010001, true},  {0x08010000, true},  {0x08010002, false},
                           {0x08020001, false}, {0x08020500, false}, {0x09020001, true}};
    for (const TCase& test : cases)
        EXPECT_EQ(Quorvel_ns::IsOtherFirmwareRelease(test.Firmware, Program), test.Other)
            << std::hex << test.Firmware;
}

TEST(DeviceTransferRules, AControllerFitsWhenItIsTheProjectsOrListed)
{
    EXPECT_TRUE(Quorvel_ns::ControllerFits(742, 742, {}));
    // The second number is the one looked up in the list. 743 stands behind 744, so a search that
    // stopped at the first entry would fail here.
    EXPECT_TRUE(Quorvel_ns::ControllerFits(742, 743, {744, 743}));
    EXPECT_FALSE(Quorvel_ns::ControllerFits(742, 743, {744}));
    // An empty list means that no further controller is allowed, not that any is.
    EXPECT_FALSE(Quorvel_ns::ControllerFits(742, 0, {}));
}

TEST(DeviceTransferRules, AtMostSixUnsupportedModulesAreListed)
{
    std::vector<Qvd_ns::TUnsupportedModule> modules;
    // Seven modules are one more than the text lists. The type is 20 plus the index, so a type and
    // an ID that changed places in the text would be noticed.
    for (std::uint32_t index = 1; index <= 7; ++index)
        modules.push_back({u"Card " + Platform::Utf8ToUString(std::to_string(index)), 20 + index,
                           index, u"too old"});
    const UString text = Quorvel_ns::UnsupportedModulesText(modules);
    // With position 0, rfind can match at the start only, so this is a test of the beginning of
    // the text.
    EXPECT_EQ(text.rfind(u"Module: Card 1, Type: 21, ID: 1 ->\ntoo old", 0), 0u);
    EXPECT_NE(text.find(u"\n\nModule: Card 6, Type: 26, ID: 6 ->\ntoo old"), UString::npos);
    EXPECT_EQ(text.find(u"Card 7"), UString::npos);
    // In place of the seventh module stand two line feeds and three dots, which are the last five
    // characters.
    EXPECT_EQ(text.substr(text.size() - 5), UString(u"\n\n..."));

    // With a single module neither the blank line between entries nor the closing dots may appear.
    modules.resize(1);
    EXPECT_EQ(Quorvel_ns::UnsupportedModulesText(modules),
              UString(u"Module: Card 1, Type: 21, ID: 1 ->\ntoo old"));
    EXPECT_TRUE(Quorvel_ns::UnsupportedModulesText({}).empty());
}

TEST(DeviceTransferRules, AConfigurationOfTheLimitFitsAndOneByteMoreDoesNot)
{
    // The result is the number of bytes above the limit: 4096 against 4096 gives 0, and 4097 gives
    // 1.
    EXPECT_EQ(Quorvel_ns::ConfigSizeExcess(4096, 4096), 0);
    EXPECT_EQ(Quorvel_ns::ConfigSizeExcess(4097, 4096), 1);
    EXPECT_EQ(Quorvel_ns::ConfigSizeExcess(1 << 20, 0), 0) << "no limit known";
}

// --- The window against a simulated device behind the server stand-in's core ---

/// The system's steady clock with a wall clock that stands still: a configuration carries the
/// second it was made, and one sent and one made again for the comparison must not differ
/// by a second boundary between them.
class TFixedWallClock : public Platform::ITimeSource
{
public:
    // Time goes on here, so a wait measured with this clock still comes to an end.
    std::int64_t MonotonicNs() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Seconds times a million gives microseconds. The LL suffix makes the product 64 bits wide, as
    // it would overflow a 32-bit int.
    std::int64_t WallClockUs() override { return 1767225600LL * 1'000'000; }
};

/// Never destroyed: a worker of the client may still read the clock while a test ends.
TFixedWallClock& FixedWallClock()
{
    // Only the pointer is static, so no destructor runs at exit. The language makes its
    // initialisation happen once, even if several threads arrive together.
    static TFixedWallClock* const clock = new TFixedWallClock;
    return *clock;
}

// Starts the window with one fitted device selected in the project tree and a simulated twin of it
// behind the server core. With nothing changed, a transfer to the device passes without a message,
// so a test alters just the one condition it is about.
class MainTransferTest : public Testing::TMainWindowTest
{
protected:
    MainTransferTest()
    {
        // The clock and the client's process-wide state are set before Start, so that the window
        // is built on the fixed clock and not on what an earlier test in the process left behind.
        Platform::SetTimeSource(&FixedWallClock());
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        Start();
        auto* manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(App()->GetProjManager());
        Device = manager->AddDevice(Qvd_ns::IBaseDevice::KindFamily);
        // EXPECT is used here because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_NE(Device, nullptr);
        Qvd_ns::IQVProject* project = App()->GetActiveProject();
        Controller = Device->GetControllerPartNumber();
        // The load to the device is offered for a fitted device only.
        (void)Device->DoUpdateHWFitting(0);
        EXPECT_EQ(Device->GetHWFittingState(), Qvd_ns::IBaseDevice::FittingDone);

        Devsim_ns::TSimDeviceIdentity identity;
        identity.IP = SimulatorIP;
        // Both IDs are taken from the project. The preset dialog picks the device by this pair,
        // and a project ID that differs would bring up the question of the ID test.
        identity.PID = project->GetProjectIDBigEndian();
        identity.DID = Device->AsQVO()->AsBO()->GetID();
        identity.DeviceType = FamilyBroadcastType;
        identity.FirmwareVersion = App()->GetVersion();
        identity.Name = u"Sim";
        Sim = std::make_shared<Devsim_ns::TSimDevice>(identity);
        Core->AddDevice(Sim);
        // The same controller, the program's own version and container version 0: an identity that
        // raises no message and sends no container.
        AnswerIdentity(static_cast<std::uint16_t>(Controller), App()->GetVersion(), 0);
        Dialog = std::make_unique<Qxmcc_ns::THeadlessConnectionDialogPresenter>(
            Qxmcc_ns::THeadlessConnectionDialogPresenter::TPreset{identity.PID, identity.DID});
        Qxmcc_ns::SetConnectionDialogPresenter(Dialog.get());
        // The tree shows the new device once the project change ends.
        for (const Platform::WPARAM code : {1, 3})
            (void)Platform::SendMessage(App()->GetHandle(),
                                        Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, code, 0);
        auto* tree = dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(App()->GetTreeController());
        EXPECT_NE(tree, nullptr);
        if (tree) {
            // The rebuild gives the new device its node; the selection on the next line needs one
            // to select.
            tree->RebuildKeepSelection();
            EXPECT_TRUE(tree->SetSelectedBO(Device->AsQVO()->AsBO()));
        }
        // The transfer actions work on the selected device, so the tests depend on this selection.
        EXPECT_EQ(App()->GetSelectedObjectDevice(), Device);
    }
    ~MainTransferTest() override
    {
        // The presenter was handed over as a bare pointer. It is withdrawn while Dialog still
        // exists, since the members are destroyed after this body.
        Qxmcc_ns::SetConnectionDialogPresenter(nullptr);
        Platform::SetTimeSource(nullptr);
    }

    Quorvel_ns::TQV5App* App() const { return Form->GetQV5App(); }

    // Builds the 14 bytes that ParseDeviceIdentity reads, high byte first: controller 742 becomes
    // 0x02, 0xE6. Tests call it again to replace the answer set by the constructor.
    void AnswerIdentity(std::uint16_t controller, std::uint32_t firmware, std::uint32_t container)
    {
        Sim->SetAnswer(
            IdentityID, IdentityID,
            {static_cast<std::uint8_t>(controller >> 8), static_cast<std::uint8_t>(controller),
             static_cast<std::uint8_t>(firmware >> 24), static_cast<std::uint8_t>(firmware >> 16),
             static_cast<std::uint8_t>(firmware >> 8), static_cast<std::uint8_t>(firmware), 0, 0, 0,
             0, static_cast<std::uint8_t>(container >> 24),
             static_cast<std::uint8_t>(container >> 16), static_cast<std::uint8_t>(container >> 8),
             static_cast<std::uint8_t>(container)});
    }

    // Makes the configuration afresh from Device as it is at the time of the call, so a test that
    // compares must not change the device between the transfer and this call.
    std::vector<std::uint8_t> GeneratedConfig()
    {
        Platform::TMemoryStream stream;
        EXPECT_TRUE(Device->GenerateConfig(stream, {}, nullptr));
        const auto bytes = stream.Bytes();
        return {bytes.begin(), bytes.end()};
    }

    /// Runs the action with the messages answered as the presenter is told.
    void Run(const char16_t* action, Testing::TScriptedPresenter& presenter)
    {
        (void)presenter;
        // Message dialogs are enabled for the length of the action only. The caller's presenter
        // has to exist by then, although nothing is passed on to it here.
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        Form->FindAction(action)->Execute();
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    }

    Qxmcc_ns::TQXMCommunicationClient* Client() const
    {
        return dynamic_cast<Qxmcc_ns::TQXMCommunicationClient*>(App()->GetCommunicationClient());
    }

    // The connection must be back in this category however the transfer ended: sent, refused by
    // the device or declined by the user.
    void ExpectConnectionReset()
    {
        EXPECT_EQ(Client()->GetConnectionCategory(),
                  Qxmcc_ns::TQXMConnectionCategory::ccMaintainance);
    }

    // The core and its factories go before the window starts, whose client then finds them.
    std::shared_ptr<Csstandin_ns::TCommServerCore> Core =
        std::make_shared<Csstandin_ns::TCommServerCore>();
    // Core is read when the factory is called, not when it is made. Each proxy gets its own link
    // but shares the one core, so the device added there is found through any of them.
    Qxmcc_ns::TCommServerFactory Factory = [this]() -> std::shared_ptr<Qxmcc_ns::ICommServer> {
        return std::make_shared<Qxmcc_ns::TCommServerProxy>(
            std::make_unique<Testing::TInProcessServerLink>(Core));
    };
    // Both interface versions lead to the same factory, so the client reaches the core whichever
    // of the two it asks for.
    Qxmcc_ns::TCommServerFactoryScope V4{Qxmcs_tlb::CLSID_QXMCSIntfV4, Factory};
    Qxmcc_ns::TCommServerFactoryScope V5{Qxmcs_tlb::CLSID_QXMCSIntfV5, Factory};
    std::shared_ptr<Devsim_ns::TSimDevice> Sim;
    Qvd_ns::IBaseDevice* Device = nullptr;
    std::int32_t Controller = 0;
    std::unique_ptr<Qxmcc_ns::THeadlessConnectionDialogPresenter> Dialog;
};

TEST_F(MainTransferTest, TheConfigurationReachesTheDeviceAsTheHeadlessTransferSendsIt)
{
    Testing::TScriptedPresenter presenter;
    Run(u"TransferLoadToDevice", presenter);
    EXPECT_TRUE(presenter.Requests().empty());
    const std::vector<std::uint8_t>* stored = Sim->File("#Config");
    // A file that was not stored is a null pointer, so the test has to stop here before the
    // comparison reads it.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(SameConfiguration(*stored, GeneratedConfig()));
    EXPECT_EQ(Sim->File("/config/data"), nullptr) << "the container version is unchanged";
    ExpectConnectionReset();
}

TEST_F(MainTransferTest, ADeviceThatIsNotReadyGetsNothing)
{
    // Controller 0 stands for a device that is still starting; the firmware is left matching so
    // that it cannot be the cause of the message.
    AnswerIdentity(0, App()->GetVersion(), 0);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    Run(u"TransferLoadToDevice", presenter);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text,
              UString(u"The device is not ready.\n\nPlease wait 30 seconds and then try again."));
    EXPECT_EQ(Sim->File("#Config"), nullptr);
    ExpectConnectionReset();
}

/// One transfer per test: the connection dialog picks the device afresh each time.
class MainTransferFirmwareTest : public MainTransferTest,
                                 public testing::WithParamInterface<std::uint8_t>
{};

TEST_P(MainTransferFirmwareTest, AnOlderFirmwareReleaseIsReportedAndTheTransferGoesOn)
{
    const std::uint32_t program = App()->GetVersion();
    // Lowers the second byte by one and clears the lower two: 0x08020200 gives 0x08010000. The
    // second byte of the program's version must be at least 1, or the subtraction would wrap into
    // the top byte.
    const std::uint32_t older = (program & 0xFF000000u) | ((((program >> 16) & 0xFFu) - 1) << 16);
    const std::uint8_t release = GetParam();
    const bool told = release <= 1;
    AnswerIdentity(static_cast<std::uint16_t>(Controller), older | release, 0);
    Testing::TScriptedPresenter presenter;
    // For release 2 this expectation stays unused; the count of requests below is what tells the
    // two outcomes apart.
    presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    Run(u"TransferLoadToDevice", presenter);
    ASSERT_EQ(presenter.Requests().size(), told ? 1u : 0u);
    if (told) {
        EXPECT_NE(presenter.Requests()[0].Text.find(
                      Platform::Format(u"use Quorvel %d.%d instead.", static_cast<int>(older >> 24),
                                       static_cast<int>((older >> 16) & 0xFF))),
                  UString::npos)
            << Platform::UStringToUtf8(presenter.Requests()[0].Text);
    }
    // The file must arrive for all three releases: the message informs and does not stop the
    // transfer.
    ASSERT_NE(Sim->File("#Config"), nullptr);
    EXPECT_TRUE(SameConfiguration(*Sim->File("#Config"), GeneratedConfig()));
}

// 0 and 1 are reported, and 2 is the first release that is not.
INSTANTIATE_TEST_SUITE_P(Releases, MainTransferFirmwareTest, testing::Values(0, 1, 2));

TEST_F(MainTransferTest, AnotherControllerIsRefusedUnlessTheConfigurationFitsIt)
{
    // One above the project's controller, so the message must name two different numbers in the
    // right order.
    AnswerIdentity(static_cast<std::uint16_t>(Controller + 1), App()->GetVersion(), 0);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    Run(u"TransferLoadToDevice", presenter);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_NE(presenter.Requests()[0].Text.find(
                  Platform::Format(u"Controller required by config: %d\nController of device: %d",
                                   Controller, Controller + 1)),
              UString::npos);
    EXPECT_EQ(Sim->File("#Config"), nullptr);
}

TEST_F(MainTransferTest, AChangedContainerVersionSendsTheContainerFirst)
{
    AnswerIdentity(static_cast<std::uint16_t>(Controller), App()->GetVersion(),
                   Device->GetContainerVersion() + 5);
    std::vector<std::string> stored;
    // The callback writes to a local vector, so no file may be stored once the test body has
    // ended.
    Sim->OnFileStored([&stored](const std::string& name, const std::vector<std::uint8_t>&) {
        stored.push_back(name);
    });
    Testing::TScriptedPresenter presenter;
    Run(u"TransferLoadToDevice", presenter);
    // Comparing the whole list checks the order and also that nothing else was stored.
    EXPECT_EQ(stored, (std::vector<std::string>{"/config/data", "#Config"}));
}

class MainTransferIDTest : public MainTransferTest, public testing::WithParamInterface<std::int32_t>
{};

TEST_P(MainTransferIDTest, AnotherProjectIDAsksBeforeSending)
{
    Qvd_ns::IQVProject* project = App()->GetActiveProject();
    Bo_ns::TQXMPropertyManager* properties = project->AsQVO()->AsPropertyManager();
    // Read before the project is renamed. The simulated device keeps this ID, which the question
    // must show beside the new one.
    const UString own = properties->GetPropertyText(u"ProjectID", nullptr, u"");
    ASSERT_NE(properties->SetPropertyValue(u"ProjectID", Bo_ns::TQXMPropertyData(UString(u"WXYZ"))),
              -1);
    ASSERT_EQ(properties->GetPropertyText(u"ProjectID", nullptr, u""), UString(u"WXYZ"));
    const std::int32_t answer = GetParam();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(DeviceIDsQuestion, answer);
    Run(u"TransferLoadToDevice", presenter);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text,
              u"Project ID in Quorvel is WXYZ, project ID in device is " + own
                  + u".\n\nSave data to device?");
    EXPECT_EQ(presenter.Requests()[0].Letters, UString(u"YN"));
    // The file exists exactly when the answer was Yes; after No the device must have received no
    // configuration.
    EXPECT_EQ(Sim->File("#Config") != nullptr, answer == Yes);
    ExpectConnectionReset();
}

INSTANTIATE_TEST_SUITE_P(Answers, MainTransferIDTest, testing::Values(No, Yes));

TEST_F(MainTransferTest, ASendTheDeviceRefusesShowsItsCodeWithTheClientsText)
{
    Devsim_ns::TSimTransferFaults faults;
    faults.RefuseCode = 0x82010005;
    faults.RefuseText = "disk full";
    Sim->SetTransferFaults(faults);
    Testing::TScriptedPresenter presenter;
    // The device's refusal code itself serves as the ID of the message, so the presenter is told
    // to expect that number.
    presenter.Expect(0x82010005, 1);
    Run(u"TransferLoadToDevice", presenter);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0x82010005u);
    EXPECT_EQ(presenter.Requests()[0].Text, Client()->GetErrorMsg());
    ExpectConnectionReset();
}

TEST_F(MainTransferTest, TheReadBackConfigurationReplacesTheDevice)
{
    Platform::TMemoryStream exported;
    auto* manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(App()->GetProjManager());
    ASSERT_TRUE(manager->ExportDevice(Device, exported));
    const auto bytes = exported.Bytes();
    // The device's own export becomes the file on the simulated device, so reading it back yields
    // a device with the same number.
    Sim->SetFile("#Config", {bytes.begin(), bytes.end()});
    // Kept as a number because the transfer replaces the device, after which the old pointer must
    // not be used.
    const std::uint32_t number = Device->AsQVO()->AsBO()->GetID();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(Qvlogic_ns::QV5_MSG_READ_CONFIG_FROM_DEVICE, Yes);
    // The project manager asks before it takes a device of another project over.
    presenter.Expect(0x6102000D, Yes);
    Run(u"TransferLoadFromDevice", presenter);
    ASSERT_FALSE(presenter.Requests().empty());
    EXPECT_EQ(presenter.Requests()[0].Letters, UString(u"YNT9"));
    EXPECT_EQ(presenter.Requests().size(), 2u);
    EXPECT_NE(App()->GetActiveProject()->GetDevice(number), nullptr);
    ExpectConnectionReset();
}

TEST_F(MainTransferTest, WithoutASelectedDeviceNothingStarts)
{
    auto* tree = dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(App()->GetTreeController());
    ASSERT_NE(tree, nullptr);
    tree->ClearSelectedBO();
    // Selecting the project itself leaves a selection in the tree, but one that belongs to no
    // device.
    ASSERT_TRUE(tree->SetSelectedBO(App()->GetActiveProject()->AsQVO()->AsBO()));
    // The handlers themselves: without a device their actions are disabled.
    using THandler = void (Quorvel_ns::TQVMainForm::*)();
    for (const THandler handler : {&Quorvel_ns::TQVMainForm::TransferLoadToDeviceExecute,
                                   &Quorvel_ns::TQVMainForm::TransferLoadFromDeviceExecute}) {
        // A new presenter for each handler lets the count of requests start from zero again.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvlogic_ns::QV5_MSG_NO_DEVICE_SELECTED, 1);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        (Form.get()->*handler)();
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Text, UString(u"No device selected!"));
    }
    // Holds for both handlers and for the set-up: not a single message reached the device.
    EXPECT_TRUE(Sim->Received().empty());
}

TEST_F(MainTransferTest, AConnectRequestWhoseDialogIsCancelledAnswersZeroAfterShowingItsCaption)
{
    // Made without a preset, this presenter has no device to pick and so acts as a cancelled
    // dialog.
    Qxmcc_ns::THeadlessConnectionDialogPresenter cancelling;
    Qxmcc_ns::SetConnectionDialogPresenter(&cancelling);
    const char16_t* const caption = u"Connect to the monitored device";
    // The caption travels as a pointer in the first message parameter. SendMessage returns only
    // after the message is handled, so the text must stay valid for that long.
    EXPECT_EQ(Platform::SendMessage(Form->GetMessageHandle(), Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE,
                                    reinterpret_cast<Platform::WPARAM>(caption), 0),
              0);
    EXPECT_EQ(Client()->GetConnectionDialogCaption(), UString(caption));
    EXPECT_TRUE(Sim->Received().empty());
    // The local presenter ends with the test, so the fixture's one must be put back before that.
    Qxmcc_ns::SetConnectionDialogPresenter(Dialog.get());
    // With the device chosen in the dialog the window connects and answers 1.
    EXPECT_EQ(Platform::SendMessage(Form->GetMessageHandle(), Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE,
                                    reinterpret_cast<Platform::WPARAM>(caption), 0),
              1);
}

}  // namespace
