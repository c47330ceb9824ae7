#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/UnitItemIdent.h>
#include <QXMQVData/TestSupport/TestHWFitter.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestPort;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

// A family device "Desk" of test units whose every fitter is a test fitter.
class BaseDeviceFittingTest : public Testing::ProjectFixture
{
protected:
    BaseDeviceFittingTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {
        (void)Device->GetLabelValue()->SetText(u"Desk");
        Link.Resources = {Database->GetStringHash(u"RESOURCE.CONTROLLER_CONNECT")};
    }

    TTestUnit& AddUnit(std::uint32_t id, const char16_t* name)
    {
        auto* unit = dynamic_cast<TTestUnit*>(Device->InsertIOUnit(13, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        unit->Name = name;
        unit->Log = &Heard;
        return *unit;
    }

    // Links port 1 of the one unit with the other's port.
    void Connect(TTestUnit& unit, std::uint32_t port, TTestUnit& other, std::uint32_t otherPort)
    {
        unit.Ports[port] = TTestPort{&Link, u"Link", 1, other.GetID() << 16 | otherPort};
        other.Ports[otherPort] = TTestPort{&Link, u"Link", 1, unit.GetID() << 16 | port};
    }

public:
    void OnProgress(const void* /*sender*/, std::int32_t code, std::int32_t value)
    {
        Heard.push_back("callback " + std::to_string(code) + " " + std::to_string(value));
    }

protected:
    Testing::TTestDeviceClasses Classes;
    Testing::TTestFitting Script;
    Testing::TTestFitterClass FitterClass{Script};
    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
    TTestPortInterface Link{u"LINK", {u"LINK"}};
    std::vector<std::string> Heard;
};

TEST_F(BaseDeviceFittingTest, RequestsWhileSuspendedRunOnceAtTheLastResume)
{
    EXPECT_EQ(Device->SuspendHWFitting(), 1);
    EXPECT_EQ(Device->SuspendHWFitting(), 2);
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(Device->UpdateHWFitting(1), IBaseDevice::FittingDeferred);
    EXPECT_EQ(Device->GetDeferredHWFittingCount(), 3);

    EXPECT_EQ(Device->ResumeHWFitting(), 1);
    EXPECT_TRUE(Script.Runs.empty());
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    EXPECT_EQ(Script.Runs, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(Device->GetDeferredHWFittingCount(), 0);
    EXPECT_EQ(Device->GetHWFittingState(), IBaseDevice::FittingDone);

    // Nothing was deferred: the last resume runs nothing.
    Device->ResetHWFittingState();
    (void)Device->SuspendHWFitting();
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    EXPECT_EQ(Script.Runs.size(), 1u);
}

TEST_F(BaseDeviceFittingTest, AKeptResultIsAnsweredUntilAReset)
{
    Script.Result = Hwinfo_ns::IHWFitter::Failed;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    Script.Result = Hwinfo_ns::IHWFitter::Fitted;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    Device->ResetHWFittingState();
    EXPECT_EQ(Device->UpdateHWFitting(2), 4);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    EXPECT_EQ(Script.Runs, (std::vector<std::uint8_t>{1, 2}));

    // A changed unit item resets the result and is handed to every unit.
    TTestUnit& unit = AddUnit(1, u"Core");
    Device->NotifyUnitItemChanged(7, TUnitItemIdent{}, TUnitItemIdent{});
    EXPECT_EQ(unit.ItemChanges, 1);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
}

TEST_F(BaseDeviceFittingTest, TheFitterGetsTheRealUnitsWithTheirConnections)
{
    TTestUnit& core = AddUnit(1, u"Core");
    TTestUnit& stage = AddUnit(2, u"Stage");
    TTestUnit& far = AddUnit(3, u"Far");
    TTestUnit& pseudo = AddUnit(0xFF10, u"Pseudo");
    Connect(core, 1, stage, 1);
    Connect(stage, 2, far, 1);
    Connect(far, 2, pseudo, 1);
    // A connection to a unit the device does not have is not followed.
    core.Ports[5] = TTestPort{&Link, u"Link", 1, 9u << 16 | 1};

    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    EXPECT_EQ(Script.Parts.size(), 3u);
    EXPECT_EQ(core.Distance, 0u);
    EXPECT_EQ(stage.Distance, 1u);
    EXPECT_EQ(far.Distance, 2u);
    EXPECT_FALSE(pseudo.Distance.has_value());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ports;
    for (const Hwinfo_ns::THWConfigConnect& connect : Script.Connections)
        ports.emplace_back(connect.Port, connect.OtherPort);
    // Core 1 - Stage 1, Stage 1 - Core 1, Stage 2 - Far 1, Far 1 - Stage 2, Far 2 - Pseudo 1:
    // the pseudo unit is a connection's end, never a fitted unit.
    EXPECT_EQ(ports, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                         {1, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ(Script.Connections[0].Part, dynamic_cast<Bo_ns::IHWConfigPart*>(&core));
    EXPECT_EQ(Script.Connections[0].OtherPart, dynamic_cast<Bo_ns::IHWConfigPart*>(&stage));
}

TEST_F(BaseDeviceFittingTest, TheCallbackAndTheUnitsHearTheStartAndTheEnd)
{
    using TProgress = THWFittingProgress;
    const TProgress callback =
        TProgress::Bind<BaseDeviceFittingTest, &BaseDeviceFittingTest::OnProgress>(this);
    EXPECT_TRUE(Device->SetHWFittingCallback(callback));
    EXPECT_FALSE(Device->SetHWFittingCallback(callback));
    (void)AddUnit(1, u"Core");
    (void)AddUnit(2, u"Stage");

    Script.Result = Hwinfo_ns::IHWFitter::Failed;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    EXPECT_EQ(Heard, (std::vector<std::string>{"callback 3 2", "Core 3 2", "Stage 3 2",
                                               "callback 4 3", "Core 4 3", "Stage 4 3"}));
}

TEST_F(BaseDeviceFittingTest, EachRunReplacesThePreviousFitter)
{
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    const std::optional<std::uint32_t> first = Device->GetFitterReference();
    Device->ResetHWFittingState();
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    EXPECT_NE(Device->GetFitterReference(), first);
    EXPECT_EQ(Database->GetFitters().GetByIndex(0)->GetID(), Device->GetFitterReference());
    EXPECT_EQ(Script.Alive, 1);
}

TEST_F(BaseDeviceFittingTest, AThrowingFitterLeavesNoResultAndNoStrayFitter)
{
    (void)AddUnit(1, u"Core");
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    const std::optional<std::uint32_t> kept = Device->GetFitterReference();
    Device->ResetHWFittingState();
    Script.OnRun = [] { throw std::runtime_error("fitter broke"); };
    EXPECT_THROW((void)Device->UpdateHWFitting(1), std::runtime_error);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
    EXPECT_EQ(Device->GetFitterReference(), kept);
    EXPECT_EQ(Script.Alive, 1);

    Script.OnRun = nullptr;
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
}

TEST_F(BaseDeviceFittingTest, MessagesComeFromTheCurrentFitterOnly)
{
    Script.Messages = {u"Port 2 of Stage is not connected", u"Too many units"};
    Device->DelFitter();
    Bo_ns::TObjectsList messages(u"Messages", nullptr);
    messages.Add(Bo_ns::TListObject(u"old"));
    Device->GetHWFittingMessageText(&messages);
    EXPECT_TRUE(messages.Empty());
    EXPECT_EQ(Script.Alive, 0);

    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    Device->GetHWFittingMessageText(&messages);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages[1].GetCaption(), u"Too many units");
    Device->GetHWFittingMessageText(nullptr);
}

}  // namespace
