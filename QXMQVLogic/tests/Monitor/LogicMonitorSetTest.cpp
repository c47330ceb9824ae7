// The live monitor of one monitor set against simulated devices behind the server stand-in's
// core, in virtual time: the state requests, the reports and their protocol lines, the time
// line's samples and outlines, and the lifecycle of the connections.

#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/Threads/HighResTimer.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/Beep.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/TestSupport/VirtualClientClock.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Platform::UString;
using Qvlogic_ns::TEditControllerLogicMonitorSet;

namespace {

/// 2026-12-30 12:00:00 UTC.
constexpr std::int64_t StartWallUs = 1798632000LL * 1000000;
// The device number fills the top byte of a logic id and the logic number the bits below it, so
// logic 5 of device 3 is 0x03000005.
constexpr std::uint32_t Device3 = 3;
constexpr std::uint32_t Logic5OfDevice3 = Device3 << 24 | 5;
// With a zero top byte the id belongs to device 0, which SimLocal plays.
constexpr std::uint32_t LocalLogic7 = 7;

// Builds a state report the way a device sends it: the logic number in two bytes, high byte first,
// then the state. {0, 5, 1} says that logic 5 is in state 1. The length is taken from the data and
// nothing checks it against the room in the block, so callers pass a few bytes at most.
Qxmcslib_ns::QXMCANBlock Report(std::uint32_t id, std::vector<std::uint8_t> data)
{
    Qxmcslib_ns::QXMCANBlock block{};
    block.ID = id;
    block.Len = static_cast<std::uint8_t>(data.size());
    for (std::size_t index = 0; index < data.size(); ++index)
        block.Data[index] = data[index];
    return block;
}

}  // namespace

// Puts a monitor on a set of the fixture's project and gives it two simulated devices, number 3
// and the local 0. Tests fill the set with AddIDs, call Start to connect, and then either push a
// block straight into the monitor with Receive or let a simulated device send it through the
// server core. Lines collects the text that the monitor reports for each change.
class LogicMonitorSetTest : public TLogicFixture
{
protected:
    LogicMonitorSetTest()
    {
        // The clients keep state for the whole process, so it is cleared before this test creates
        // its first one.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        Sim3 = AddSim(Device3, 0xC0A8010B);
        SimLocal = AddSim(0, 0xC0A8010C);
        Set = dynamic_cast<Qvd_ns::TQVLogicMonitorSet*>(
            Project->GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
    }
    // The monitor goes while every other member still lives. Its change callback writes to Lines,
    // which is declared after Monitor and would otherwise be destroyed first.
    ~LogicMonitorSetTest() override { Monitor.reset(); }

    std::shared_ptr<Devsim_ns::TSimDevice> AddSim(std::uint32_t did, std::uint32_t ip)
    {
        Devsim_ns::TSimDeviceIdentity identity;
        identity.IP = ip;
        identity.PID = Project->GetProjectIDBigEndian();
        identity.DID = did;
        identity.DeviceType = 8;
        identity.Name = u"Sim";
        auto sim = std::make_shared<Devsim_ns::TSimDevice>(identity);
        sim->SetListedIn(true, true);
        Server.Core->AddDevice(sim);
        return sim;
    }
    // Appends a row and then gives it its id; duplicates are not filtered here. The tests call it
    // before Start, because the connect walks the rows that are present at that moment.
    void AddIDs(std::initializer_list<std::uint32_t> ids)
    {
        for (const std::uint32_t id : ids)
            dynamic_cast<Qvd_ns::TLogicID*>(Set->LogicIDs().InsertNew(Bo_ns::END))->ReInit(id);
    }
    /// The monitor switched on with the set's ids as context, which connects.
    void Start()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        Monitor = std::make_unique<TEditControllerLogicMonitorSet>(&Owner, &init);
        // Hooked up before SetContext so that a line written during the connect is caught too. The
        // view is copied into a string of its own, as it need not outlive the call.
        Monitor->OnLogicChange = [this](Platform::UStringView line) { Lines.emplace_back(line); };
        Monitor->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // This call connects and sends the state requests. While a client waits for its send pace
        // the main thread's queue runs, so code queued by a test can execute before this returns.
        Monitor->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Set->GetLogicIDs()), true, nullptr);
    }
    // Hands the block to the monitor as if the device's client had just received it, without the
    // simulated device, the core or a client poll. The effect is there when the call returns. The
    // device needs a client, so Start comes first and the set must hold one of its logics.
    void Receive(std::uint32_t device, Qxmcslib_ns::QXMCANBlock block)
    {
        bool handled = false;
        Monitor->OnCANBlockReceived(Monitor->GetClient(device), block, handled);
    }
    /// A drag of the ids from another controller's view over the row (−1 none).
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> Drag(std::vector<Qvd_ns::TLogicID*> ids,
                                                            std::int32_t row)
    {
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), &Stranger);
        for (Qvd_ns::TLogicID* id : ids)
            drag->AddSrcObject(id);
        drag->SetHitIndex(row);
        return drag;
    }
    bool Enabled(Qxm_ctrls::TQXMEditControllerAction action)
    {
        return Monitor->IsActionEnabled(action, nullptr);
    }
    // The inner GetValue picks the row's object, the outer one reads the full id from it, device
    // byte included.
    std::uint32_t Value(std::uint32_t row)
    {
        return dynamic_cast<Qvd_ns::TLogicID*>(Set->GetLogicIDs()->GetValue(row))->GetValue();
    }
    // Column 1 is the logic's name and column 2 its state, which reads "?" until a report has been
    // accepted. The index is required by the call and its result is not used.
    std::string Cell(std::int32_t row, std::int32_t column)
    {
        Bo_ns::IQXMEditObject* id = dynamic_cast<Bo_ns::IQXMEditObject*>(
            Set->GetLogicIDs()->GetValue(static_cast<std::uint32_t>(row)));
        std::int32_t index = 0;
        return Platform::UStringToUtf8(Monitor->GetElementText(id, column, index));
    }

    // The declaration order matters from here on: the clocks are installed before the server and
    // the monitor exist and, as members are destroyed in reverse, are removed after both. Time
    // stands still unless something advances this clock, which lets tests compare times exactly.
    Platform::TManualTimeSource Clock{0, StartWallUs};
    Platform::TTimeSourceScope ClockScope{Clock};
    // The clients' pacing and retries wait on this clock, so they end in virtual time.
    Qxmcc_ns::TVirtualClientClock ClientClock{Clock};
    Qxmcc_ns::TClientClockScope ClientClockScope{ClientClock};
    TStandInCore Server;
    std::shared_ptr<Devsim_ns::TSimDevice> Sim3;
    std::shared_ptr<Devsim_ns::TSimDevice> SimLocal;
    Qvd_ns::TQVLogicMonitorSet* Set = nullptr;
    std::unique_ptr<TEditControllerLogicMonitorSet> Monitor;
    std::vector<UString> Lines;
    // Stands for the other controller that a drag comes from; it has no owner and no init data and
    // is never shown a context.
    Qvlogic_ns::TEditControllerLogicFct Stranger{nullptr, nullptr};
};

