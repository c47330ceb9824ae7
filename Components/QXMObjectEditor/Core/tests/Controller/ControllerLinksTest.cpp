/*
 * The tests check a link between a slave controller and its masters, which is stored twice: the
 * master holds a set of its slaves, and the slave holds a record per master with the reasons and
 * actions it wants to hear of. SetMaster and LinkToMaster write both sides, AddSlave only the
 * master's, and ReleaseMaster clears the master's side but leaves the record, so the tests look at
 * both. Later tests query these records by reason and action, walk them across several controllers
 * and look controllers up by type ID in a container. The fixture's controllers write to one shared
 * log, which is how the order of calls is checked.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

// The reason bits that SetMaster is expected to record. The tests compare the whole word, so a bit
// added to or dropped from the standard link fails here.
constexpr std::uint32_t MasterLink = 0x1E7;
// What GetUpdateReasons answers for a master without a record, null included. It is not 0, because
// 0 is the answer when a record exists but does not cover the action asked for.
constexpr std::uint32_t Unlinked = 7;

/// Tells when its master detaches it.
class TDetachingController : public TTestController
{
public:
    TDetachingController(std::string name, TCallLog& log)
        : TTestController(nullptr, nullptr, name, &log)
        , FLog(log)
    {}
    // Writes to the same log as the masters, so a test can see that this hook runs before the
    // master's RemoveSlave.
    void DoOnDetachFromMaster(TQXMEditControllerBase* /*master*/) override
    {
        FLog.Add("slave.DoOnDetachFromMaster");
    }

private:
    TCallLog& FLog;
};

class ControllerLinks : public Testing::TQXMDataTest
{
protected:
    // Looks at the master's side of the link alone. The slave's side is TestData().Masters, and
    // the two may differ, for instance after AddSlave or ReleaseMaster.
    bool MasterHolds(TQXMEditControllerBase& slave) const
    {
        return Master.TestData().Slaves.count(&slave) > 0;
    }

    // Declared first and so destroyed last, because the controllers below keep a pointer to it.
    TCallLog Log;
    TTestController Master{nullptr, nullptr, "master", &Log};
    TTestController Other{nullptr, nullptr, "other", &Log};
    /// Goes first: it leaves its masters when it goes.
    TDetachingController Slave{"slave", Log};
};

}  // namespace

// A refused null master leaves the options untouched, while a refusal because the master already
// holds the slave still drops ecoAutoSelectFirst. A false result therefore does not mean that
// nothing changed.
TEST_F(ControllerLinks, SetMasterRefusesNoneAndAMasterThatHasTheSlaveButDropsAutoSelectAnyway)
{
    EXPECT_FALSE(Slave.SetMaster(nullptr));
    EXPECT_TRUE(Slave.GetOptions()->Contains(ecoAutoSelectFirst));

    // AddSlave fills only the master's set. That is enough for SetMaster to refuse, yet the slave
    // still has neither a current master nor a record.
    ASSERT_TRUE(Master.AddSlave(&Slave));
    EXPECT_FALSE(Slave.SetMaster(&Master));
    EXPECT_FALSE(Slave.GetOptions()->Contains(ecoAutoSelectFirst));
    EXPECT_EQ(Slave.GetMaster(), nullptr);
    EXPECT_TRUE(Slave.TestData().Masters.empty());
    // Added without a link, nothing would take it out again.
    EXPECT_TRUE(Master.RemoveSlave(&Slave));
}

TEST_F(ControllerLinks, SetMasterLinksContextSelectionViewModeAndStatesForTheDeleteAction)
{
    ASSERT_TRUE(Slave.SetMaster(&Master));
    EXPECT_EQ(Slave.GetMaster(), &Master);
    EXPECT_TRUE(MasterHolds(Slave));
    // The standard link covers action 7 but not action 8. Action 0 asks for the reasons without
    // filtering by action, so it gives the full word again.
    EXPECT_EQ(Slave.GetUpdateReasons(&Master, 7), MasterLink);
    EXPECT_EQ(Slave.GetUpdateReasons(&Master, 8), 0u);
    EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), MasterLink);
    EXPECT_EQ(Slave.GetUpdateReasons(&Other, 0), Unlinked);
    EXPECT_EQ(Slave.GetUpdateReasons(nullptr, 7), Unlinked);
    EXPECT_TRUE(Slave.IsMasterActionLinked(&Master, 7));
    EXPECT_FALSE(Slave.IsMasterActionLinked(&Master, 8));
    // Here 0 is no wildcard, unlike in GetUpdateReasons: it is looked up like any other action and
    // is not found.
    EXPECT_FALSE(Slave.IsMasterActionLinked(&Master, 0));
    EXPECT_FALSE(Slave.IsMasterActionLinked(&Other, 7));
    EXPECT_FALSE(Slave.IsMasterActionLinked(nullptr, 7));
    // The master now tells it its mode, so the project notifications are not its own.
    EXPECT_FALSE(Slave.GetOptions()->Contains(ecoAppNotify));
}

