/*
 * Drives the link between a master controller and its slaves from both ends. The first fixture
 * registers recording slaves and checks who is told, in which order, and what a removal or an
 * exception during the walk does. The second feeds updates to a real controller and compares the
 * steps it logs with the reason and the reasons stored for its link. The third reads the trace
 * lines of the same calls. Adding a slave already sends it an update, so tests clear the call log
 * after their setup and before the call they examine.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

/// A slave that records each update with its reason and may act or throw while told.
class TReasonSlave : public IQXMEditControllerSlave
{
public:
    TReasonSlave(std::string name, TCallLog& log)
        : FName(std::move(name))
        , FLog(log)
    {}

    std::uint32_t GetUpdateReasons(TQXMEditControllerBase* /*master*/,
                                   TQXMEditControllerAction /*actionID*/) override
    {
        return Reasons;
    }
    void OnUpdate(TQXMEditControllerBase* /*master*/, std::uint32_t reason) override
    {
        // Logged before the hook and the throw, so a slave that fails still shows that it was
        // reached.
        FLog.Add(FName + ".OnUpdate(" + std::to_string(reason) + ")");
        // Runs inside the master's walk over its slaves, which lets a test change the slave set in
        // the middle of it.
        if (WhileTold)
            WhileTold();
        if (Fail)
            throw std::runtime_error("slave fails");
    }
    void DetachFromMaster(TQXMEditControllerBase* /*master*/) override {}

    const std::string& Name() const { return FName; }

    // Stays 0 in these tests, and the slaves are still expected to be told: delivery by the master
    // does not depend on this answer.
    std::uint32_t Reasons = 0;
    std::function<void()> WhileTold;
    bool Fail = false;

private:
    std::string FName;
    TCallLog& FLog;
};

class ControllerUpdates : public Testing::TQXMDataTest
{
protected:
    ControllerUpdates()
    {
        // The expected walk goes by address, not by order of adding, so the order is worked out
        // here for the tests to compare with.
        Low = &First < &Second ? &First : &Second;
        High = Low == &First ? &Second : &First;
    }

    std::string Told(const TReasonSlave* slave, std::uint32_t reason) const
    {
        return slave->Name() + ".OnUpdate(" + std::to_string(reason) + ")";
    }

    TCapturedFormatter FLog{u"-debug:0x2004"};
    TCallLog Log;
    // Both slaves keep a reference to Log, so Log has to be declared before them.
    TReasonSlave First{"first", Log};
    TReasonSlave Second{"second", Log};
    /// Made after its slaves: it tells them when it goes.
    TTestController Master{nullptr, nullptr, "master"};
    /// The two slaves in the slave set's order.
    TReasonSlave* Low = nullptr;
    TReasonSlave* High = nullptr;
};

}  // namespace

TEST_F(ControllerUpdates, ANewSlaveIsToldCompleteAtOnceAndOnlyOnce)
{
    EXPECT_FALSE(Master.AddSlave(nullptr));
    EXPECT_TRUE(Master.AddSlave(&First));
    // A duplicate is refused without a second update, which is why the log below holds a single
    // entry after three calls of AddSlave.
    EXPECT_FALSE(Master.AddSlave(&First));
    EXPECT_THAT(Log.Calls, ElementsAre(Told(&First, surComplete)));
    EXPECT_FALSE(Master.RemoveSlave(nullptr));
    EXPECT_FALSE(Master.RemoveSlave(&Second));
    EXPECT_TRUE(Master.RemoveSlave(&First));
    EXPECT_TRUE(Master.TestData().Slaves.empty());
}

TEST_F(ControllerUpdates, UpdateSlavesTellsEverySlaveInTheSetsOrder)
{
    // Added in the opposite order to their declaration, so that order of adding and order of
    // address can be told apart.
    ASSERT_TRUE(Master.AddSlave(&Second));
    ASSERT_TRUE(Master.AddSlave(&First));
    // Drops the surComplete entry that each AddSlave produced.
    Log.Calls.clear();
    Master.UpdateSlaves(surContext, nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre(Told(Low, surContext), Told(High, surContext)));

    // A given set is told instead of the own one.
    Log.Calls.clear();
    // Second is also in the master's own set, so the single entry expected below shows that First
    // was left out because of the given set.
    const TECSlaveSet only{&Second};
    Master.UpdateSlaves(surGUIUpdate, &only);
    EXPECT_THAT(Log.Calls, ElementsAre(Told(&Second, surGUIUpdate)));
}

