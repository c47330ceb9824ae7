/*
 * Runs the project tree controller against a fixture project and checks its rows, texts, images,
 * repaints, links to other controllers and navigation. Devices are mostly added before the tree is
 * built, and the tree is then driven by direct calls or by messages sent to a window. Results are
 * read back as row numbers, as the selection, or as recorded view calls, which are emptied by each
 * take so that a later check sees just the newer ones. Two helper classes supply the other side: a
 * master with a chosen type id, and a tree that navigates again from inside its own navigation.
 */
#include "ProjectTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/LoopTimer.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Testing::TTreeDevice;

/// A controller that answers the type id it is given.
class TTypedController : public TQXMEditControllerBlockObject
{
public:
    // The delete action is written in both branches, so the outcome does not depend on what the
    // base class enables by itself.
    TTypedController(std::uint32_t typeID, bool deletes)
        : TQXMEditControllerBlockObject(nullptr, nullptr)
        , FTypeID(typeID)
    {
        if (!deletes)
            FEnabledActions.Exclude(ecaDelete);
        else
            FEnabledActions.Include(ecaDelete);
    }
    // Overriding the id lets one class play the part of several kinds of master. A test picks the
    // kind with a number such as 0x01120056 and needs no real list behind it.
    std::uint32_t GetControllerTypeID() const override { return FTypeID; }

private:
    std::uint32_t FTypeID;
};

/// A tree that asks for another navigation whenever its own tells a state.
class TReenteringTree : public Qvlogic_ns::TCtrlQVProjectTree
{
public:
    // The target is kept as a plain pointer and is not owned, so the object has to outlive the
    // tree.
    explicit TReenteringTree(Bo_ns::IBlockObject* other)
        : TCtrlQVProjectTree(nullptr, nullptr)
        , FOther(other)
    {}
    // The running check limits the inner attempt to states told while a navigation is in progress.
    // The attempt comes before the base class handles the state, so it hits the outer navigation
    // midway. An accepted inner call would announce states of its own and come back here, so the
    // refusal also keeps this from recursing.
    void DoOnNotifyActionState(TQXMEditControllerBase* master,
                               TQXMEditControllerBase* sender,
                               TQXMEditControllerAction actionID,
                               TQXMECActionState state,
                               TQXMEditCtrlDragObject* params) override
    {
        if (actionID == ActionNavigate && IsActionRunning(ActionNavigate)) {
            Inner.push_back(Navigate(FOther));
            // Read after the inner attempt, so it shows whether that attempt displaced the outer
            // target. Each further state overwrites it, which leaves the last answer for the test.
            Running = GetNavigationObject(ActionNavigate, true, false);
        }
        TCtrlQVProjectTree::DoOnNotifyActionState(master, sender, actionID, state, params);
    }

    // Gets one entry per inner attempt; an empty vector means that no state was told during the
    // navigation.
    std::vector<bool> Inner;
    Bo_ns::IBlockObject* Running = nullptr;

private:
    Bo_ns::IBlockObject* FOther;
};

class ProjectTreeTest : public Testing::ProjectTreeFixture
{
protected:
    // Asks for column 0. The cast to the edit interface yields null for an object that lacks it,
    // so pass objects that have a row text.
    UString Text(Qvlogic_ns::TCtrlQVProjectTree& tree, Bo_ns::IBlockObject& object)
    {
        std::int32_t index = 0;
        return tree.GetElementText(dynamic_cast<Bo_ns::IQXMEditObject*>(&object), 0, index);
    }
    std::int32_t Image(Qvlogic_ns::TCtrlQVProjectTree& tree, Bo_ns::IBlockObject& object)
    {
        std::int32_t flags = 0;
        return tree.GetElementImageIndex(dynamic_cast<Bo_ns::IQXMEditObject*>(&object), 0, flags);
    }
    // Records are keyed by the pair of project id and device id. A second call for the same device
    // replaces the earlier record, which lets one device step through several states.
    void SetRecord(TTreeDevice& device, std::uint32_t record)
    {
        App.Client.Records[{Project.GetProjectID(), device.GetID()}] = record;
    }
    // The pointers lose their type here, so the receiver can only reinterpret the bare address.
    // Callers therefore cast to the exact interface first, because a base part of an object with
    // several bases can lie at another address than the object itself.
    void Send(Platform::HWND window, Platform::UINT message, const void* w, const void* l)
    {
        (void)Platform::SendMessage(window, message, reinterpret_cast<Platform::WPARAM>(w),
                                    reinterpret_cast<Platform::LPARAM>(l));
    }
};

