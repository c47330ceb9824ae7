/*
 * Checks how an action manager picks a region for a point and an id, and what it then runs or
 * reports. Each test fills its own manager with rectangles and queries it through FindAction,
 * ExecuteAction and GetCursor. Where an action matters, it records its arguments or counts its
 * runs. The last two tests change the regions while an action runs or while another thread
 * executes, so they guard reentrancy and locking.
 */
#include <Components/Controls/ActionMgr/QXMGraphicalActionMgr.h>
#include <Platform/Ui/Cursor.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace Qxmgraphicalactionmgr;
using Controls::TRect;

constexpr std::int32_t ClickId = 6;

// Records which action ran with which arguments.
struct TCalls
{
    std::vector<std::pair<std::int32_t, std::int32_t>> Seen;
    TQXMAction Recorder()
    {
        return [this](std::int32_t a, std::int32_t b) { Seen.emplace_back(a, b); };
    }
};

TEST(QXMGraphicalActionMgrTest, OverlapFirstAddedWinsInBothQueries)
{
    TQXMActionMgr mgr;
    TCalls calls;
    mgr.AddAction(1, 10, TRect{0, 0, 20, 20}, calls.Recorder(), ClickId, 5);
    mgr.AddAction(2, 20, TRect{10, 10, 30, 30}, calls.Recorder(), ClickId, 7);
    TQXMActionDef def;
    // (15, 15) lies in both rectangles and (25, 25) only in the second, so the first point gives
    // cursor 5 and the second 7.
    ASSERT_TRUE(mgr.FindAction(15, 15, def, ClickId));
    EXPECT_EQ(def.Arg1, 1);
    EXPECT_EQ(mgr.GetCursor(15, 15), 5);
    EXPECT_EQ(mgr.GetCursor(25, 25), 7);
    EXPECT_TRUE(mgr.ExecuteAction(15, 15, ClickId));
    ASSERT_EQ(calls.Seen.size(), 1u);
    EXPECT_EQ(calls.Seen[0], std::make_pair(1, 10));
}

TEST(QXMGraphicalActionMgrTest, EdgesBelongToTheRegion)
{
    TQXMActionMgr mgr;
    mgr.AddAction(0, 0, TRect{10, 20, 30, 40}, nullptr, ClickId, 3);
    struct TCase
    {
        std::int32_t X, Y;
        bool Inside;
    };
    // Right and bottom count as inside: x = 30 hits and x = 31 misses. The four corners come
    // first, then one point just past each side.
    const TCase cases[] = {{10, 20, true}, {30, 40, true},  {30, 20, true},  {10, 40, true},
                           {9, 20, false}, {31, 40, false}, {20, 19, false}, {20, 41, false}};
    for (const TCase& c : cases) {
        TQXMActionDef def;
        EXPECT_EQ(mgr.FindAction(c.X, c.Y, def, ClickId), c.Inside) << c.X << "," << c.Y;
        EXPECT_EQ(mgr.GetCursor(c.X, c.Y), c.Inside ? 3 : 0) << c.X << "," << c.Y;
    }
}

TEST(QXMGraphicalActionMgrTest, InvertedRectangleNeverMatches)
{
    TQXMActionMgr mgr;
    // A match needs Left <= x <= Right. With Left 30 and Right 10 no x qualifies, though 20 lies
    // between them, so swapping the sides into order would fail here.
    mgr.AddAction(0, 0, TRect{30, 0, 10, 20}, nullptr, ClickId, 3);
    mgr.AddAction(0, 0, TRect{0, 30, 20, 10}, nullptr, ClickId, 3);
    TQXMActionDef def;
    EXPECT_FALSE(mgr.FindAction(20, 10, def, ClickId));
    EXPECT_FALSE(mgr.FindAction(10, 20, def, ClickId));
    EXPECT_EQ(mgr.GetCursor(20, 10), 0);
}

TEST(QXMGraphicalActionMgrTest, WrongIdCallsNothingButCursorIgnoresIds)
{
    TQXMActionMgr mgr;
    TCalls calls;
    mgr.AddAction(1, 2, TRect{0, 0, 10, 10}, calls.Recorder(), ClickId, 9);
    EXPECT_FALSE(mgr.ExecuteAction(5, 5, ClickId + 1));
    EXPECT_TRUE(calls.Seen.empty());
    EXPECT_EQ(mgr.GetCursor(5, 5), 9);
}

TEST(QXMGraphicalActionMgrTest, CurrentCursorAndNoRegion)
{
    TQXMActionMgr mgr;
    // The override cursor outlives the manager, so it is saved here and put back at the end for
    // later tests.
    const Platform::Ui::TCursor before = Platform::Ui::GetOverrideCursor();
    Platform::Ui::SetOverrideCursor(Platform::Ui::crHourGlass);
    mgr.AddAction(0, 0, TRect{0, 0, 10, 10}, nullptr, ClickId, CurrentCursor);
    EXPECT_EQ(mgr.GetCursor(5, 5), Platform::Ui::crHourGlass);
    EXPECT_EQ(mgr.GetCursor(50, 50), 0);
    mgr.Clear();
    EXPECT_EQ(mgr.GetCursor(5, 5), 0);
    Platform::Ui::SetOverrideCursor(before);
}

TEST(QXMGraphicalActionMgrTest, ActionMayClearAndRefillTheRegions)
{
    TQXMActionMgr mgr;
    int runs = 0;
    mgr.AddAction(
        4, 0, TRect{0, 0, 10, 10},
        [&](std::int32_t a, std::int32_t) {
            ++runs;
            EXPECT_EQ(a, 4);
            // Clear drops the region whose action is running, yet the lambda goes on using its
            // captures, so ExecuteAction must keep the callable alive until it returns.
            mgr.Clear();
            mgr.AddAction(8, 0, TRect{20, 20, 30, 30}, nullptr, ClickId, 1);
        },
        ClickId, 0);
    EXPECT_TRUE(mgr.ExecuteAction(5, 5, ClickId));
    EXPECT_EQ(runs, 1);
    TQXMActionDef def;
    EXPECT_FALSE(mgr.FindAction(5, 5, def, ClickId));
    ASSERT_TRUE(mgr.FindAction(25, 25, def, ClickId));
    EXPECT_EQ(def.Arg1, 8);
}

TEST(QXMGraphicalActionMgrTest, TwoThreadsFillingAndExecuting)
{
    TQXMActionMgr mgr;
    std::atomic<int> executed{0};
    std::atomic<bool> stop{false};
    std::thread filler([&] {
        for (int frame = 0; frame < 500; ++frame) {
            mgr.Clear();
            for (int i = 0; i < 20; ++i)
                mgr.AddAction(
                    i, frame, TRect{i * 10, 0, i * 10 + 9, 9},
                    [&](std::int32_t, std::int32_t) { ++executed; }, ClickId, 1);
        }
        stop = true;
    });
    int hits = 0;
    while (!stop) {
        // Region 5 covers x from 50 to 59. Between Clear and its next AddAction a miss is normal,
        // so only hits are counted.
        if (mgr.ExecuteAction(55, 5, ClickId))
            ++hits;
        (void)mgr.GetCursor(55, 5);
    }
    filler.join();
    // Each true result must stand for exactly one run. The comparison comes before the extra
    // ExecuteAction below, which raises executed but not hits.
    EXPECT_EQ(executed.load(), hits);
    EXPECT_TRUE(mgr.ExecuteAction(55, 5, ClickId));
}

}  // namespace