TEST_F(ControllerLinks, ReleaseMasterKeepsTheLinkRecordAndDetachRemovesIt)
{
    ASSERT_TRUE(Slave.SetMaster(&Master));
    // Releasing takes the slave out of the master's set and forgets the current master, but the
    // record with its reasons stays. The second call returns false as there is no current master
    // left.
    EXPECT_TRUE(Slave.ReleaseMaster());
    EXPECT_FALSE(MasterHolds(Slave));
    EXPECT_EQ(Slave.GetMaster(), nullptr);
    EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), MasterLink);
    EXPECT_FALSE(Slave.ReleaseMaster());

    // The record left behind does not stop the slave from being linked again, since the master no
    // longer holds it.
    ASSERT_TRUE(Slave.SetMaster(&Master));
    Log.Calls.clear();
    Slave.DetachFromMaster(&Master);
    // The order matters: the slave's hook runs while the master still holds the slave, and the
    // removal follows.
    EXPECT_THAT(Log.Calls, ElementsAre("slave.DoOnDetachFromMaster", "master.RemoveSlave"));
    EXPECT_TRUE(Slave.TestData().Masters.empty());
    EXPECT_FALSE(MasterHolds(Slave));
    EXPECT_EQ(Slave.GetMaster(), nullptr);
}

TEST_F(ControllerLinks, DetachWithoutRecordOnlyRemovesTheSlaveAndKeepsAnotherMaster)
{
    ASSERT_TRUE(Slave.SetMaster(&Master));
    // Gives the slave a second holder without a record, next to the complete link to Master.
    ASSERT_TRUE(Other.AddSlave(&Slave));
    Log.Calls.clear();
    // A null master is ignored before the hook is reached, so the log stays empty.
    Slave.DetachFromMaster(nullptr);
    EXPECT_TRUE(Log.Calls.empty());
    // The hook and the removal run even without a record. The current master is left alone because
    // it is not the one being detached.
    Slave.DetachFromMaster(&Other);
    EXPECT_THAT(Log.Calls, ElementsAre("slave.DoOnDetachFromMaster", "other.RemoveSlave"));
    EXPECT_TRUE(Other.TestData().Slaves.empty());
    EXPECT_EQ(Slave.GetMaster(), &Master);
    EXPECT_TRUE(MasterHolds(Slave));
}

TEST_F(ControllerLinks, ALinkLeftWithDragOverAloneGoesWithItsSlave)
{
    // Both rounds use the same fixture. The second can start afresh because the first ends with
    // the link gone on both sides.
    for (const bool dragOver : {false, true}) {
        SCOPED_TRACE(dragOver);
        if (dragOver)
            Slave.GetOptions()->Include(ecoDragOverFromMaster);
        // With ecoDragOverFromMaster set, a new link gets surDoDragOver on top of the reasons
        // passed in.
        Slave.LinkToMaster(&Master, true, surContext | surSelection, {});
        EXPECT_TRUE(MasterHolds(Slave));
        const std::uint32_t expected =
            surContext | surSelection | (dragOver ? std::uint32_t{surDoDragOver} : 0u);
        EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), expected);
        // Widening an existing link asks for drag-over no more.
        Slave.LinkToMaster(&Master, true, surGUIUpdate, {58});
        // New reasons are added to the recorded ones. Once the record names action 58, a query for
        // 59 gives 0, while 0 still returns the whole word.
        EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), expected | surGUIUpdate);
        EXPECT_EQ(Slave.GetUpdateReasons(&Master, 59), 0u);

        Slave.LinkToMaster(&Master, false, surContext, {});
        EXPECT_TRUE(MasterHolds(Slave));
        // After surContext went above, this takes out surSelection and surGUIUpdate. In the second
        // round surDoDragOver is all that remains, and a record with that bit alone counts as no
        // link, so it is dropped as well.
        Slave.LinkToMaster(&Master, false, surSelection | surGUIUpdate, {58});
        EXPECT_FALSE(MasterHolds(Slave));
        EXPECT_TRUE(Slave.TestData().Masters.empty());
        EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), Unlinked);
    }
}