TEST_F(ProjectTreeTest, TheProjectIsTheRootAndTreeObjectsShowTheirChildren)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto* shown = dynamic_cast<Testing::TTreeItem*>(desk.Items.Insert(Bo_ns::END));
    auto* hidden = dynamic_cast<Testing::TTreeItem*>(desk.Items.Insert(Bo_ns::END));
    // Both items are in Items, but just this one is also in Children, and the rows come from
    // Children. That gives row 0 for the project, 1 for the desk, 2 for the shown item and -1 for
    // the hidden one.
    desk.Children.push_back(shown);
    auto tree = MakeTree();
    EXPECT_EQ(RowOf(*tree, Project), 0);
    EXPECT_EQ(RowOf(*tree, desk), 1);
    EXPECT_EQ(RowOf(*tree, *shown), 2);
    EXPECT_EQ(RowOf(*tree, *hidden), -1);
    (void)tree->ClearSelection(true);
    // With nothing selected the name is the project's; once the desk is selected, the same call
    // answers with the desk's name.
    EXPECT_EQ(tree->GetElementTypeName(), u"Project DataObject");
    (void)tree->SetSelectedBO(&desk);
    EXPECT_EQ(tree->GetElementTypeName(), u"Desk");
    EXPECT_EQ(tree->GetControllerTypeID(), 0x01120065u);
}

TEST_F(ProjectTreeTest, DevicesShowHowTheirConfigurationComparesWithTheClient)
{
    TTreeDevice& device = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto tree = MakeTree();
    const UString info = device.GetInfoText();
    (void)device.SetPropValue(u"LastChange", std::uint32_t{1234});
    // Read back from the device so that the table below compares with the value the device
    // reports, whatever setting it did.
    const std::uint32_t lastChange = device.GetPropValue<std::uint32_t>(u"LastChange", false);
    // A record equal to the last change means online, and a different one means modified: 1234
    // against 1235 if the value was stored as set. The records 0xFFFFFFFF and 0 differ from it
    // too, yet must not read as modified, so these two special values have to be recognised before
    // the plain comparison counts.
    const struct
    {
        std::uint32_t Record;
        const char16_t* Suffix;
        std::int32_t Image;
    } rows[] = {{lastChange, u", Online", -1},
                {lastChange + 1, u", Modified", -1},
                {0xFFFFFFFFu, u", No config", 0},
                {0, u"", -1}};
    for (const auto& row : rows) {
        SetRecord(device, row.Record);
        EXPECT_EQ(Text(*tree, device), info + row.Suffix) << row.Record;
        EXPECT_EQ(Image(*tree, device), row.Image) << row.Record;
    }
    EXPECT_EQ(Image(*tree, Project), -1);
}

// The caption is looked up by class id in the frame infos on each call. Once they are cleared the
// text is empty, although the vector still carries its own name TFTCONTROL, so that name is no
// fallback. A null object also gives an empty text.
TEST_F(ProjectTreeTest, VectorsShowTheFrameRegistryCaptionAndFixedNodesTheirNames)
{
    Qvd_ns::TQVObjectVec vector{&Qvd_ns::ClassID_TTFTControl, &Project, 90, u"TFTCONTROL", 0};
    App.FrameInfos.push_back({Qvd_ns::ClassID_TTFTControl, {nullptr, u"TFT Controls"}});
    auto tree = MakeTree();
    EXPECT_EQ(Qvlogic_ns::TCtrlQVProjectTree::GetTreeObjectText(&vector), u"TFT Controls");
    App.FrameInfos.clear();
    EXPECT_EQ(Qvlogic_ns::TCtrlQVProjectTree::GetTreeObjectText(&vector), u"");
    EXPECT_EQ(Qvlogic_ns::TCtrlQVProjectTree::GetTreeObjectText(nullptr), u"");
}

