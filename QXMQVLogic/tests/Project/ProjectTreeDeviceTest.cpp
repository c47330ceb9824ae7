// The project tree on a project of the fixture database: a family device shows its own
// objects below itself, and each of them can be selected and navigated to.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Qxm_ctrls::QXM_WM_EC_SELECTION_CHANGED;

// Only the address matters: it gives the tree a control handle that is not null, and nothing here
// reads the value.
int TreeViewControl;
const Bo_ns::TQXMEditCtrlBaseInit TreeViewInit{Platform::Ui::TControlHandle{&TreeViewControl}};

// Passes null through, so that a missing object shows up in a test's assertion and not as a crash
// in this helper.
Bo_ns::IBlockObject* BlockOf(Qvd_ns::IQVObject* object)
{
    return object ? object->AsBO() : nullptr;
}

// Runs the tree on the project of the database fixture. The constructor registers the captions
// before any test calls MakeTree, and the expected row texts draw on them.
class ProjectTreeDeviceTest : public Testing::TControllerFixture
{
protected:
    ProjectTreeDeviceTest()
    {
        // The captions the program's frame registry gives the vectors' element classes.
        const struct
        {
            const Platform::TGUID& ClassID;
            const char16_t* Caption;
        } captions[] = {{Qvd_ns::ClassID_TIOUnit, u"Hardware"},
                        {Qvd_ns::ClassID_TConsoleNet, u"Console"},
                        {Qvd_ns::ClassID_TFaderCh, u"Fader Channels"},
                        {Qvd_ns::ClassID_TFader, u"Channel Assignment"},
                        {Qvd_ns::ClassID_TOutputFct, u"Output Functions"},
                        {Qvd_ns::ClassID_TSuperOutputFct, u"Super Output Functions"},
                        {Qvd_ns::ClassID_TFixedProc, u"Fixed Processing"},
                        {Qvd_ns::ClassID_TDownmix, u"5.1 Downmix"},
                        {Qvd_ns::ClassID_TLogicFct, u"Logic Functions"},
                        {Qvd_ns::ClassID_TLevelDetect, u"Level Detects"},
                        {Qvd_ns::ClassID_TLogicDelay, u"Logic Delays"},
                        {Qvd_ns::ClassID_TClockLogic, u"Clock Logics"},
                        {Qvd_ns::ClassID_TSelectorLogic, u"Selector Logics"},
                        {Qvd_ns::ClassID_TScript, u"Scripts"},
                        {Qvd_ns::ClassID_TPotControl, u"Potentiometer Control"},
                        {Qvd_ns::ClassID_TControlLink, u"Control Links"}};
        // A vector's row takes its text from the entry of its element class: the vector of units,
        // for example, reads "Hardware". Rows such as "Mixer 1" or "I/O Overview" have no entry in
        // this table.
        for (const auto& caption : captions)
            App.FrameInfos.push_back({caption.ClassID, {nullptr, caption.Caption}});
    }