TEST_F(ControllerUpdates, ASlaveThatLeavesWhileTheSlavesAreToldIsNotToldAnyMore)
{
    ASSERT_TRUE(Master.AddSlave(&First));
    ASSERT_TRUE(Master.AddSlave(&Second));
    // High is still waiting for its turn when Low removes it. The walk must notice that, as a
    // removed slave may no longer exist by the time its turn comes.
    Low->WhileTold = [this] { (void)Master.RemoveSlave(High); };
    Log.Calls.clear();
    Master.UpdateSlaves(surSelection, nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre(Told(Low, surSelection)));

    // One that removes itself does not stop the walk.
    ASSERT_TRUE(Master.AddSlave(High));
    // Replaces the hook that removed High. Low now erases the very entry the walk stands on, and
    // the walk still has to find its way to High.
    Low->WhileTold = [this] { (void)Master.RemoveSlave(Low); };
    Log.Calls.clear();
    Master.UpdateSlaves(surSelection, nullptr);
    EXPECT_THAT(Log.Calls, ElementsAre(Told(Low, surSelection), Told(High, surSelection)));
    // The removal made during the walk lasts: only High is left once the update is over.
    EXPECT_EQ(Master.TestData().Slaves, (TECSlaveSet{High}));
}

TEST_F(ControllerUpdates, AThrowingSlaveIsReportedWithItsStatementAndTheNextIsNotCalled)
{
    ASSERT_TRUE(Master.AddSlave(&First));
    ASSERT_TRUE(Master.AddSlave(&Second));
    // Set only after both slaves were added, because AddSlave sends a first update and would
    // already throw.
    Low->Fail = true;
    Log.Calls.clear();
    FLog.Clear();
    // The exception is reported and then passed on to the caller, so the walk ends at Low and High
    // gets no entry in the log.
    EXPECT_THROW(Master.UpdateSlaves(surContext, nullptr), std::runtime_error);
    EXPECT_THAT(Log.Calls, ElementsAre(Told(Low, surContext)));
    const std::vector<Platform::UString> reports =
        FLog.LinesWith(u"Function: TQXMEditControllerBase::UpdateSlaves\n");
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the text of the failing statement, so rewording that call in UpdateSlaves
    // breaks this match.
    EXPECT_NE(reports[0].find(u"\nCondition:SlaveController->OnUpdate(this, Reason)\n"),
              Platform::UString::npos);
    EXPECT_NE(reports[0].find(u"slave fails"), Platform::UString::npos);
    // Both stay slaves: the next notification tries again.
    EXPECT_EQ(Master.TestData().Slaves.size(), 2u);
}

TEST_F(ControllerUpdates, ASlaveThatFailsItsFirstUpdateIsReportedAndNotKept)
{
    // Set before adding, so the failure hits the surComplete update that AddSlave sends itself.
    First.Fail = true;
    FLog.Clear();
    EXPECT_THROW((void)Master.AddSlave(&First), std::runtime_error);
    // A slave whose first update throws must not stay registered; the caller saw an exception and
    // has no reason to call RemoveSlave for it.
    EXPECT_TRUE(Master.TestData().Slaves.empty());
    const std::vector<Platform::UString> reports =
        FLog.LinesWith(u"Function: TQXMEditControllerBase::AddSlave\n");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(u"\nCondition:SlaveController->OnUpdate(this, surComplete)\n"),
              Platform::UString::npos);
}

namespace {

/// A controller that shows how it follows a master: which remote its context came through and
/// each clearing of its selection. Its selection master hands out a context of its own.
class TFollowingController : public TTestController
{
public:
    // Takes the master as a reference to a pointer, so the fixture can fill the pointer in after
    // this controller is built and the comparisons below see the current value.
    TFollowingController(TCallLog& log, TQXMEditControllerBase*& master)
        : TTestController(nullptr, nullptr, "slave")
        , FLog(log)
        , FMasterSeen(master)
    {
        Elements.Add(u"own");
        Selected.Add(u"selected");
    }