TEST_F(ProjectTreeTest, TheGlobalControlsChildrenAllHaveTexts)
{
    // The talkback system is a tree object outside any vector: its numbered info text is
    // "0"; the administration is a leaf that names itself.
    Qvd_ns::TTalkbackSystem talkback(nullptr, 5);
    Qvd_ns::TAdministration administration(nullptr, 9);
    const struct
    {
        Bo_ns::IBlockObject* Object;
        const char16_t* Text;
    } rows[] = {{&talkback, u"Talkback"}, {&administration, u"Administration"}};
    // The text function is static and needs no tree, so the objects are asked directly, without a
    // project around them.
    for (const auto& row : rows)
        EXPECT_EQ(Qvlogic_ns::TCtrlQVProjectTree::GetTreeObjectText(row.Object), row.Text);
}

TEST_F(ProjectTreeTest, TheRefreshTimerRunsWithAProjectAndRepaintsDeviceRowsOnly)
{
    Platform::TManualTimeSource clock(1'000'000'000, 0);
    // The manual clock has to be in place before the tree is made, because the timer already runs
    // when MakeTree returns and must measure from this clock.
    const Platform::TTimeSourceScope scope(clock);
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    Platform::TLoopTimer& timer = tree->GetRefreshTimer();
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 3000u);
    // The clock counts microseconds and the interval milliseconds. 2,999,000 is one millisecond
    // short of 3000, and the next 1,000 reach it exactly, so the timer is due at equality and not
    // just after it.
    clock.Advance(2'999'000);
    EXPECT_FALSE(timer.CheckDue());
    clock.Advance(1'000);
    EXPECT_TRUE(timer.CheckDue());
    // Both devices go into a single repaint call, as rows 1 and 2. Row 0, the project, is left
    // out.
    EXPECT_EQ(TakeViewCalls(), (std::vector<std::string>{"vis1.UpdateObjects(1,2)"}));
    tree->SetEditMode(TQXMControllerMode::cmOff);
    tree->SetContext(nullptr, true, nullptr);
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(ProjectTreeTest, TheProjectNotificationRepaintsTheProjectRow)
{
    auto tree = MakeTree();
    Qxmutil_ns::TQXMAppBase* app = &App;
    ASSERT_TRUE(app->HasMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED));
    // Sent to the application's window, not to the tree's. The repaint of row 0 thus shows that
    // the dispatch registered with the application reaches the tree.
    Send(app->GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, nullptr,
         static_cast<Bo_ns::IBlockObject*>(&Project));
    EXPECT_EQ(TakeViewCalls(), (std::vector<std::string>{"vis1.UpdateObjects(0)"}));
    // Sent straight to the tree's window with 3 in WParam where the message above had null; this
    // one must repaint nothing.
    Platform::TMessage other{Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 3,
                             reinterpret_cast<Platform::LPARAM>(&Project), 0};
    (void)Platform::SendMessage(tree->GetWindowHandle(), other.Msg, other.WParam, other.LParam);
    EXPECT_TRUE(TakeViewCalls().empty());
    // The dispatch entry lives as long as the tree: it is there after MakeTree and has to be gone
    // once the tree is destroyed.
    tree.reset();
    EXPECT_FALSE(app->HasMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED));
}

