// The pot and encoder source tree over the controller fixture's project: its folders for a
// device's object and for a project-wide one, the global pots it lists for a global pot's
// source, following the destination, assigning through the global pot table, and the sleep
// control.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalPot.h>
#include <QXMQVLogic/Console/CtrlGlobalPot.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TCtrlPotSourceTree;
using Qvlogic_ns::TEditControllerGlobalPot;
using Qvlogic_ns::TPotNodeInfo;
using namespace Qxm_ctrls;

// Drives the tree controller over real project objects and reads the outcome back through its
// element list. A test first creates the mixers and global pots it needs, then hands the tree a
// destination, and then looks nodes up by label or by pot value. The owner object of the
// destination decides which folders appear, the drag object beside it tells the tree which
// controller asked, and the pot id is what visibility, following and assigning refer to. The
// lookup helpers return borrowed nodes that belong to the tree.
class PotSourceTreeTest : public TControllerFixture
{
protected:
    PotSourceTreeTest() { Tree = std::make_unique<TCtrlPotSourceTree>(&Owner, nullptr); }
    // Switches the controller off while it is still whole, then destroys it by hand. The explicit
    // reset makes the tree go before Owner and before the base fixture takes down the project.
    ~PotSourceTreeTest() override
    {
        Tree->SetEditMode(TQXMControllerMode::cmOff);
        Tree.reset();
    }

    Qvd_ns::IGlobalData& Global() { return *Project->GetGlobalData(); }
    // Adds the pot to the project's global data and narrows the interface to the concrete class,
    // which SetLabel and SourcePotOf are called with here. The caller gets a reference and owns
    // nothing.
    Qvd_ns::TGlobalPot& GlobalPot(std::uint32_t id)
    {
        auto* pot = dynamic_cast<Qvd_ns::TGlobalPot*>(Global().AddGlobalPot(id));
        EXPECT_NE(pot, nullptr);
        return *pot;
    }
    static Qvd_ns::IPotID* SourcePot(Qvd_ns::TGlobalPot& pot)
    {
        return TEditControllerGlobalPot::SourcePotOf(&pot);
    }
    /// The texts of the nodes of the level, in order.
    std::vector<std::string> Level(std::int32_t level)
    {
        std::vector<std::string> texts;
        // Count and index both take a null parent, so this walks one flat run of elements whatever
        // their depth. The level test then does the separating: level 0 keeps the root entries, in
        // list order.
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            Bo_ns::IQXMEditObject* object = Tree->GetElementObject(nullptr, index);
            if (Tree->GetElementLevel(object) == level)
                texts.push_back(Platform::UStringToUtf8(object->GetLabel()));
        }
        return texts;
    }
    // Finds the first pot node with this label, or null if there is none. Labels may repeat, for
    // example the same folder name under two mixers, and then the earlier one in the list wins.
    TPotNodeInfo* Node(const std::string& text)
    {
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            auto* node = dynamic_cast<TPotNodeInfo*>(Tree->GetElementObject(nullptr, index));
            if (node && Platform::UStringToUtf8(node->GetLabel()) == text)
                return node;
        }
        return nullptr;
    }
    TPotNodeInfo* PotNodeOf(std::uint32_t value)
    {
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            auto* node = dynamic_cast<TPotNodeInfo*>(Tree->GetElementObject(nullptr, index));
            // IsPot is asked before PotID is followed, so the id is read from pot nodes alone and
            // folders are passed over.
            if (node && node->IsPot() && node->PotID->GetValue() == value)
                return node;
        }
        return nullptr;
    }

    // Must stay declared before Tree: the tree is given its address in the constructor and keeps
    // working with it until it is reset.
    TRecordingECContainer Owner{"ECC-PotSources"};
    std::unique_ptr<TCtrlPotSourceTree> Tree;
};

TEST_F(PotSourceTreeTest, ADevicesObjectGetsTheDeviceFoldersAndItsOneMixersFolders)
{
    auto* owner = dynamic_cast<Qvd_ns::IQVObject*>(Mixer);
    ASSERT_NE(owner, nullptr);
    Tree->SetDestination(owner, {}, nullptr);
    // The first six entries belong to the device. The last four, from Modules to Faders, are the
    // mixer's folders, which stand at the root because the project has one mixer.
    EXPECT_EQ(Level(0), (std::vector<std::string>{"(None)", "Global Potentiometers", "System",
                                                  "ACIs", "Soft Pot.", "UpDown Elements", "Modules",
                                                  "Channels", "CleanFeeds", "Faders"}));
    // Without a destination nothing can be assigned, so every pot and folder is hidden.
    EXPECT_FALSE(Tree->IsElementVisible(Node("(None)")));
    EXPECT_FALSE(Tree->IsElementVisible(Node("System")));
}

