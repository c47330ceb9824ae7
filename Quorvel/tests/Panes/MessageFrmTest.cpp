/*
 * Talks to the message pane mostly through the window messages the main window would send: query,
 * link, activated and deactivated. The fixture gives the pane a parent widget and registers the
 * controller with the provider, but the pane takes that controller only when it is linked. Tests
 * about rows first fill the project's result list, then link and show the pane, tick rows through
 * the controller and read the header check box back. Controller and pane are separate objects with
 * their own lifetimes, so a test can announce the end of one while still inspecting it.
 */
#include "../Frames/TestFrames.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/ActionBinder.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>
#include <Quorvel/Panes/MessageFrm.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <memory>

namespace Testing {

using Qvlogic_ns::TEditControllerMessages;
using Virtualtrees::TCheckState;

namespace {

/// The controller as the application makes it for the pane: several rows at once.
class TPaneMessagesController : public TEditControllerMessages
{
public:
    TPaneMessagesController()
        : TEditControllerMessages(nullptr, nullptr)
    {
        // Tick selects several rows in one go, for example 1 and 2, which needs multiple selection
        // to be enabled.
        FEnabledActions.Include(Qxm_ctrls::ecaMultiSelect);
    }
};

}  // namespace

class MessageFrmTest : public TQXMDataTest
{
protected:
    MessageFrmTest()
    {
        Qxm_ctrls::InitParamTypeInfos();
        // Set before the pane is created, and taken back in the destructor only after the pane is
        // deleted, so the pane has a binder for its whole life.
        Platform::Ui::SetActionBinder(&Binder);
        App.Root = &Project;
        App.FakeQVBase.ActiveProject = &Project;
        // Ties the result list that AddResult fills to the project the controller shows.
        Project.ExtraData = &Extra;
        App.Provider.ApplicationControllers[TEditControllerMessages::ControllerTypeID] =
            Controller.get();
        Host.resize(400, 200);
        Pane = Quorvel_ns::CreateFrameOf<Quorvel_ns::TMessageFrm>(&Host);
        // The same object as Pane under its own class, so it must not be deleted separately.
        Messages = dynamic_cast<Quorvel_ns::TMessageFrm*>(Pane);
    }
    ~MessageFrmTest() override
    {
        // Deleted by hand while the controller, the binder and Host still exist. A deleted child
        // widget removes itself from its parent, so Host does not delete it again.
        delete Pane;
        Platform::Ui::SetActionBinder(nullptr);
        Qxm_ctrls::DeinitParamTypeInfos();
    }

    void AddResult(const char16_t* text)
    {
        // Results are appended and take their index as id, so the first one gets 0.
        Bo_ns::TBOBaseVector* list = Extra.GetResultInfos()->GetObjectVector()->GetBaseVector();
        auto* result = dynamic_cast<Bo_ns::TQXMResultInfo*>(list->Insert(list->Size()));
        ASSERT_NE(result, nullptr);
        (void)result->SetID(list->Size() - 1, 0);
        (void)result->SetResult(3, text);
        (void)result->SetDataOpType(1);
    }
    Platform::LRESULT Send(Platform::UINT message, Platform::WPARAM wParam = 0)
    {
        // Gives back the pane's own answer, and the effects can be checked as soon as the call
        // returns.
        return Platform::SendMessage(Messages->Handle(), message, wParam, 0);
    }
    /// Linked and shown, as the main window does at start and when the page is chosen.
    void LinkAndShow()
    {
        (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_LINK);
        (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED);
    }
    // Selects exactly the given rows and gives them the state: 2 ticks, 0 unticks. Ticks on other
    // rows stay, so ticking row 0 and then rows 1 and 2 leaves all three ticked.
    void Tick(std::vector<std::int32_t> rows, std::int32_t state)
    {
        (void)Controller->ClearSelection(false);
        Qxm_ctrls::TECIndexSet set(rows.begin(), rows.end());
        (void)Controller->SelectIndices(set, true, false);
        Controller->SetElementCheckState(state);
    }
    TCheckState HeaderState() const { return Messages->VST->ColumnCheckState(0); }
    std::uint32_t ResultCount()
    {
        return Extra.GetResultInfos()->GetObjectVector()->GetBaseVector()->Size();
    }

    TFrameTestApp App;
    PlatformQt::TQtActionBinder Binder;
    TTestVisualizerFactoryScope Factory;
    TTestProject Project;
    Qvd_ns::TExtraData Extra{&Project, 5};
    std::unique_ptr<TEditControllerMessages> Controller =
        std::make_unique<TPaneMessagesController>();
    QWidget Host;
    Quorvel_ns::TBaseFrame* Pane = nullptr;
    Quorvel_ns::TMessageFrm* Messages = nullptr;
};

TEST_F(MessageFrmTest, TheQueryIsAnsweredWithTheControllerOnceLinked)
{
    Qvd_ns::TQVPaneQuery query;
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY, reinterpret_cast<Platform::WPARAM>(&query)),
              1);
    // Before the link the query is already answered with 1 and a text, but the controller field
    // stays null. The same structure is sent again after the link to see the field filled.
    EXPECT_EQ(query.Controller, nullptr);
    EXPECT_EQ(Platform::UStringToUtf8(query.Text),
              "Infomessages with results for HW-Fitting and project config validation");

    (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_LINK);
    ASSERT_EQ(Messages->GetController(), Controller.get());
    EXPECT_EQ(Platform::UStringToUtf8(Messages->GetData().ListName), "ECID_QV_MESSAGES");
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY, reinterpret_cast<Platform::WPARAM>(&query)),
              1);
    EXPECT_EQ(query.Controller, Controller.get());
}