TEST_F(ProjectTreeTest, AnnouncedControllersAreFollowedByTheirTypeID)
{
    auto tree = MakeTree();
    // Which actions are linked follows from the announced type id. Action 1 is linked just for
    // 0x01120020, 58 just for 0x01120056, and the last id stands for a controller the tree does
    // not follow at all.
    const struct
    {
        std::uint32_t TypeID;
        bool Deletes;
        std::vector<TQXMEditControllerAction> Followed;
    } rows[] = {{0x01120056, false, {7, 8, 58}}, {0x01120069, false, {7, 8}},
                {0x01120078, false, {7, 8}},     {0x01120020, false, {1, 7, 8}},
                {0x01120030, true, {7}},         {0x0112002A, false, {}}};
    for (const auto& row : rows) {
        TTypedController other(row.TypeID, row.Deletes);
        Send(tree->GetWindowHandle(), QXM_WM_EC_CREATED, static_cast<IQXMEditController*>(&other),
             nullptr);
        // The four actions are tested for each controller, so a link too many fails as surely as a
        // missing one.
        for (const TQXMEditControllerAction actionID : {1, 7, 8, 58}) {
            const bool expected =
                std::find(row.Followed.begin(), row.Followed.end(), actionID) != row.Followed.end();
            EXPECT_EQ(tree->IsMasterActionLinked(&other, actionID), expected)
                << std::hex << row.TypeID << " " << std::dec << actionID;
        }
        // The begin and done reasons are subscribed together with the actions, so a controller
        // with no followed action must not leave them behind.
        EXPECT_EQ(tree->HasMasterReason(&other, surBeginAction | surDoneAction, false),
                  !row.Followed.empty());
        // The controller is a local of this loop pass, so the link has to be cut before it is
        // destroyed.
        tree->DetachFromMaster(&other);
    }
}

TEST_F(ProjectTreeTest, ARenameRepaintsOnlyTheRenamedRow)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    TTypedController views(0x01120056, false);
    TQXMEditCtrlDragObject* params =
        views.CreateActionParams(ecaRename, Platform::Ui::TControlHandle(), false, false);
    // The renamed object travels in the action's parameters. The tree finds the row from it, here
    // 1 for the desk, and leaves row 2 of the other device alone.
    params->AddSrcObject(&desk, false);
    tree->DoOnNotifyActionState(&views, &views, ecaRename, eatActionSucceded, params);
    EXPECT_EQ(TakeViewCalls(), (std::vector<std::string>{"vis1.UpdateObjects(1)"}));
}

TEST_F(ProjectTreeTest, AMixerAddRebuildsKeepingTheSelection)
{
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    TTreeDevice& stage = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    ASSERT_TRUE(tree->SetSelectedBO(&stage));
    // The item arrives after the tree was built, so it has no row until something makes the tree
    // read its objects again.
    auto* added = dynamic_cast<Testing::TTreeItem*>(stage.Items.Insert(Bo_ns::END));
    stage.Children.push_back(added);
    ASSERT_EQ(RowOf(*tree, *added), -1);
    TTypedController mixers(0x01120020, true);
    // No parameters come with the add, so the tree is not told what is new and has to rebuild. The
    // selection must survive that as an object, since row numbers can shift.
    tree->DoOnNotifyActionState(&mixers, &mixers, ecaAdd, eatActionSucceded, nullptr);
    EXPECT_GE(RowOf(*tree, *added), 0);
    EXPECT_EQ(FirstSelected(*tree), &stage);
}

// The master's type decides how a delete is bridged. For 0x01120020 the tree sleeps from begin to
// done; for 0x01120056 it stays out of that and drops its selection at begin, then takes it up
// again at done. Both halves have to arrive, or the tree remains asleep or without selection.
TEST_F(ProjectTreeTest, AMixerDeleteSleepsAndWakesOtherDeletesClearAndRestore)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto tree = MakeTree();
    ASSERT_TRUE(tree->SetSelectedBO(&desk));
    TTypedController mixers(0x01120020, true);
    tree->DoOnNotifyActionState(&mixers, &mixers, ecaDelete, eatActionBegin, nullptr);
    EXPECT_EQ(tree->GetControllerMode(), TQXMControllerMode::cmSleep);
    tree->DoOnNotifyActionState(&mixers, &mixers, ecaDelete, eatActionDone, nullptr);
    EXPECT_EQ(tree->GetControllerMode(), TQXMControllerMode::cmEdit);

    TTypedController views(0x01120056, false);
    tree->DoOnNotifyActionState(&views, &views, ecaDelete, eatActionBegin, nullptr);
    EXPECT_EQ(tree->GetSelectedBO(false), nullptr);
    tree->DoOnNotifyActionState(&views, &views, ecaDelete, eatActionDone, nullptr);
    // The desk was never really deleted, so the remembered object still has a row and can be
    // selected again.
    EXPECT_EQ(tree->GetSelectedBO(false), &desk);
}