TEST_F(PotSourceTreeTest, TwoMixersAreFoldersOfTheirOwn)
{
    // Added before SetDestination so that the tree is built with two mixers. The reference itself
    // is not needed.
    Qvd_ns::IVirtualMixer& second = AddMixer();
    (void)second;
    auto* owner = dynamic_cast<Qvd_ns::IQVObject*>(Mixer);
    Tree->SetDestination(owner, {}, nullptr);
    const std::vector<std::string> roots = Level(0);
    // Six device entries plus one folder per mixer make eight. The assertion also guards the fixed
    // indices 5 and 6 used below; index 6 is the first mixer.
    ASSERT_EQ(roots.size(), 8u) << ::testing::PrintToString(roots);
    EXPECT_EQ(roots[5], "UpDown Elements");
    TPotNodeInfo* mixer = Node(roots[6]);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->NodeType, TCtrlPotSourceTree::MixerNode);
    Bo_ns::TObjectsList* children = nullptr;
    // The list comes back through the reference and the return value is its length. The four are
    // the folders that the one-mixer case shows at the root.
    ASSERT_EQ(Tree->GetChildList(mixer, children), 4) << "a mixer holds the four mixer folders";
    EXPECT_EQ(Platform::UStringToUtf8((*children)[0].GetEditObject()->GetLabel()), "Modules");
}

TEST_F(PotSourceTreeTest, AGlobalPotGetsTheGlobalPotsAndOneNodePerNetworkDevice)
{
    Qvd_ns::TGlobalPot& edited = GlobalPot(1);
    Qvd_ns::TGlobalPot& other = GlobalPot(2);
    ASSERT_TRUE(other.SetLabel(u"Hall"));
    Tree->SetDestination(&edited, {}, SourcePot(edited));
    std::vector<std::string> expected{"(None)", "Global Potentiometers"};
    Bo_ns::IBOBaseVector* devices = Project->GetNetDevices();
    // The expected roots are built from the project's own device list, in index order. Without a
    // device list the loop does not run and two entries remain.
    for (std::uint32_t index = 0; devices && index < devices->Size(); ++index)
        expected.push_back(Platform::UStringToUtf8(
            dynamic_cast<Bo_ns::IQXMEditObject*>(devices->GetByIndex(index))->GetLabel()));
    EXPECT_EQ(Level(0), expected);
    TPotNodeInfo* hall = PotNodeOf(other.GetPotProvider()->GetPotID().GetValue());
    ASSERT_NE(hall, nullptr) << "the global pots are listed";
    EXPECT_EQ(hall->NodeType, Qvd_ns::ptGlobal);
    // Whether "(None)" shows depends on the edited pot accepting the default id, so the test asks
    // the pot instead of fixing an answer.
    EXPECT_EQ(Tree->IsElementVisible(Node("(None)")),
              SourcePot(edited)->IsAccepted(*Qvd_ns::GetDefaultPotID()));
}

TEST_F(PotSourceTreeTest, AutoFollowSelectsTheDestinationsPot)
{
    Qvd_ns::TGlobalPot& edited = GlobalPot(1);
    Qvd_ns::TGlobalPot& other = GlobalPot(2);
    const std::uint32_t value = other.GetPotProvider()->GetPotID().GetValue();
    // This is the edited pot's own id object, not a copy made by the test. Giving it the other
    // pot's value makes that pot the one to be followed.
    auto* held = dynamic_cast<Qvd_ns::TPotID*>(SourcePot(edited));
    ASSERT_NE(held, nullptr);
    (void)held->SetValue(value);
    ASSERT_EQ(held->GetValue(), value);

    Tree->SwitchAutoFollow(false);
    Tree->SetDestination(&edited, {}, held);
    EXPECT_EQ(Tree->GetSelectedCount(), 0u) << "without auto follow the selection stays";
    Tree->SwitchAutoFollow(true);
    // The same destination is handed over a second time, so the only difference from the first
    // call is the switch, and the new selection must come from it.
    Tree->SetDestination(&edited, {}, held);
    auto* selected = dynamic_cast<TPotNodeInfo*>(Tree->GetFirstSelected());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->PotID->GetValue(), value);
}