// Three logics on two devices need two clients. The logic number travels high byte first, so
// 0x0102 is asked for as 0x01, 0x02. The two kinds of device are asked under different ids.
TEST_F(LogicMonitorSetTest, EachLogicIsAskedOnceThroughOneClientPerDevice)
{
    AddIDs({Logic5OfDevice3, Device3 << 24 | 0x0102, LocalLogic7});
    Start();
    EXPECT_EQ(Monitor->GetClientCount(), 2u);
    struct TExpected
    {
        std::shared_ptr<Devsim_ns::TSimDevice> Sim;
        std::vector<std::vector<std::uint8_t>> Data;
        std::uint32_t ID;
    };
    // The comparison is of whole ordered lists, so a repeated request or a changed order fails as
    // well as a missing one.
    const TExpected cases[] = {
        {Sim3, {{0x00, 0x05}, {0x01, 0x02}}, TEditControllerLogicMonitorSet::DeviceStateID},
        {SimLocal, {{0x00, 0x07}}, TEditControllerLogicMonitorSet::LocalStateID},
    };
    for (const TExpected& expected : cases) {
        SCOPED_TRACE(expected.ID);
        std::vector<std::vector<std::uint8_t>> requests;
        for (const std::vector<std::uint8_t>& block : expected.Sim->Received()) {
            // The server's block form: length, transfer id, the id low byte first, data.
            ASSERT_GE(block.size(), 8u);
            // Six header bytes come before the data: the length at 0, the transfer id at 1 and the
            // id at 2 to 5. The cast keeps the shift of the top byte out of signed int.
            const std::uint32_t id = block[2] | block[3] << 8 | block[4] << 16
                                     | static_cast<std::uint32_t>(block[5]) << 24;
            // A device also receives blocks that are not state requests; the id and the data
            // length of two pick out the ones to compare.
            if (id == expected.ID && block[0] == 2)
                requests.push_back({block[6], block[7]});
        }
        EXPECT_EQ(requests, expected.Data);
    }
}