TEST_F(ProjectTreeTest, NavigationSelectsTheNodeAndAnnouncesARepeat)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    // The item is in Items but not in Children, so it has no row. Navigating to it therefore
    // selects the desk, the nearest object that is shown.
    auto* item = dynamic_cast<Testing::TTreeItem*>(desk.Items.Insert(Bo_ns::END));
    auto tree = MakeTree();
    tree->SetNavigatorFlag(true);
    // The answer is false even though the navigation takes effect; the selection tells the result,
    // not the return value.
    EXPECT_FALSE(tree->Navigate(item));
    EXPECT_TRUE(tree->GetNavigatorFlag());
    EXPECT_EQ(FirstSelected(*tree), &desk);
    // The last flag chooses between the object asked for and the node selected in its place. The
    // middle flag asks for a navigation still running, so it gives null once Navigate has
    // returned, and action 105 has no target at all.
    EXPECT_EQ(tree->GetNavigationObject(106, false, false),
              static_cast<Bo_ns::IBlockObject*>(item));
    EXPECT_EQ(tree->GetNavigationObject(106, false, true), &desk);
    EXPECT_EQ(tree->GetNavigationObject(105, false, false), nullptr);
    EXPECT_EQ(tree->GetNavigationObject(106, true, false), nullptr);
    EXPECT_TRUE(App.ReceivedOf(QXM_WM_EC_SELECTION_CHANGED).empty());

    // The same object again: the selection stays, the application hears it once.
    EXPECT_FALSE(tree->Navigate(item));
    const auto sent = App.ReceivedOf(QXM_WM_EC_SELECTION_CHANGED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].WParam, reinterpret_cast<Platform::WPARAM>(tree.get()));
    // The message carries the item itself, not the desk that is selected for it. The cast picks
    // the interface pointer that was handed to Navigate.
    EXPECT_EQ(sent[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(item)));
    EXPECT_EQ(FirstSelected(*tree), &desk);
}

TEST_F(ProjectTreeTest, ANavigationInsideTheNavigationIsRefused)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    TTreeDevice& stage = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    TReenteringTree tree(&stage);
    // This tree is set up by hand because it is a subclass: first the edit mode, then the project
    // as context.
    tree.SetEditMode(TQXMControllerMode::cmEdit);
    tree.SetContext(&Project, true, nullptr);
    (void)tree.Navigate(&desk);
    // Without an inner attempt the loop below would check nothing and pass.
    ASSERT_FALSE(tree.Inner.empty());
    for (const bool inner : tree.Inner)
        EXPECT_FALSE(inner);
    EXPECT_EQ(tree.Running, &desk);
    EXPECT_EQ(FirstSelected(tree), &desk);
}

TEST_F(ProjectTreeTest, TheNavigationMessagesAnswerAsTheOperations)
{
    TTreeDevice& desk = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto* item = dynamic_cast<Testing::TTreeItem*>(desk.Items.Insert(Bo_ns::END));
    auto tree = MakeTree();
    const Platform::LRESULT navigated = Platform::SendMessage(
        tree->GetWindowHandle(), QXM_WM_EC_NAVIGATE,
        reinterpret_cast<Platform::WPARAM>(static_cast<Bo_ns::IBlockObject*>(item)), 0);
    EXPECT_EQ(navigated, 0);
    Bo_ns::IBlockObject* selected = nullptr;
    Bo_ns::IBlockObject* node = nullptr;
    // The message takes the addresses of two pointers, fills the first with the object asked for
    // and the second with the selected node, and answers 1.
    EXPECT_EQ(Platform::SendMessage(tree->GetWindowHandle(), QXM_WM_EC_GET_NAVIGATION,
                                    reinterpret_cast<Platform::WPARAM>(&selected),
                                    reinterpret_cast<Platform::LPARAM>(&node)),
              1);
    EXPECT_EQ(selected, static_cast<Bo_ns::IBlockObject*>(item));
    EXPECT_EQ(node, &desk);
}

}  // namespace