TEST_F(PotSourceTreeTest, AssignSetsTheRequestingGlobalPotsSourcePot)
{
    TEditControllerGlobalPot table(&Owner, nullptr);
    table.SetEditMode(TQXMControllerMode::cmEdit);
    table.UpdateContext(nullptr);
    Qvd_ns::TGlobalPot& other = GlobalPot(2);
    ASSERT_TRUE(table.SelectIndex(0));
    auto* edited = dynamic_cast<Qvd_ns::TGlobalPot*>(table.GetFirstSelected());
    ASSERT_NE(edited, nullptr);

    // The table itself makes the parameters for its select-source action. That is how the tree
    // learns its requester, as the check on GetRequestingController shows.
    TQXMEditCtrlDragObject* params =
        table.CreateActionParams(TEditControllerGlobalPot::SelectSourceAction, {}, true, false);
    ASSERT_NE(params, nullptr);
    (void)params->SetParam(TCtrlPotSourceTree::DropPropertyParam, Platform::UString(u"SourcePot"));
    Tree->SetDestination(edited, {Platform::Ui::TControlHandle(), params}, SourcePot(*edited));
    EXPECT_EQ(Tree->GetRequestingController(), &table);

    // Nothing is assigned from empty space or a folder.
    Tree->DoDblClick(-1, 0);
    ASSERT_NE(Node("Global Potentiometers"), nullptr);
    (void)Tree->Select(Node("Global Potentiometers"), true);
    // A folder is selected at this point, so the double click does have a selection to work on and
    // still leaves the source pot unassigned.
    Tree->DoDblClick(1, 0);
    EXPECT_FALSE(SourcePot(*edited)->IsAssigned());

    const std::uint32_t value = other.GetPotProvider()->GetPotID().GetValue();
    TPotNodeInfo* node = PotNodeOf(value);
    ASSERT_NE(node, nullptr);
    (void)Tree->ClearSelection(false);
    // The folder selected above was cleared first, so the pot node is the sole selection when
    // DoAssign runs.
    ASSERT_TRUE(Tree->Select(node, true));
    Tree->DoAssign();
    EXPECT_EQ(SourcePot(*edited)->GetValue(), value);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // the rest of the undo text is free.
    EXPECT_EQ(LastUndoText().rfind("Set ", 0), 0u) << LastUndoText();
    // The table is a local and is gone before the fixture's destructor runs, so it has to be
    // switched off here.
    table.SetEditMode(TQXMControllerMode::cmOff);
}

TEST_F(PotSourceTreeTest, TheSleepControlHibernatesAndWakesTheTree)
{
    auto* owner = dynamic_cast<Qvd_ns::IQVObject*>(Mixer);
    Tree->SetDestination(owner, {}, nullptr);
    ASSERT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED, 1142u);
    // The second field selects the step: 2 puts the tree to sleep and 6 wakes it into the edit
    // mode it had before.
    Platform::TMessage sleep{Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED, 2, 0, 0};
    Tree->DoHandleECMsg(sleep);
    // The framework's hibernation ends asleep.
    EXPECT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmSleep);
    Platform::TMessage wake{Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED, 6, 0, 0};
    Tree->DoHandleECMsg(wake);
    EXPECT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmEdit);
}

TEST_F(PotSourceTreeTest, ItsChangePropertyStepLetsGoOfTheCarriedPotCopy)
{
    Qvd_ns::TGlobalPot& edited = GlobalPot(1);
    Tree->SetDestination(&edited, {}, SourcePot(edited));
    TPotNodeInfo* none = Node("(None)");
    ASSERT_NE(none, nullptr);
    ASSERT_TRUE(none->IsPot());
    TQXMEditCtrlDragObject params({}, Tree.get());
    params.AddSrcObject(none->PotID.get(), true);
    ASSERT_EQ(params.GetSrcObjects().Count(), 1u);
    // Another controller's step, or another state, keeps it.
    Tree->DoOnNotifyActionState(nullptr, nullptr, ecaSetProperty, eatActionEnter, &params);
    EXPECT_EQ(params.GetSrcObjects().Count(), 1u);
    // Same action, state and parameters as before; the tree now appears as the controller of the
    // step, and that alone makes it drop the source object.
    Tree->DoOnNotifyActionState(nullptr, Tree.get(), ecaSetProperty, eatActionEnter, &params);
    EXPECT_TRUE(params.GetSrcObjects().Empty());
}

}  // namespace Testing