    // Replaces the inherited step and only logs where the context came from: the controller itself
    // for a context taken directly, the master for one taken through its selection.
    bool InitContext(TQXMEditControllerBase* remote) override
    {
        FLog.Add(remote == this                    ? "InitContext(self)"
                 : remote && remote == FMasterSeen ? "InitContext(master)"
                                                   : "InitContext(other)");
        return true;
    }
    // The mode is logged but not applied, so the slave stays in the mode the fixture gave it and
    // one case cannot influence the next.
    void SetEditMode(TQXMControllerMode mode) override
    {
        FLog.Add("SetEditMode(" + std::to_string(static_cast<int>(mode)) + ")");
    }
    // Logs and then runs the inherited clearing, so the selection really is emptied.
    bool ClearSelection(bool notify) override
    {
        FLog.Add("ClearSelection");
        return TTestController::ClearSelection(notify);
    }
    // Answers only for the master under test and hands out Selected, an object different from both
    // controllers' Elements. For another remote it returns false and leaves context untouched.
    bool GetContextFromECSelect(TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override
    {
        if (remote != FMasterSeen)
            return false;
        context = &Selected;
        return true;
    }

    Testing::TTestElements Selected;

private:
    TCallLog& FLog;
    TQXMEditControllerBase*& FMasterSeen;
};

class SlaveFollowsMaster : public Testing::TQXMDataTest
{
protected:
    SlaveFollowsMaster()
    {
        // Slave already holds a reference to this pointer, so setting it here, after the members
        // are built, is early enough.
        MasterSeen = &Master;
        Master.Elements.Add(u"m1");
        Master.SetModeDirectly(TQXMControllerMode::cmEdit);
        Master.SetContextDirectly(&Master.Elements);
        Slave.SetModeDirectly(TQXMControllerMode::cmEdit);
        // Something listed, so that the selection step has elements to select in.
        Slave.SetContext(&Slave.Elements, true, nullptr);
        // Discards what the setup itself logged.
        Log.Calls.clear();
    }

    /// The slave's reaction to one update of a master linked with the reasons.
    std::vector<std::string> Reaction(std::uint32_t reason, std::uint32_t linked)
    {
        // Writes the reasons straight into the slave's link data. Going through SetMaster would
        // bring a first update of its own and mix its steps into the result.
        Slave.TestData().Masters[&Master].Reasons = linked;
        Log.Calls.clear();
        Slave.OnUpdate(&Master, reason);
        return Log.Calls;
    }

    // Log and MasterSeen come before Slave, which refers to both. Master also comes before it and
    // is therefore destroyed after it.
    TCallLog Log;
    TQXMEditControllerBase* MasterSeen = nullptr;
    TTestController Master{nullptr, nullptr, "master"};
    TFollowingController Slave{Log, MasterSeen};
};

}  // namespace

TEST_F(SlaveFollowsMaster, EachReasonRunsTheStepsItsLinkAsksFor)
{
    using TCalls = std::vector<std::string>;
    const TCalls context{"InitContext(self)", "ClearSelection"};
    const TCalls fromSelection{"InitContext(master)", "ClearSelection"};
    const TCalls selection{"ClearSelection"};
    struct TCase
    {
        std::uint32_t Reason;
        std::uint32_t Linked;
        TCalls Expected;
    };
    const std::uint32_t all = surContext | surSelection | surGUIUpdate | surContextFMS;
    // On surComplete the link bits are tried in the order context, context from selection,
    // selection, and the first hit ends the search. With surContextFMS | surSelection linked,
    // surComplete therefore clears the selection once, while surSelection runs both steps and
    // clears it twice. The mode step stands apart from this search and comes before it.
    const TCase cases[] = {
        // A first update runs only the first step whose link bit is there.
        {surComplete, all, context},
        {surComplete, surContextFMS | surSelection | surGUIUpdate, fromSelection},
        {surComplete, surSelection | surGUIUpdate, selection},
        {surComplete, surGUIUpdate, {}},
        {surContext, surContext, context},
        {surContext, all & ~std::uint32_t{surContext}, {}},
        // A selection update may take the context from the selection and select as well.
        {surSelection,
         surContextFMS | surSelection,
         {"InitContext(master)", "ClearSelection", "ClearSelection"}},
        {surSelection, surContext | surSelection, selection},
        {surSelection, surContext, {}},
        {surGUIUpdate, surContext | surSelection, {}},
        // The mode follows the master's on the first update and on mode changes.
        {surComplete,
         surModeChangeFMM | surContext,
         {"SetEditMode(0)", "InitContext(self)", "ClearSelection"}},
        {surModeChangeFMM, surModeChangeFMM | surContext, {"SetEditMode(0)"}},
        {surModeChangeFMM, surContext, {}},
        {surContext, surModeChangeFMM | surContext, context},
        // Words are compared whole.
        {surContext | surSelection, all, {}},
        {surExecActions, all, {}},
    };
    // One slave serves all cases. Reaction overwrites the link's reasons and empties the log each
    // time, so what a case expects does not depend on the one before.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.Reason << " linked " << c.Linked);
        EXPECT_EQ(Reaction(c.Reason, c.Linked), c.Expected);
    }
}