// The first report after the connect only tells the monitor where the logic stands: no line, no
// beep, and the time line stays at 0.0. The second one differs and triggers all three.
TEST_F(LogicMonitorSetTest, OnlyASecondReportWithAnotherStateIsAChange)
{
    AddIDs({Logic5OfDevice3});
    Start();
    Monitor->SetBeepOnChange(true);
    // The beep count belongs to the process and not to this test, so it is compared with its value
    // at this point.
    const std::uint64_t beeps = Platform::Ui::GetBeepCount();
    Receive(Device3, Report(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 0}));
    EXPECT_TRUE(Lines.empty());
    EXPECT_EQ(Platform::Ui::GetBeepCount(), beeps);
    EXPECT_EQ(Monitor->GetNewestTime(), 0.0);
    EXPECT_EQ(Cell(0, 2), "0");
    Receive(Device3, Report(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1}));
    ASSERT_EQ(Lines.size(), 1u);
    const std::string line = Platform::UStringToUtf8(Lines[0]);
    const std::string name = Cell(0, 1);
    // The line opens with a date and time of 19 characters, and the rest is checked from there.
    // The start is noon on 30 December, so the year is 2026 in every time zone.
    EXPECT_EQ(line.substr(19), " " + name + " changed to 1");
    EXPECT_EQ(line.substr(0, 4), "2026");
    EXPECT_EQ(Platform::Ui::GetBeepCount(), beeps + 1);
    // A change moves the time line on by four steps, here from 0 to 4, even though the virtual
    // clock has not moved.
    EXPECT_DOUBLE_EQ(Monitor->GetNewestTime(), 4 * TEditControllerLogicMonitorSet::TimeLineStep);
    EXPECT_EQ(Cell(0, 2), "1");
}

// The line prints the byte as it came, while the stored state is reduced to off or on: a byte of 5
// gives "changed to 5" and a logic state of 1.
TEST_F(LogicMonitorSetTest, TheLineShowsTheRawStateByte)
{
    AddIDs({Logic5OfDevice3});
    Start();
    Receive(Device3, Report(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 0}));
    Receive(Device3, Report(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 5}));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_TRUE(Platform::UStringToUtf8(Lines[0]).ends_with(" changed to 5"));
    EXPECT_EQ(Monitor->GetLogicState(Logic5OfDevice3), 1);
}

// A report carries 16 bits of logic number. The monitored id is 0x03010005, but {0, 5} from device
// 3 can only name 0x03000005, so the row stays unknown.
TEST_F(LogicMonitorSetTest, ReportsThatCannotNameAMonitoredStateAreIgnored)
{
    const std::uint32_t flanked = Device3 << 24 | 0x010005;
    AddIDs({flanked});
    Start();
    const struct
    {
        const char* Name;
        Qxmcslib_ns::QXMCANBlock Block;
    } cases[] = {
        {"bits 16-23 never come back",
         Report(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1})},
        {"another id", Report(0x110F0000, {0, 5, 1})},
        {"no state byte", Report(TEditControllerLogicMonitorSet::DeviceStateID, {1, 5})},
    };
    for (const auto& report : cases) {
        SCOPED_TRACE(report.Name);
        Receive(Device3, report.Block);
        Receive(Device3, report.Block);
        // The cell is the telling check here. A first accepted report writes no line either, but
        // it would replace the "?".
        EXPECT_EQ(Cell(0, 2), "?");
        EXPECT_TRUE(Lines.empty());
    }
}

// Setting the same context again rebuilds the clients but keeps the states. The 0 after the
// reconnection therefore counts as a change from 1 and writes a line; had the state been
// forgotten, it would be a first report and stay silent.
TEST_F(LogicMonitorSetTest, KnownStatesSurviveAReconnection)
{
    AddIDs({LocalLogic7});
    Start();
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 1}));
    Monitor->SetContext(Monitor->GetContext(), true, nullptr);
    ASSERT_EQ(Monitor->GetClientCount(), 1u);
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 0}));
    EXPECT_EQ(Lines.size(), 1u);
}

// With scrolling off, only reports move the time line. The timer fires after the clock has
// advanced, yet it adds no sample and the newest time remains 0.0.
TEST_F(LogicMonitorSetTest, AStoppedTimeLineWithoutReportsStaysWhereItIs)
{
    AddIDs({LocalLogic7});
    Start();
    EXPECT_FALSE(Monitor->GetScrollByTime());
    const std::size_t before = Monitor->GetHistorySize(LocalLogic7);
    Clock.Advance(10'000'000);
    Monitor->GetTimeLineTimer().DoTimer();
    EXPECT_EQ(Monitor->GetHistorySize(LocalLogic7), before);
    EXPECT_EQ(Monitor->GetNewestTime(), 0.0);
}