    // Builds the tree from the project as it stands, so whatever a test adds has to be there
    // before. The log is emptied last, which leaves a test with only the calls it causes itself.
    std::unique_ptr<Qvlogic_ns::TCtrlQVProjectTree> MakeTree()
    {
        auto tree = std::make_unique<Qvlogic_ns::TCtrlQVProjectTree>(nullptr, &TreeViewInit);
        tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        tree->SetContext(Project.get(), true, nullptr);
        App.Log.Calls.clear();
        return tree;
    }
    static std::int32_t RowOf(Qvlogic_ns::TCtrlQVProjectTree& tree, Bo_ns::IBlockObject* object)
    {
        // The element list is searched by the edit object interface, so the block object is cast
        // across to it first.
        return tree.IndexOfElement(dynamic_cast<Bo_ns::IQXMEditObject*>(object));
    }
    /// The rows below the object, one level down, in the tree's order, each as its text.
    static std::vector<std::string> ChildTexts(Qvlogic_ns::TCtrlQVProjectTree& tree,
                                               Bo_ns::IBlockObject* object)
    {
        // The children come from the object's own tree interface, and each is then looked up among
        // the rows. This compares the data with what the tree really lists.
        std::vector<std::string> texts;
        auto* node = dynamic_cast<Bo_ns::ITreeObject*>(object);
        // An object that is no tree node has no children to report, so the list stays empty.
        if (!node)
            return texts;
        // Starts at the parent's row and moves on with each child. With the parent at row 1 and
        // children at 2, 3 and 7 each step passes, as 4 to 6 may be rows below the second child. A
        // child that is not listed gives -1 and fails.
        std::int32_t previous = RowOf(tree, object);
        for (std::int32_t index = 0; index < node->GetTreeChildCount(); ++index) {
            Bo_ns::IBlockObject* child = node->GetTreeChild(index);
            const std::int32_t row = RowOf(tree, child);
            // Listed, below its parent and after its elder sibling.
            EXPECT_GT(row, previous) << index;
            previous = row;
            texts.push_back(
                Platform::UStringToUtf8(Qvlogic_ns::TCtrlQVProjectTree::GetTreeObjectText(child)));
        }
        return texts;
    }
    static Bo_ns::IBlockObject* FirstSelected(Qvlogic_ns::TCtrlQVProjectTree& tree)
    {
        return dynamic_cast<Bo_ns::IBlockObject*>(tree.GetFirstSelected());
    }

    // Writes to the log of the application object, which belongs to the base fixture and so exists
    // before this member and outlives it.
    Testing::TRecordingVisualizerFactory Views{&App.Log};
};

TEST_F(ProjectTreeDeviceTest, AFamilyDeviceShowsItsObjectsBelowItself)
{
    auto tree = MakeTree();
    Bo_ns::IBlockObject* device = BlockOf(Device->AsQVO());
    // Greater than 0, not merely listed: the device is not the first row of the tree.
    ASSERT_GT(RowOf(*tree, device), 0);
    // The comparison is exact in text, order and number, so a new node below the device has to be
    // entered here as well.
    EXPECT_EQ(ChildTexts(*tree, device),
              (std::vector<std::string>{"Hardware", "I/O Overview", "Mixer 1", "Audio System",
                                        "Logic", "TFT Views"}));
    // The hardware vector is the first child, so its row follows the device's directly, with
    // nothing in between.
    EXPECT_EQ(RowOf(*tree, &Device->GetIOUnits()), RowOf(*tree, device) + 1);
    EXPECT_GT(RowOf(*tree, Device->GetIOConfig()), 0);
    EXPECT_GT(RowOf(*tree, BlockOf(Device->GetTFTScheme()->AsQVO())), 0);

    // A mixer, the audio system and the logic are nodes of their own.
    EXPECT_EQ(ChildTexts(*tree, Mixer->AsBO()),
              (std::vector<std::string>{"Console", "Fader Channels", "Channel Assignment",
                                        "Virtual Keys"}));
    EXPECT_EQ(ChildTexts(*tree, BlockOf(Device->GetAudio()->AsQVO())),
              (std::vector<std::string>{"Output Functions", "Super Output Functions",
                                        "Fixed Processing", "5.1 Downmix"}));
    EXPECT_EQ(ChildTexts(*tree, BlockOf(Device->GetLogic()->AsQVO())),
              (std::vector<std::string>{"Logic Functions", "Level Detects", "Logic Delays",
                                        "Clock Logics", "Selector Logics", "Scripts",
                                        "Potentiometer Control", "Control Links"}));
    // The units are the hardware frame's to list, not the tree's.
    EXPECT_EQ(RowOf(*tree, Host), -1);
}

// The flag is asked of a tree with nothing done to it, so it does not depend on a prior selection.
TEST_F(ProjectTreeDeviceTest, ItsViewTellsTheApplicationWhichRowTheUserSelected)
{
    // The source pickers follow the device of that row.
    EXPECT_TRUE(MakeTree()->GetNotifyAppOnFocus());
}

