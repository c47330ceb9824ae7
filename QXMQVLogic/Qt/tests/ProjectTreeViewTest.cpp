/*
 * Builds a project of two devices in memory, binds the project tree and the messages pane to real
 * tree widgets, and checks what the rows say. The fixture's constructor fills the project and the
 * client's records, and the Make helpers then create a controller over one of the fixture's
 * widgets and hand it the project as context. The first test reads the device rows and compares a
 * picture. The second goes from navigation through archiving to undo, reading both the widgets and
 * the project's own lists. Data that a pane should show is added before its controller is made, or
 * is followed by an update of that controller.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestChannel.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>
#include <QXMQVLogic/tests/Project/ProjectTreeFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TCtrlQVProjectTree;
using Qvlogic_ns::TEditControllerMessages;

/// A unit the tree lists with its name.
class TShownUnit : public TTestUnit, public Bo_ns::TTreeObject
{
public:
    using TTestUnit::TTestUnit;
};

/// The project tree and the messages pane in the toolkit's real trees, over a project of two
/// devices: "Desk" with no configuration on the client, and "Stage", which is online and whose
/// last fitting left a message.
class ProjectTreeViewTest : public ProjectTreeFixture
{
protected:
    // Desk, Unit and Channel are initialised in the order of their declaration below, since the
    // unit needs its device and the channel comes out of the unit. Stage is a pointer because it
    // can only be set in the body.
    ProjectTreeViewTest()
        : Desk(AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk"))
        , Unit(&Desk)
        , Channel(Unit.AddChannel(1, false, 0))
    {
        Unit.Name = u"Inputs";
        Desk.Children = {&Unit};

        Stage = &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
        // The device map is keyed by ID. The entry is taken out under the old ID and put back
        // under the new one, as a change of the ID alone would leave Stage filed under a stale
        // key.
        Project.Devices.erase(Stage->GetID());
        (void)Stage->SetID(Desk.GetID() + 1, 0);
        Project.Devices[Stage->GetID()] = Stage;
        Stage->Fitting = {{u"No free slot", 4, 2}};
        Stage->Children = {&StageItem};
        // An EXPECT, since googletest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_NE(Desk.GetID(), Stage->GetID());
        // The client's record for Desk, keyed by project and device ID. With this value the row of
        // Desk is expected to end in ", No config".
        App.Client.Records[{Project.GetProjectID(), Desk.GetID()}] = 0xFFFFFFFFu;
        (void)Stage->SetPropValue(u"LastChange", std::uint32_t{1234});
        // The record is read back from the property instead of repeating the number, so the two
        // agree: LastChange is set to 1234 and the client's record becomes 1234. This match is
        // what the tests see as ", Online".
        App.Client.Records[{Project.GetProjectID(), Stage->GetID()}] =
            Stage->GetPropValue<std::uint32_t>(u"LastChange", false);

        // Results() and the controllers' project now reach the same result list, so a result added
        // through the helper is one the messages pane can list.
        Project.ExtraData = &Extra;
        TreeView.resize(320, 140);
        MessagesView.resize(480, 120);
    }

    // Returns a controller that the test owns. As a local of the test it is destroyed before the
    // fixture, and so before the widget and the init record it was given. The context is set last,
    // after the visualizer and the edit mode.
    std::unique_ptr<TCtrlQVProjectTree> MakeTree()
    {
        auto tree = std::make_unique<TCtrlQVProjectTree>(nullptr, &TreeInit);
        tree->UpdateVisualizer();
        tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        tree->SetContext(&Project, true, nullptr);
        return tree;
    }

    // Same steps as MakeTree, but over the second widget, so both controllers can live side by
    // side on one project.
    std::unique_ptr<TEditControllerMessages> MakeMessages()
    {
        auto messages = std::make_unique<TEditControllerMessages>(nullptr, &MessagesInit);
        messages->UpdateVisualizer();
        messages->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        messages->SetContext(&Project, true, nullptr);
        return messages;
    }

    /// Appends a warning about the object with the message to the project's result list.
    void AddResult(Bo_ns::IBlockObject& object, const char16_t* property, const char16_t* message)
    {
        Bo_ns::TBOBaseVector* list = Results();
        // Inserting at the current size appends. The cast gives null if the list creates another
        // class, and the assertion then leaves this helper only; the calling test goes on.
        auto* result = dynamic_cast<Bo_ns::TQXMResultInfo*>(list->Insert(list->Size()));
        ASSERT_NE(result, nullptr);
        (void)result->SetID(list->Size() - 1, 0);
        (void)result->SetResult(3, message);
        (void)result->SetDataOpType(2);
        (void)result->SetPropertyName(property);
        // A cast across to another interface of the same object. An object that does not implement
        // it would give a null reference target.
        result->GetReference()->SetObject(dynamic_cast<Bo_ns::IDataID*>(&object));
    }

    Bo_ns::TBOBaseVector* Results()
    {
        return Extra.GetResultInfos()->GetObjectVector()->GetBaseVector();
    }

    // Converts to UTF-8 so that the tests can compare with plain literals and print a failing row.
    static std::string Text(Vtfilterablestringtree::TVTFilterableStringTree& view,
                            Virtualtrees::PVirtualNode node,
                            int column)
    {
        return Platform::UStringToUtf8(view.Text(node, column));
    }

    /// The texts of the messages pane's rows, in column 1.
    std::vector<std::string> MessageRows()
    {
        std::vector<std::string> rows;
        // Follows siblings from the first node, so rows nested below a message would not be
        // listed. An empty pane gives an empty vector.
        for (Virtualtrees::PVirtualNode node = MessagesView.GetFirst(); node;
             node = MessagesView.GetNextSibling(node))
            rows.push_back(Text(MessagesView, node, 1));
        return rows;
    }

    // The declaration order from here to Channel matters, because the constructor's initialisers
    // build on one another.
    TTreeDevice& Desk;
    TShownUnit Unit;
    TTestChannel& Channel;
    TTreeDevice* Stage = nullptr;
    TTreeItem StageItem{&Project};
    // Beside the project's device vectors (5 and 6).
    Qvd_ns::TExtraData Extra{&Project, 9};

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree TreeView;
    // Takes the handle of TreeView, which therefore has to be declared before it.
    Bo_ns::TQXMEditCtrlBaseInit TreeInit{PlatformQt::ToControlHandle(&TreeView)};
    Vtfilterablestringtree::TVTFilterableStringTree MessagesView;
    Bo_ns::TQXMEditCtrlBaseInit MessagesInit{PlatformQt::ToControlHandle(&MessagesView)};
};

TEST_F(ProjectTreeViewTest, TwoDevicesWithTheirStateBelowTheOpenProject)
{
    auto tree = MakeTree();
    Virtualtrees::PVirtualNode project = TreeView.GetFirst();
    ASSERT_NE(project, nullptr);
    TreeView.SetExpanded(project, true);
    // Fatal on a mismatch, since the two nodes fetched next are used without a null check.
    ASSERT_EQ(TreeView.ChildCount(project), 2u);
    Virtualtrees::PVirtualNode desk = TreeView.GetFirstChild(project);
    Virtualtrees::PVirtualNode stage = TreeView.GetNextSibling(desk);
    // The tree opens what it fills; one level is shown.
    TreeView.SetExpanded(desk, false);
    TreeView.SetExpanded(stage, false);
    // The expected text is put together from the device's own info text and the state, so only the
    // suffix is fixed here.
    EXPECT_EQ(Text(TreeView, desk, 0), Platform::UStringToUtf8(Desk.GetInfoText()) + ", No config");
    EXPECT_EQ(Text(TreeView, stage, 0), Platform::UStringToUtf8(Stage->GetInfoText()) + ", Online");
    EXPECT_FALSE(TreeView.Expanded(desk));
    EXPECT_FALSE(TreeView.Expanded(stage));
    TreeView.show();
    // The picture is compared only after the widget has had a frame to draw the collapsed rows.
    WaitForFrame(TreeView);
    ExpectMatchesGolden(TreeView, "project_tree_two_devices");
}

TEST_F(ProjectTreeViewTest, NavigationSelectsTheUnitRowAndArchivedResultsComeBackByUndo)
{
    // Added before the messages controller gets its context, so the result is there when the pane
    // is first filled.
    AddResult(Channel, u"Gain", u"Input clips");
    auto tree = MakeTree();
    auto messages = MakeMessages();
    TreeView.show();
    MessagesView.show();
    WaitForFrame(TreeView);

    // The devices carry their state in the open tree.
    Virtualtrees::PVirtualNode project = TreeView.GetFirst();
    TreeView.SetExpanded(project, true);
    Virtualtrees::PVirtualNode desk = TreeView.GetFirstChild(project);
    EXPECT_NE(Text(TreeView, desk, 0).find(", No config"), std::string::npos);
    EXPECT_NE(Text(TreeView, TreeView.GetNextSibling(desk), 0).find(", Online"), std::string::npos);

    // The application's navigation to a channel: the tree shows the channel's unit.
    Qvd_ns::IQXMAppNavigate& navigator = *tree;
    // The call is expected to return false although it does move the selection; the checks below
    // look at the selection itself.
    EXPECT_FALSE(navigator.Navigate(&Channel));
    EXPECT_EQ(tree->GetSelectedBO(true), &Unit);
    const std::vector<Virtualtrees::PVirtualNode> selected = TreeView.SelectedNodes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(TreeView.NodeParent(selected[0]), desk);
    EXPECT_EQ(Text(TreeView, selected[0], 0), "Inputs");
    // Desk was not expanded by the test, yet the selected row lies below it and must be visible.
    EXPECT_TRUE(TreeView.Expanded(desk));

    // The pane lists the result about the channel and the fitting message of "Stage".
    std::vector<std::string> rows = MessageRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Input clips"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("No free slot"), std::string::npos) << rows[1];
    Virtualtrees::PVirtualNode result = MessagesView.GetFirst();
    // The result carries a check box and the fitting message carries none, so only the first can
    // be ticked for the archive.
    EXPECT_EQ(MessagesView.CheckType(result), Virtualtrees::ctCheckBox);
    EXPECT_EQ(MessagesView.CheckType(MessagesView.GetNextSibling(result)), Virtualtrees::ctNone);

    // Ticked and moved: gone from the pane and the project, a line in the history.
    (void)messages->ClearSelection(false);
    (void)messages->Select(messages->GetElementObject(nullptr, 0), true);
    // No element is named here: the state goes to the selection, which is why the selection is
    // cleared and set to the first row beforehand. Two rows are listed, but the count below is 1.
    messages->SetElementCheckState(2);
    EXPECT_EQ(messages->GetMessageCount(true), 1);
    ASSERT_TRUE(messages->PerformAction(TEditControllerMessages::MoveToArchiveAction, nullptr));
    // The move is checked in three places: the project's result list is empty, the pane keeps just
    // the fitting message, and the history has gained one entry with the result's text.
    EXPECT_EQ(Results()->Size(), 0u);
    rows = MessageRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("No free slot"), std::string::npos);
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_NE(Platform::UStringToUtf8(Project.History[0].first).find("Input clips"),
              std::string::npos);

    // One undo brings the result back into the project and the pane.
    Project.Undo.Undo();
    EXPECT_EQ(Results()->Size(), 1u);
    // The undo changes the project's data; the pane is then told to rebuild its list before its
    // rows are read again.
    messages->UpdateObjectsList();
    rows = MessageRows();
    ASSERT_EQ(rows.size(), 2u);
    // The result is back in its old place, ahead of the fitting message.
    EXPECT_NE(rows[0].find("Input clips"), std::string::npos);
}

}  // namespace
}  // namespace Testing