TEST_F(MessageFrmTest, WithoutAParentThePaneStaysUnlinked)
{
    std::unique_ptr<Quorvel_ns::TBaseFrame> alone(
        Quorvel_ns::CreateFrameOf<Quorvel_ns::TMessageFrm>(nullptr));
    auto* pane = dynamic_cast<Quorvel_ns::TMessageFrm*>(alone.get());
    // The fixture's provider does have a controller registered, so it is the missing parent that
    // keeps the pane unlinked.
    pane->InitEC();
    EXPECT_EQ(pane->GetController(), nullptr);
}

TEST_F(MessageFrmTest, ThePageSwitchesTheControllerOnAndOff)
{
    AddResult(u"first");
    LinkAndShow();
    EXPECT_EQ(Controller->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_NE(Controller->GetVisualizer(), nullptr);
    EXPECT_EQ(Controller->GetContext(), &Project);

    (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED);
    EXPECT_EQ(Controller->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
}

TEST_F(MessageFrmTest, AnEmptyResultListOffersNoHeaderBox)
{
    LinkAndShow();
    EXPECT_FALSE(Messages->VST->ColumnCheckBox(0));
    // With no rows there is nothing to tick, so the header column must refuse clicks as well as
    // show no box.
    EXPECT_EQ(Messages->VST->ColumnOptions(0) & Virtualtrees::coAllowClick, 0u);
}

TEST_F(MessageFrmTest, TheHeaderBoxFollowsTheTicks)
{
    AddResult(u"a");
    AddResult(u"b");
    AddResult(u"c");
    LinkAndShow();
    ASSERT_TRUE(Messages->VST->ColumnCheckBox(0));
    EXPECT_NE(Messages->VST->ColumnOptions(0) & Virtualtrees::coAllowClick, 0u);
    // The box sums up three rows: none ticked is unchecked, one of three is mixed, three of three
    // is checked, and unticking one again is mixed.
    EXPECT_EQ(HeaderState(), Virtualtrees::csUncheckedNormal);

    Tick({0}, 2);
    EXPECT_EQ(HeaderState(), Virtualtrees::csMixedNormal);
    Tick({1, 2}, 2);
    EXPECT_EQ(HeaderState(), Virtualtrees::csCheckedNormal);
    Tick({1}, 0);
    EXPECT_EQ(HeaderState(), Virtualtrees::csMixedNormal);
}

TEST_F(MessageFrmTest, AHeaderClickSetsEveryTickToTheBoxsNewState)
{
    AddResult(u"a");
    AddResult(u"b");
    LinkAndShow();
    Tick({0}, 2);
    ASSERT_EQ(HeaderState(), Virtualtrees::csMixedNormal);

    // A mixed box shows checked after the click: every message is ticked.
    Messages->VST->HeaderClicked(0);
    // Passing true counts the ticked messages: one of two before the click, both after it, and
    // none after the next click.
    EXPECT_EQ(Controller->GetMessageCount(true), 2);
    EXPECT_EQ(HeaderState(), Virtualtrees::csCheckedNormal);

    Messages->VST->HeaderClicked(0);
    EXPECT_EQ(Controller->GetMessageCount(true), 0);
    EXPECT_EQ(HeaderState(), Virtualtrees::csUncheckedNormal);
}

TEST_F(MessageFrmTest, TheArchiveButtonMovesTheTickedMessages)
{
    AddResult(u"keep");
    AddResult(u"archive me");
    LinkAndShow();
    // Ticks the second row, "archive me". The selection is then cleared, which shows that the
    // button goes by ticks and not by selected rows.
    Tick({1}, 2);
    (void)Controller->ClearSelection(true);
    // Refreshes the button's enabled state from the new tick; a mouse click on a disabled button
    // would do nothing.
    Binder.UpdateActionLists();
    ASSERT_TRUE(Messages->BtnMoveToArchive->isEnabled());
    QTest::mouseClick(Messages->BtnMoveToArchive, Qt::LeftButton);
    EXPECT_EQ(ResultCount(), 1u);
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_NE(Platform::UStringToUtf8(Project.History[0].first).find("archive me"),
              std::string::npos);
}

TEST_F(MessageFrmTest, AControllerGoneFirstLeavesThePaneInertUntilRelinked)
{
    AddResult(u"a");
    LinkAndShow();
    (void)Send(Qxm_ctrls::QXM_WM_EC_DESTROYED, Quorvel_ns::AnnouncementParam(Controller.get()));
    // The notice is sent while the controller is in fact still alive, so the lines below can
    // observe that the pane no longer touches it.
    EXPECT_EQ(Messages->GetController(), nullptr);

    // Switched off by hand first, so that an activation still reaching the controller would show
    // as a change to edit mode.
    Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED);
    EXPECT_EQ(Controller->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    Qvd_ns::TQVPaneQuery query;
    (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY, reinterpret_cast<Platform::WPARAM>(&query));
    EXPECT_EQ(query.Controller, nullptr);
    // Without a controller the notification is answered with 0.
    EXPECT_EQ(Send(Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY, 1), 0);

    (void)Send(Qvd_ns::QXM_WM_QVMAIN_PANE_LINK);
    EXPECT_EQ(Messages->GetController(), Controller.get());
}

TEST_F(MessageFrmTest, ADestroyedNoticeOfAnotherControllerKeepsTheLink)
{
    LinkAndShow();
    // A second controller that was never linked. The pane has to compare the announced controller
    // with its own and not drop the link on just any notice.
    TPaneMessagesController other;
    (void)Send(Qxm_ctrls::QXM_WM_EC_DESTROYED, Quorvel_ns::AnnouncementParam(&other));
    EXPECT_EQ(Messages->GetController(), Controller.get());
}

}  // namespace Testing