TEST_F(LogicMonitorSetTest, AFullHistoryIsCutTo900BeforeTheNextSample)
{
    AddIDs({LocalLogic7});
    Start();
    // The history starts with the entry 0.0, so a thousand samples fill it to 1001. The loop stops
    // on the size itself, since one sample more would already cut it.
    for (int sample = 1; Monitor->GetHistorySize(LocalLogic7) < 1001; ++sample)
        Monitor->AdvanceTimeLine(sample * TEditControllerLogicMonitorSet::TimeLineStep);
    ASSERT_EQ(Monitor->GetHistorySize(LocalLogic7), 1001u);
    // Step 2000 lies well past the last sample taken, so it is a new entry and cannot coincide
    // with a stored one.
    Monitor->AdvanceTimeLine(2000 * TEditControllerLogicMonitorSet::TimeLineStep);
    // 900 kept without the smallest (0.0), then the new sample and 0.0 again.
    EXPECT_EQ(Monitor->GetHistorySize(LocalLogic7), 902u);
}

// While scrolling, a timer tick puts a sample at the current local time, counted in days.
TEST_F(LogicMonitorSetTest, TheScrollingTimerSamplesTheLocalTime)
{
    AddIDs({LocalLogic7});
    Start();
    Monitor->SetScrollByTime(true);
    Monitor->OnTimeLineTimer();
    Monitor->SetScrollByTime(false);
    // The virtual clock stands still between the tick and this call, so both read the same moment
    // and can be compared as equal.
    const double expected = TEditControllerLogicMonitorSet::NowAsDays();
    EXPECT_DOUBLE_EQ(Monitor->GetNewestTime(), expected);
    // 2026-12-30 is 46 386 days after 1899-12-30.
    EXPECT_GE(expected, 46386.0 - 1);
    // Noon UTC is 46386.5. A zone 12 hours behind gives 46386.0 and one 14 hours ahead about
    // 46387.08, so the bounds hold wherever the test runs.
    EXPECT_LT(expected, 46386.0 + 2);
}

// The outline is built in both cases; what an unknown state changes is the fill. After the two
// reports the newest sample lies at 14 steps, the 10 set here plus the four of a change.
TEST_F(LogicMonitorSetTest, OutlinesStepWithTheStatesAndGreyWhenUnknown)
{
    AddIDs({LocalLogic7});
    Start();
    constexpr double Step = TEditControllerLogicMonitorSet::TimeLineStep;
    auto* id = dynamic_cast<Bo_ns::IQXMEditObject*>(Set->GetLogicIDs()->GetValue(0));
    const Platform::Ui::TRect rect{0, 0, 100, 10};
    TEditControllerLogicMonitorSet::TOutline points;
    std::uint32_t fill = 0;
    Monitor->AdvanceTimeLine(10 * Step);
    std::size_t count = Monitor->BuildHistoryOutline(id, rect, points, fill);
    EXPECT_EQ(fill, TEditControllerLogicMonitorSet::FillUnknown);
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 0}));
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 1}));
    count = Monitor->BuildHistoryOutline(id, rect, points, fill);
    EXPECT_EQ(fill, TEditControllerLogicMonitorSet::FillKnown);
    // Start, two samples of two points each, three closing points.
    ASSERT_EQ(count, 1u + 4 + 3);
    // The outline starts at the bottom left corner. In a cell 10 high, Y 10 is the base line and Y
    // 2 the level of a logic that is on.
    EXPECT_EQ(points[0].X, 0);
    EXPECT_EQ(points[0].Y, 10);
    // The newest sample (14 steps) is the cell's last pixel.
    EXPECT_EQ(points[3].X, 99);
    EXPECT_EQ(points[4].Y, 2);
    // The first closing point carries the last level from the last pixel, 99, to the right edge at
    // 100.
    EXPECT_EQ(points[5].X, 100);
    EXPECT_EQ(points[5].Y, 2);
}

// The limit lies in the number of samples and not in the width: the cell has room for 1200 pixels,
// but the outline ends at 1 + 1998 + 3 = 2002 points.
TEST_F(LogicMonitorSetTest, AWideCellDrawsAtMost999Samples)
{
    AddIDs({LocalLogic7});
    Start();
    // With the initial 0.0 this makes 1001 entries, the most a history holds before it is cut.
    for (int sample = 1; sample <= 1000; ++sample)
        Monitor->AdvanceTimeLine(sample * TEditControllerLogicMonitorSet::TimeLineStep);
    auto* id = dynamic_cast<Bo_ns::IQXMEditObject*>(Set->GetLogicIDs()->GetValue(0));
    TEditControllerLogicMonitorSet::TOutline points;
    std::uint32_t fill = 0;
    const std::size_t count =
        Monitor->BuildHistoryOutline(id, Platform::Ui::TRect{0, 0, 1200, 10}, points, fill);
    EXPECT_EQ(count, 1u + 2 * 999 + 3);
    // The newest sample would be at the cell's last pixel; the last drawn is one before.
    EXPECT_EQ(points[count - 4].X, 1198);
}