TEST_F(ControllerLinks, LinkingTwiceIsHarmlessAndANullMasterChangesNothing)
{
    Slave.LinkToMaster(nullptr, true, surContext, {});
    EXPECT_TRUE(Slave.TestData().Masters.empty());
    Slave.LinkToMaster(&Master, true, surContext, {});
    Slave.LinkToMaster(&Master, true, surContext, {});
    // Linking again updates the record in place; the slave is not taken out of the master and put
    // back.
    EXPECT_EQ(Log.Count("master.RemoveSlave"), 0);
    EXPECT_EQ(Master.TestData().Slaves.size(), 1u);
    EXPECT_EQ(Slave.GetUpdateReasons(&Master, 0), std::uint32_t{surContext});
}

// A link turns ecoAppNotify on unless it carries surContextFMS or surModeChangeFMM, or
// ecoNoAutoAppNotify is set. One such bit is enough: surContext together with surContextFMS still
// leaves it off.
TEST_F(ControllerLinks, AppNotifyFollowsTheContextAndModeLinksUnlessKeptOff)
{
    struct TCase
    {
        std::uint32_t Reasons;
        bool KeptOff;
        bool Expected;
    };
    const TCase cases[] = {
        {surContext | surSelection, false, true}, {surContextFMS, false, false},
        {surModeChangeFMM, false, false},         {surContext | surContextFMS, false, false},
        {surContext | surSelection, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reasons);
        // A new slave per case, so that no record or option carries over from the case before.
        TTestController slave(nullptr, nullptr, "s", &Log);
        // Starts without the option, so that an expected true can only come from the link.
        slave.GetOptions()->Exclude(ecoAppNotify);
        if (c.KeptOff)
            slave.GetOptions()->Include(ecoNoAutoAppNotify);
        slave.LinkToMaster(&Master, true, c.Reasons, {});
        EXPECT_EQ(slave.GetOptions()->Contains(ecoAppNotify), c.Expected);
        // Without links the controller hears the application again.
        slave.LinkToMaster(&Master, false, ~std::uint32_t{0}, {});
        // Unlinking with all bits set removes whatever the case had linked. The option then comes
        // back in each case but the one with ecoNoAutoAppNotify.
        EXPECT_EQ(slave.GetOptions()->Contains(ecoAppNotify), !c.KeptOff);
    }
}

TEST_F(ControllerLinks, SetOptionsCountsOnlyMastersThatFeedTheContext)
{
    TQXMECActionSet withoutAppNotify = *Slave.GetOptions();
    withoutAppNotify.Exclude(ecoAppNotify);
    // The record is written directly, so only the slave's side exists and LinkToMaster has no
    // chance to change the option first.
    Slave.TestData().Masters[&Master].Reasons = surModeChangeFMM;
    Slave.SetOptions(withoutAppNotify);
    // SetOptions puts ecoAppNotify back although the caller left it out, as no master feeds the
    // context. A record with surModeChangeFMM does not count here, though it does when
    // LinkToMaster decides.
    EXPECT_TRUE(Slave.GetOptions()->Contains(ecoAppNotify));
    Slave.TestData().Masters[&Master].Reasons = surContextFMS;
    Slave.SetOptions(withoutAppNotify);
    EXPECT_FALSE(Slave.GetOptions()->Contains(ecoAppNotify));
}

TEST_F(ControllerLinks, HasMasterReasonAsksOneMasterOrAnyForAllOrSomeBits)
{
    Slave.TestData().Masters[&Master].Reasons = surContext | surSelection;
    Slave.TestData().Masters[&Other].Reasons = surGUIUpdate;
    struct TCase
    {
        TQXMEditControllerBase* Master;
        std::uint32_t Reasons;
        bool Any;
        bool Expected;
    };
    // A null master asks all records, but one record has to satisfy the query by itself:
    // surContext is with Master and surGUIUpdate with Other, so asking for both bits finds
    // nothing. A controller without a record, here the slave itself, gives false.
    const TCase cases[] = {
        {&Master, surContext | surSelection, false, true},
        {&Master, surContext | surGUIUpdate, false, false},
        {&Master, surContext | surGUIUpdate, true, true},
        {&Master, surGUIUpdate, true, false},
        {nullptr, surGUIUpdate, false, true},
        {nullptr, surContext | surGUIUpdate, false, false},
        {nullptr, surContextFMS | surSelection, true, true},
        {nullptr, surContextFMS, true, false},
        {&Slave, surContext, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Reasons << " any " << c.Any);
        EXPECT_EQ(Slave.HasMasterReason(c.Master, c.Reasons, c.Any), c.Expected);
    }
}