TEST_F(ProjectTreeDeviceTest, ASecondMixerJoinsTheDevicesNodesAfterTheFirst)
{
    // The mixer has to join the device before the tree is made, as the tree takes its rows from
    // the project it is given.
    Qvd_ns::IVirtualMixer& second = AddMixer();
    auto tree = MakeTree();
    const std::vector<std::string> texts = ChildTexts(*tree, BlockOf(Device->AsQVO()));
    // The six nodes of the one-mixer device plus the new mixer. Index 2 still holds the first
    // mixer, so the second did not push in before it.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[2], "Mixer 1");
    EXPECT_GT(RowOf(*tree, second.AsBO()), RowOf(*tree, Mixer->AsBO()));
    // The new mixer is a full node: its own vectors are listed below it too.
    EXPECT_GT(RowOf(*tree, second.GetFaderChannels()->AsBO()), RowOf(*tree, second.AsBO()));
}

TEST_F(ProjectTreeDeviceTest, ASelectedObjectBelowTheDeviceIsTheNavigationObject)
{
    auto tree = MakeTree();
    Bo_ns::IBlockObject* channels = Mixer->GetFaderChannels()->AsBO();
    ASSERT_GT(RowOf(*tree, channels), 0);
    (void)tree->ClearSelection(true);
    (void)tree->SelectIndex(RowOf(*tree, channels));
    EXPECT_EQ(FirstSelected(*tree), channels);
    // The object has a row of its own, so both values of the last argument give the same answer.
    // They differ only for an object that is represented by another node, like the unit in the
    // next test.
    EXPECT_EQ(tree->GetNavigationObject(106, false, false), channels);
    EXPECT_EQ(tree->GetNavigationObject(106, false, true), channels);
}

TEST_F(ProjectTreeDeviceTest, NavigationReachesTheNodesBelowTheDevice)
{
    auto tree = MakeTree();
    Bo_ns::IBlockObject* device = BlockOf(Device->AsQVO());
    // Object is what navigation is asked for, Node the row that should be selected for it. They
    // are the same in all cases but the last.
    const struct
    {
        const char* Name;
        Bo_ns::IBlockObject* Object;
        Bo_ns::IBlockObject* Node;
    } rows[] = {
        {"console", Mixer->GetConsoleNets()->AsBO(), Mixer->GetConsoleNets()->AsBO()},
        {"mixer", Mixer->AsBO(), Mixer->AsBO()},
        {"logic functions", BlockOf(Device->GetLogic()->AsQVO())->GetChildByID(2),
         BlockOf(Device->GetLogic()->AsQVO())->GetChildByID(2)},
        {"TFT scheme", BlockOf(Device->GetTFTScheme()->AsQVO()),
         BlockOf(Device->GetTFTScheme()->AsQVO())},
        // A unit is no node: its device stands for it.
        {"unit", Host, device},
    };
    for (const auto& row : rows) {
        // Guards the lookups in the table: a null object would otherwise be handed to Navigate.
        ASSERT_NE(row.Object, nullptr) << row.Name;
        App.Log.Calls.clear();
        // False comes back even though the node is selected, as the next line shows, so the result
        // must not be read as a failure to find the object.
        EXPECT_FALSE(tree->Navigate(row.Object)) << row.Name;
        EXPECT_EQ(FirstSelected(*tree), row.Node) << row.Name;
        // The tree remembers the unit itself with false and names its device with true.
        EXPECT_EQ(tree->GetNavigationObject(106, false, false), row.Object) << row.Name;
        EXPECT_EQ(tree->GetNavigationObject(106, false, true), row.Node) << row.Name;
    }
    // Asked again for the selected node, the application hears of it once more.
    App.Log.Calls.clear();
    // Depends on the loop ending with the unit, which left the device selected. Navigating to the
    // device therefore changes no row, and the application must still get exactly one message.
    EXPECT_FALSE(tree->Navigate(device));
    EXPECT_EQ(App.ReceivedOf(QXM_WM_EC_SELECTION_CHANGED).size(), 1u);
}

}  // namespace