// Deleting a row through the action rebuilds the connections, and a device without a remaining
// logic loses its client.
TEST_F(LogicMonitorSetTest, RemovingTheLastLogicLeavesNoClient)
{
    AddIDs({LocalLogic7});
    Start();
    ASSERT_EQ(Monitor->GetClientCount(), 1u);
    SelectOnly(*Monitor, {0});
    ASSERT_TRUE(Monitor->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Set->GetLogicIDs()->Size(), 0u);
    EXPECT_EQ(Monitor->GetClientCount(), 0u);
}

// A queued tick can run while the connect is still walking the list, so the timer handler has to
// cope with logics that have no history yet.
TEST_F(LogicMonitorSetTest, ConnectingAFullSetLetsAPostedTickRunInBetween)
{
    // 250 logics over eight devices: every device's second request waits for the client's
    // send pace, and that wait runs the main thread's queue.
    constexpr std::uint32_t Devices = 8;
    for (std::uint32_t device = 1; device < Devices; ++device) {
        if (device != Device3)
            AddSim(device, 0xC0A80120 + device);
    }
    // Logic numbers start at 1 and the devices take turns. The first id is logic 1 of device 0,
    // the last one logic 250 of device 1, as 249 % 8 is 1.
    for (std::uint32_t logic = 0; logic < TEditControllerLogicMonitorSet::MaxLogicIDs; ++logic)
        AddIDs({(logic % Devices) << 24 | (logic + 1)});
    const std::uint32_t first = Value(0);
    const std::uint32_t last = Value(TEditControllerLogicMonitorSet::MaxLogicIDs - 1);
    bool ticked = false;
    bool firstKnown = false;
    bool lastKnown = false;
    // Queued before Start, so the first wait inside the connect runs it. Start has assigned
    // Monitor by then. The findings are kept in locals because the last logic gets its history
    // later in the same connect.
    Platform::MainThread::Queue(this, [&] {
        ticked = true;
        firstKnown = Monitor->GetHistorySize(first) > 0;
        lastKnown = Monitor->GetHistorySize(last) > 0;
        Monitor->OnTimeLineTimer();
    });
    Start();
    ASSERT_TRUE(ticked) << "the tick ran inside the connect";
    EXPECT_TRUE(firstKnown);
    EXPECT_FALSE(lastKnown) << "the tick sees only the logics entered so far";
    EXPECT_EQ(Monitor->GetHistorySize(first), 2u) << "0.0 and the tick's sample";
    // The last logic was entered after the tick and has only its initial 0.0.
    EXPECT_EQ(Monitor->GetHistorySize(last), 1u);
    EXPECT_EQ(Monitor->GetClientCount(), Devices);
    // The lambda refers to locals of this test, so nothing queued under this key may remain when
    // the test returns.
    Platform::MainThread::RemoveQueued(this);
}

// The second local logic makes the client wait, and the queued call then sets the context again
// from inside that wait. The rebuild replaces the clients while the outer connect is in the middle
// of using one, so the outer pass must not go on with what it held.
TEST_F(LogicMonitorSetTest, ARebuildInsideTheConnectsSendFreesNoClientInUse)
{
    AddIDs({LocalLogic7, LocalLogic7 + 1, Logic5OfDevice3});
    bool rebuilt = false;
    Platform::MainThread::Queue(this, [&] {
        rebuilt = true;
        Monitor->SetContext(Monitor->GetContext(), true, nullptr);
    });
    Start();
    ASSERT_TRUE(rebuilt);
    // The nested rebuild connected the whole list; the outer pass stopped after it.
    EXPECT_EQ(Monitor->GetClientCount(), 2u);
    ASSERT_NE(Monitor->GetClient(Device3), nullptr);
    EXPECT_EQ(Monitor->GetHistorySize(Logic5OfDevice3), 1u);
    std::size_t requests = 0;
    // Counts blocks with two data bytes whose id has 0x11 and 0x0E as its upper bytes. The size is
    // tested first, as the other terms read into the block. A second request would mean that the
    // outer pass went on after the nested one.
    for (const std::vector<std::uint8_t>& block : Sim3->Received())
        requests += block.size() >= 8 && block[0] == 2 && block[5] == 0x11 && block[4] == 0x0E;
    EXPECT_EQ(requests, 1u) << "logic 5 is asked once, by the nested rebuild";
    // A state and then a change through the rebuilt client give exactly one line, so the reports
    // are not handled twice.
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 0}));
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 1}));
    EXPECT_EQ(Lines.size(), 1u);
    Platform::MainThread::RemoveQueued(this);
}