TEST_F(ControllerLinks, CollectDirectSlavesPicksByReasonAndActionWithoutTheExcluded)
{
    TTestController context(nullptr, nullptr, "context", &Log);
    TTestController actions(nullptr, nullptr, "actions", &Log);
    TTestController excluded(nullptr, nullptr, "excluded", &Log);
    context.LinkToMaster(&Master, true, surContext, {});
    actions.LinkToMaster(&Master, true, surExecActions, {58});
    excluded.LinkToMaster(&Master, true, surContext | surExecActions, {});

    TECSlaveSet found;
    // The excluded slave has the reason too and is left out only because it is passed as the
    // exception.
    EXPECT_EQ(Master.CollectDirectSlaves(found, surContext, &excluded, 0), 1);
    EXPECT_THAT(found, ElementsAre(&context));
    found.clear();
    // A link made with an empty action set answers for any action, so it is found for 58 and again
    // for 59, whereas the link naming 58 is found for 58 alone.
    EXPECT_EQ(Master.CollectDirectSlaves(found, surExecActions, nullptr, 58), 2);
    EXPECT_EQ(found, (TECSlaveSet{&actions, &excluded}));
    found.clear();
    EXPECT_EQ(Master.CollectDirectSlaves(found, surExecActions, nullptr, 59), 1);
    EXPECT_THAT(found, ElementsAre(&excluded));
}

TEST_F(ControllerLinks, FindRelatedControllerSearchesTheActionSlavesTransitivelyByAddress)
{
    TTestController middle(nullptr, nullptr, "middle", &Log);
    TTestController lowerA(nullptr, nullptr, "a", &Log);
    TTestController lowerB(nullptr, nullptr, "b", &Log);
    TTestController contextOnly(nullptr, nullptr, "contextOnly", &Log);
    Master.TypeID = 1;
    middle.TypeID = 2;
    lowerA.TypeID = 5;
    lowerB.TypeID = 5;
    contextOnly.TypeID = 6;
    // The links form a chain from Master over middle to lowerA and lowerB, all by surExecActions.
    // contextOnly hangs on Master by surContext, a link the search does not follow.
    middle.LinkToMaster(&Master, true, surExecActions, {});
    lowerA.LinkToMaster(&middle, true, surExecActions, {});
    lowerB.LinkToMaster(&middle, true, surExecActions, {});
    contextOnly.LinkToMaster(&Master, true, surContext, {});
    // A cycle back to the top ends the search all the same.
    Master.LinkToMaster(&lowerA, true, surExecActions, {});

    EXPECT_EQ(Master.FindRelatedController(1), &Master);
    EXPECT_EQ(Master.FindRelatedController(2), &middle);
    // Two controllers share type 5. The one with the lower address wins, whichever was linked
    // first.
    EXPECT_EQ(Master.FindRelatedController(5), std::min(&lowerA, &lowerB));
    EXPECT_EQ(Master.FindRelatedController(6), nullptr);
    // Found through the cycle: middle leads to lowerA and from there to Master. lowerB has no
    // slaves, so a search from it sees only itself.
    EXPECT_EQ(middle.FindRelatedController(1), &Master);
    EXPECT_EQ(lowerB.FindRelatedController(2), nullptr);
}

TEST_F(ControllerLinks, FindControllerByTypeIDTakesTheFirstOfTheContainersList)
{
    EXPECT_EQ(TQXMEditControllerBase::FindControllerByTypeID(nullptr, 0x7E570001), nullptr);
    Testing::TRecordingECContainer container("box");
    TTestController first(&container, nullptr, "first");
    TTestController second(&container, nullptr, "second");
    TTestController third(&container, nullptr, "third");
    first.TypeID = 9;
    second.TypeID = 9;
    third.TypeID = 4;
    Bo_ns::TObjectsList order(u"order", nullptr);
    (void)container.FillControllerList(order);
    ASSERT_EQ(order.Count(), 3u);
    // The order in which the container lists its controllers is not assumed. The expected result
    // is worked out from a list filled by the same container.
    TQXMEditControllerBase* firstNine = nullptr;
    for (const Bo_ns::TListObject& entry : order) {
        auto* controller =
            dynamic_cast<TQXMEditControllerBase*>(entry.GetObject<Bo_ns::IQXMEditObject>());
        if (!firstNine && controller && controller->GetControllerTypeID() == 9)
            firstNine = controller;
    }
    EXPECT_EQ(TQXMEditControllerBase::FindControllerByTypeID(&container, 9), firstNine);
    EXPECT_EQ(TQXMEditControllerBase::FindControllerByTypeID(&container, 4), &third);
    EXPECT_EQ(TQXMEditControllerBase::FindControllerByTypeID(&container, 3), nullptr);
    // One fill by the test itself and one for each of the three lookups with a container, so the
    // lookup asks the container anew each time.
    EXPECT_EQ(container.Log().Count("box.FillControllerList"), 4);
}