TEST_F(SlaveFollowsMaster, AContextUpdateHandsTheMastersContextOn)
{
    (void)Reaction(surContext, surContext);
    EXPECT_EQ(Slave.GetContext(), &Master.Elements);
    EXPECT_EQ(Slave.TestData().Infos.size(), 1u);
}

TEST_F(SlaveFollowsMaster, UpdatesOfAMasterThatSleepsOrWakesAreIgnored)
{
    // The link asks for surContext in each case, so the master's mode alone decides whether the
    // slave reacts.
    struct TCase
    {
        TQXMControllerMode Mode;
        bool Follows;
    };
    const TCase cases[] = {
        {TQXMControllerMode::cmHibernate, false}, {TQXMControllerMode::cmSleep, false},
        {TQXMControllerMode::cmWakeUp, false},    {TQXMControllerMode::cmEdit, true},
        {TQXMControllerMode::cmRestore, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Master.SetModeDirectly(c.Mode);
        EXPECT_EQ(Reaction(surContext, surContext).empty(), !c.Follows);
    }
}

TEST_F(SlaveFollowsMaster, ASlaveThatIsOffOrHasNoMasterDoesNothing)
{
    Slave.SetModeDirectly(TQXMControllerMode::cmOff);
    EXPECT_THAT(Reaction(surContext, surContext), IsEmpty());
    Slave.SetModeDirectly(TQXMControllerMode::cmEdit);
    Log.Calls.clear();
    // A null master is accepted and ends without a step, although the slave is in edit mode again.
    Slave.OnUpdate(nullptr, surContext);
    EXPECT_THAT(Log.Calls, IsEmpty());
}

TEST_F(SlaveFollowsMaster, SetMasterBringsTheMastersContextAndLaterChangesFollow)
{
    // The first update comes before the link exists: the default reasons take the context.
    ASSERT_TRUE(Slave.SetMaster(&Master));
    EXPECT_EQ(Slave.GetContext(), &Master.Elements);
    // Exactly one context step: linking must not deliver the first update twice.
    EXPECT_EQ(Log.Count("InitContext(self)"), 1);

    // A local object that dies before the fixture's controllers do, so neither may still point to
    // it when the test ends.
    Testing::TTestElements next;
    next.Add(u"n1");
    next.Add(u"n2");
    Master.SetContextDirectly(&next);
    Master.UpdateSlaves(surContext, nullptr);
    EXPECT_EQ(Slave.GetContext(), &next);
    // One entry per listed element: m1 gave one, n1 and n2 give two, so the list was rebuilt and
    // not appended to.
    EXPECT_EQ(Slave.TestData().Infos.size(), 2u);
    // Back to a context that outlives the test.
    Master.SetContextDirectly(&Master.Elements);
    Master.UpdateSlaves(surContext, nullptr);
    EXPECT_EQ(Slave.GetContext(), &Master.Elements);
}

namespace {

class UpdateTrace : public Testing::TQXMDataTest
{
protected:
    /// Call-stack lines on.
    TCapturedFormatter FLog{u"-debug:0x10205"};
    TTestController Master{nullptr, nullptr, "master"};
    TTestController Slave{nullptr, nullptr, "slave"};
};

}  // namespace

TEST_F(UpdateTrace, TheScopesNameTheControllersTheReasonAndTheMaster)
{
    // Names are taken from the controllers, so the expected lines do not depend on how a trace
    // name is put together.
    const Platform::UString slaveName = Slave.GetTraceName();
    const Platform::UString masterName = Master.GetTraceName();
    // No link was made between the two. The scope line is written all the same, with the reason as
    // text and the name of the master passed in.
    Slave.OnUpdate(&Master, surContext);
    Slave.OnUpdate(nullptr, surGUIUpdateBE);
    Master.UpdateSlaves(surSelection, nullptr);
    EXPECT_EQ(FLog.LinesWith(u"TQXMEditControllerBase::OnUpdate(" + slaveName
                             + u" - UpdtReason(surContext) master(" + masterName + u"))")
                  .size(),
              2u);  // entered and left
    EXPECT_EQ(FLog.LinesWith(u"TQXMEditControllerBase::OnUpdate(" + slaveName
                             + u" - UpdtReason(surGUIUpdateBE) master(<NO Master>))")
                  .size(),
              2u);
    EXPECT_EQ(FLog.LinesWith(u"TQXMEditControllerBase::UpdateSlaves(" + masterName + u")").size(),
              2u);
}