// Freeing the monitor has to end its connection in the core as well; otherwise the device's next
// block would be passed on to an object that is gone.
TEST_F(LogicMonitorSetTest, ADeviceThatKeepsSendingReachesNoFreedMonitor)
{
    AddIDs({Logic5OfDevice3});
    Start();
    Qxmcc_ns::TQXMCommunicationClient* client = Monitor->GetClient(Device3);
    ASSERT_NE(client, nullptr);
    // The handle is read now because the client dies with the monitor, while the core can still be
    // asked about the number.
    const std::uint32_t handle = client->GetClientHandle();
    Monitor.reset();
    Sim3->SendBlock(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1});
    EXPECT_EQ(Server.Core->ConnectedDevice(handle), nullptr);
    EXPECT_TRUE(Lines.empty());
}

// DestroyWhenIdle takes the monitor over from its owner but leaves it alive as long as its connect
// is on the stack. The owner's pointer is empty at once; the object itself goes in a later pass of
// the message loop.
TEST_F(LogicMonitorSetTest, AMonitorLetGoInsideItsConnectGoesWhenTheConnectHasEnded)
{
    AddIDs({LocalLogic7, LocalLogic7 + 1, Logic5OfDevice3});
    TEditControllerLogicMonitorSet* parked = nullptr;
    Platform::MainThread::Queue(this, [&] {
        // The raw pointer is noted before the move empties Monitor. It may be used until
        // ProcessMessages runs below and not after.
        parked = Monitor.get();
        TEditControllerLogicMonitorSet::DestroyWhenIdle(std::move(Monitor));
    });
    Start();
    ASSERT_NE(parked, nullptr) << "the owner let go inside the connect";
    EXPECT_EQ(Monitor, nullptr);
    // Still alive: the connect reached the last logic's device.
    Qxmcc_ns::TQXMCommunicationClient* client = parked->GetClient(Device3);
    ASSERT_NE(client, nullptr);
    const std::uint32_t handle = client->GetClientHandle();
    EXPECT_NE(Server.Core->ConnectedDevice(handle), nullptr);
    Platform::ProcessMessages();
    EXPECT_EQ(Server.Core->ConnectedDevice(handle), nullptr) << "freed in the next pass";
    Sim3->SendBlock(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1});
    EXPECT_TRUE(Lines.empty());
}

// Takes the whole way that Receive cuts short: the simulated device sends, the core passes the
// block on, and the client hands it to the monitor when it is polled.
TEST_F(LogicMonitorSetTest, ASimulatedSwitchIsALineAndAStepEndToEnd)
{
    AddIDs({Logic5OfDevice3});
    Start();
    Qxmcc_ns::TQXMCommunicationClient* client = Monitor->GetClient(Device3);
    ASSERT_NE(client, nullptr);
    client->SetPeriodicReadTimestamps(false);
    Sim3->SendBlock(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 0});
    // The poll delivers what the device has sent so far. Each report gets its own poll, so the
    // first state can be checked before the second arrives.
    client->DoTimerProc();
    EXPECT_EQ(Monitor->GetLogicState(Logic5OfDevice3), 0);
    Sim3->SendBlock(TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1});
    client->DoTimerProc();
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_TRUE(Platform::UStringToUtf8(Lines[0]).ends_with(" changed to 1"));
    EXPECT_DOUBLE_EQ(Monitor->GetNewestTime(), 4 * TEditControllerLogicMonitorSet::TimeLineStep);
}

