// The live logic monitor in the toolkit's tree, offscreen: the "History" column's step
// curves of three logics and the dotted cursor across them.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Base/TimeSource.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMClientComponent/TestSupport/VirtualClientClock.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>
#include <QXMQVLogic/Qt/LogicMonitorTimeLine.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <QXMQVLogic/tests/Logic/LogicFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerLogicMonitorSet;

// The widths of the three columns before "History", 240 in all. They must match the AddColumn
// calls in the constructor, as the cursor and the picture's cut-out are placed by this sum.
constexpr std::int32_t HistoryLeft = 30 + 170 + 40;
constexpr std::int32_t HistoryWidth = 200;

// A monitor over a set of three logics, fed by hand: Report hands it state blocks as if a client
// had received them, and the test itself moves the time line on. No waiting is needed, so the
// curves are the same in every run.
class LogicMonitorTimeLineTest : public TLogicFixture
{
protected:
    LogicMonitorTimeLineTest()
    {
        // The client's state is shared by the whole process; without the reset, an earlier test
        // could show through.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        // Puts the curve painter in place for all monitors, so the destructor has to remove it.
        Qvlogic_ns::InstallLogicMonitorTimeLine();
        Tree.resize(HistoryLeft + HistoryWidth + 4, 90);
        Tree.AddColumn(u"#", 30);
        Tree.AddColumn(u"Logic Source", 170);
        Tree.AddColumn(u"State", 40);
        Tree.AddColumn(u"History", HistoryWidth);
        Set = dynamic_cast<Qvd_ns::TQVLogicMonitorSet*>(
            Project->GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
        // The order of insertion is the order of the rows.
        for (const std::uint32_t id : {Switching, Silent, AlwaysOff})
            dynamic_cast<Qvd_ns::TLogicID*>(Set->LogicIDs().InsertNew(Bo_ns::END))->ReInit(id);
        Monitor = std::make_unique<TEditControllerLogicMonitorSet>(&Owner, &Init);
        Monitor->UpdateVisualizer();
        Monitor->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Monitor->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Set->GetLogicIDs()), true, nullptr);
    }
    ~LogicMonitorTimeLineTest() override
    {
        // The monitor goes first, while the painter, the tree and the clocks it works with still
        // exist.
        Monitor.reset();
        TEditControllerLogicMonitorSet::SetTimeLinePainter(nullptr);
    }

    // The top byte of the id is the device and picks the client and the block's ID; device 0 takes
    // the local form. The low 16 bits follow, high byte first, then the state. An id of 0x01000203
    // with state 1 goes to the client of device 1 as the bytes 2, 3, 1.
    void Report(std::uint32_t id, std::uint8_t state)
    {
        const std::uint32_t device = id >> 24;
        Qxmcslib_ns::QXMCANBlock block{};
        block.ID = device != 0 ? TEditControllerLogicMonitorSet::DeviceStateID
                               : TEditControllerLogicMonitorSet::LocalStateID;
        block.Len = 3;
        block.Data[0] = static_cast<std::uint8_t>(id >> 8);
        block.Data[1] = static_cast<std::uint8_t>(id);
        block.Data[2] = state;
        bool handled = false;
        Monitor->OnCANBlockReceived(Monitor->GetClient(device), block, handled);
    }

    // Comes first because the scope below and the client clock refer to it.
    Platform::TManualTimeSource Clock{0, 1798632000LL * 1000000};
    Platform::TTimeSourceScope ClockScope{Clock};
    Qxmcc_ns::TVirtualClientClock ClientClock{Clock};
    Qxmcc_ns::TClientClockScope ClientClockScope{ClientClock};
    TStandInCore Server;
    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    const std::uint32_t Switching = SystemLogic(1);
    const std::uint32_t Silent = SystemLogic(2);
    const std::uint32_t AlwaysOff = SystemLogic(3);
    Qvd_ns::TQVLogicMonitorSet* Set = nullptr;
    std::unique_ptr<TEditControllerLogicMonitorSet> Monitor;
};

TEST_F(LogicMonitorTimeLineTest, OnBlocksUnknownAndOffRowsWithTheCursorAcrossThem)
{
    constexpr double Step = TEditControllerLogicMonitorSet::TimeLineStep;
    // These two start as known to be off. Silent never gets a report, so its row stays unknown.
    Report(Switching, 0);
    Report(AlwaysOff, 0);
    // Samples every step, the switching logic on for 30 of every 50.
    for (int sample = 1; sample <= 300; ++sample) {
        // On at 50, off at 80, on at 100, and so on; sample 300 switches it on once more, so the
        // curve ends on. The report at 30 repeats the off state. Each report comes before the
        // advance, so the sample already has the new state.
        if (sample % 50 == 0)
            Report(Switching, 1);
        if (sample % 50 == 30)
            Report(Switching, 0);
        Monitor->AdvanceTimeLine(sample * Step);
    }
    // 240 + 100 = 340, the middle of the "History" column.
    Monitor->SetCursorX(HistoryLeft + HistoryWidth / 2);
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    ExpectMatchesGolden(Tree, "logic_monitor_time_line");
}

TEST_F(LogicMonitorTimeLineTest, TheCursorLeftOfTheColumnDrawsNoLine)
{
    // At 235, still within the "State" column.
    Monitor->SetCursorX(HistoryLeft - 5);
    Tree.show();
    WaitForFrame(Tree);
    const QImage shot = GrabImage(Tree);
    // Without samples the cells are empty: each pixel line of the column is its background.
    const QImage cell = shot.copy(HistoryLeft + 2, 25, HistoryWidth - 4, 40);
    // Each pixel is compared with the first of its own line only, as the lines may differ from one
    // another. A vertical cursor line would break the match wherever it has a dot.
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ASSERT_EQ(cell.pixel(x, y), cell.pixel(0, y)) << x << "," << y;
}

}  // namespace
}  // namespace Testing