// A drop onto a row replaces that row's id and leaves the size at 250, while adding, pasting and
// dropping outside the rows would need one more row.
TEST_F(LogicMonitorSetTest, AtTheLimitOnlyADropOntoARowStillWorks)
{
    for (std::uint32_t logic = 1; logic <= TEditControllerLogicMonitorSet::MaxLogicIDs; ++logic)
        AddIDs({logic});
    Start();
    Qvd_ns::TLogicID copied(LocalLogic7, 0);
    // A logic lies on the clipboard, so it is the full set and not an empty clipboard that
    // disables the paste.
    Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, &copied);
    EXPECT_FALSE(Enabled(TEditControllerLogicMonitorSet::LogicAddAction));
    EXPECT_FALSE(Enabled(Qxm_ctrls::ecaPaste));
    EXPECT_FALSE(Enabled(Qxm_ctrls::ecaAdd));
    Qvd_ns::TLogicID dropped(Device3 << 24 | 0x0400, 0);
    auto outside = Drag({&dropped}, -1);
    // The return value says that the drag was handled, even when it is refused; whether it may
    // drop is in GetAccept.
    ASSERT_TRUE(Monitor->DoDragOver(outside.get()));
    EXPECT_FALSE(outside->GetAccept());
    auto onRow = Drag({&dropped}, 3);
    ASSERT_TRUE(Monitor->DoDragOver(onRow.get()));
    EXPECT_TRUE(onRow->GetAccept());
    const std::uint32_t steps = UndoStepCount();
    Monitor->DoDragDrop(onRow.get());
    EXPECT_EQ(Set->GetLogicIDs()->Size(), TEditControllerLogicMonitorSet::MaxLogicIDs);
    EXPECT_EQ(Value(3), dropped.GetValue());
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify Logic Monitor Source");
    // Before the drop all ids had a zero device byte, so a client for device 3 can only come from
    // the rebuild.
    EXPECT_NE(Monitor->GetClient(Device3), nullptr) << "the rebuild reconnects";
    Clipboard.Clear();
}

// Hovering accepts a single id that is not in the set yet. The drop checks for itself: an id with
// a device but logic number 0 adds no row and no undo step.
TEST_F(LogicMonitorSetTest, DropsTakeOneNewAssignedIdAsOneStep)
{
    AddIDs({LocalLogic7});
    Start();
    Qvd_ns::TLogicID monitored(LocalLogic7, 0);
    Qvd_ns::TLogicID unassigned(Device3 << 24, 0);
    Qvd_ns::TLogicID fresh(Logic5OfDevice3, 0);
    Qvd_ns::TLogicID other(LocalLogic7 + 1, 0);
    const struct
    {
        const char* Name;
        std::vector<Qvd_ns::TLogicID*> Ids;
        bool Accepted;
    } overs[] = {
        {"already monitored", {&monitored}, false},
        {"two ids", {&fresh, &other}, false},
        {"a new id", {&fresh}, true},
    };
    for (const auto& over : overs) {
        SCOPED_TRACE(over.Name);
        auto drag = Drag(over.Ids, -1);
        ASSERT_TRUE(Monitor->DoDragOver(drag.get()));
        EXPECT_EQ(drag->GetAccept(), over.Accepted);
    }
    const std::uint32_t steps = UndoStepCount();
    // No DoDragOver precedes this drop, so the refusal comes from the drop itself. The temporary
    // drag object lives until the call has returned.
    Monitor->DoDragDrop(Drag({&unassigned}, -1).get());
    EXPECT_EQ(Set->GetLogicIDs()->Size(), 1u);
    EXPECT_EQ(UndoStepCount(), steps);
    Monitor->DoDragDrop(Drag({&fresh}, -1).get());
    ASSERT_EQ(Set->GetLogicIDs()->Size(), 2u);
    EXPECT_EQ(Value(1), Logic5OfDevice3);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Add Logic Monitor Source");
    EXPECT_EQ(Monitor->GetClientCount(), 2u);
}

// Paste lets in an id that a drop would refuse as already monitored. One report then has to reach
// both rows, not just the first that matches.
TEST_F(LogicMonitorSetTest, APastedDuplicateShowsTheSameStateInBothRows)
{
    AddIDs({LocalLogic7});
    Start();
    Qvd_ns::TLogicID copied(LocalLogic7, 0);
    Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, &copied);
    ASSERT_TRUE(Enabled(Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(Monitor->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    ASSERT_EQ(Set->GetLogicIDs()->Size(), 2u);
    Receive(0, Report(TEditControllerLogicMonitorSet::LocalStateID, {0, 7, 1}));
    EXPECT_EQ(Cell(0, 2), "1");
    EXPECT_EQ(Cell(1, 2), "1");
    Clipboard.Clear();
}

// The request to the application carries two pointers: the action's parameters in WParam and the
// id that receives the choice in LParam. The latter must be the monitor's own destination id, so
// the addresses are compared.
TEST_F(LogicMonitorSetTest, AddLogicShowsThePickerForTheTreeDestination)
{
    AddIDs({LocalLogic7});
    Start();
    ASSERT_TRUE(Enabled(TEditControllerLogicMonitorSet::LogicAddAction));
    Monitor->ShowLogicPicker();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(Monitor->GetLogicTreeDestID(), nullptr);
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(Monitor->GetLogicTreeDestID()));
    auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(shown[0].WParam);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetActionID(), TEditControllerLogicMonitorSet::LogicAddAction);
    EXPECT_EQ(Monitor->GetCaption(), u"");
    EXPECT_EQ(Monitor->GetElementTypeName(), u"Logic Monitor Set");
    EXPECT_EQ(Monitor->GetControllerTypeID(), 0x01120060u);
}

// The picker keeps a bare pointer to the id it was shown. A rebuild gives the monitor a new
// destination id, but the old one is held as long as the picker points at it, which ends when the
// picker is shown another id or told to let go.
TEST_F(LogicMonitorSetTest, TheIdThePickerShowsOutlivesTheRebuildsUntilThePickerLetsGo)
{
    AddIDs({LocalLogic7});
    Start();
    Monitor->ShowLogicPicker();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // This is the picker's view of the id. It is read again after the rebuild, and not after the
    // second ShowLogicPicker, which ends the hold.
    const auto* held = reinterpret_cast<const Qvd_ns::ILogicID*>(shown[0].LParam);
    ASSERT_NE(held, nullptr);
    Qvd_ns::TLogicID fresh(Logic5OfDevice3, 0);
    // The drop rebuilds, and every rebuild lets go of the tree-destination id.
    Monitor->DoDragDrop(Drag({&fresh}, -1).get());
    ASSERT_EQ(Set->GetLogicIDs()->Size(), 2u);
    ASSERT_TRUE(Monitor->HoldsPickerDestID());
    // What the picker reads of the id it shows is still there.
    EXPECT_EQ(held->GetFlags(), 8u);
    EXPECT_EQ(held->GetAddress(), 0u);
    Monitor->SetContext(Monitor->GetContext(), true, nullptr);
    EXPECT_TRUE(Monitor->HoldsPickerDestID()) << "a rebuild of an id never shown keeps it";
    EXPECT_NE(Monitor->GetLogicTreeDestID(), held);
    Monitor->ShowLogicPicker();
    EXPECT_FALSE(Monitor->HoldsPickerDestID()) << "the picker points at the new id";
    // The new id is given up on the next rebuild and held until the picker is released.
    Monitor->SetContext(Monitor->GetContext(), true, nullptr);
    ASSERT_TRUE(Monitor->HoldsPickerDestID());
    // Monitor is already empty while its reset runs the destructor, so the handler needs a pointer
    // of its own.
    TEditControllerLogicMonitorSet* raw = Monitor.get();
    bool heldWhenReleased = false;
    // Runs in the middle of the monitor's destruction, the one moment that shows the order: the
    // message has to go out before the held id is freed.
    App.OnReceived = [&](const Platform::TMessage& message) {
        if (message.Msg != Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER)
            return;
        heldWhenReleased = raw->HoldsPickerDestID();
        const auto* release = reinterpret_cast<const Qvlogic_ns::TPickerRelease*>(message.WParam);
        EXPECT_EQ(release->Controller, static_cast<Qxm_ctrls::IQXMEditController*>(raw));
    };
    Monitor.reset();
    // The handler captures locals of this test, so it is taken off before they go.
    App.OnReceived = nullptr;
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 2);
    EXPECT_TRUE(heldWhenReleased) << "the picker let go while the id still lived";
}

// An answer to a request is a first report like any other: it sets the state and leaves the lines
// and the time line alone. Both requests draw the same answer, so logic 5 gets state 1 twice,
// which is no change.
TEST_F(LogicMonitorSetTest, TheDevicesAnswersToTheRequestsSetTheStatesWithoutALine)
{
    // The device answers the request at once with the logic's state.
    Sim3->SetAnswer(TEditControllerLogicMonitorSet::DeviceStateID,
                    TEditControllerLogicMonitorSet::DeviceStateID, {0, 5, 1});
    AddIDs({Logic5OfDevice3, Device3 << 24 | 6});
    Start();
    Qxmcc_ns::TQXMCommunicationClient* client = Monitor->GetClient(Device3);
    ASSERT_NE(client, nullptr);
    client->SetPeriodicReadTimestamps(false);
    // The answers reach the monitor with this poll and not during the connect.
    client->DoTimerProc();
    EXPECT_EQ(Cell(0, 2), "1");
    EXPECT_EQ(Cell(1, 2), "?") << "the answers name logic 5 only";
    EXPECT_TRUE(Lines.empty());
    EXPECT_EQ(Monitor->GetNewestTime(), 0.0);
}

}  // namespace Testing
