/*
 * Exercises the project tree controller on a small in-memory project: which actions it enables,
 * how they reach the project manager, what ends up selected, and how delete, undo and sleep
 * behave. Most tests add devices first and call MakeTree after that. Hooks on the fake project
 * manager play the application's part in adding, duplicating and cloning, and the tests then
 * compare the calls the manager recorded with the row the tree selected.
 */
#include "ProjectTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/UndoStep.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Testing::TTreeDevice;

class ProjectBaseTest : public Testing::ProjectTreeFixture
{
protected:
    bool Enabled(Qvlogic_ns::TCtrlQVProjectTree& tree, TQXMEditControllerAction actionID)
    {
        // No parameters go in, so the answer rests on the tree's own state, such as its project
        // and selected device.
        return tree.IsActionEnabled(actionID, nullptr);
    }
    TQXMEditCtrlDragObject* Params(Qvlogic_ns::TCtrlQVProjectTree& tree,
                                   TQXMEditControllerAction actionID)
    {
        return tree.CreateActionParams(actionID, Platform::Ui::TControlHandle(), false, false);
    }
};

TEST_F(ProjectBaseTest, AtTheDeviceLimitOnlyDeleteStaysForASelectedDevice)
{
    // Two devices against a limit of 2 leave no free place. The later limit of 3 leaves one.
    Project.MaxDevices = 2;
    TTreeDevice& first = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    ASSERT_TRUE(tree->SetSelectedBO(&first));
    ASSERT_EQ(FirstSelected(*tree), &first);
    // 107 and 108 duplicate and clone, so they need a free place just as the adding actions do.
    for (const TQXMEditControllerAction actionID : {100, 101, 102, 103, 104, 109, 107, 108})
        EXPECT_FALSE(Enabled(*tree, actionID)) << actionID;
    // Neither deleting nor renaming adds a device, so a full project does not block them.
    EXPECT_TRUE(Enabled(*tree, ecaDelete));
    EXPECT_TRUE(Enabled(*tree, ecaRename));

    Project.MaxDevices = 3;
    // The context is set anew after the limit changed, and the device is selected again so that
    // the checks do not depend on what became of the earlier selection.
    tree->SetContext(&Project, true, nullptr);
    (void)tree->SetSelectedBO(&first);
    for (const TQXMEditControllerAction actionID : {100, 101, 102, 103, 104, 109, 107, 108})
        EXPECT_TRUE(Enabled(*tree, actionID)) << actionID;
}

TEST_F(ProjectBaseTest, DuplicateAndCloneOnlyForAFamilyDevice)
{
    TTreeDevice& other = AddDevice(Qvd_ns::IBaseDevice::KindThirdParty, u"Other");
    auto tree = MakeTree();
    (void)tree->SetSelectedBO(&other);
    EXPECT_FALSE(Enabled(*tree, 107));
    EXPECT_FALSE(Enabled(*tree, 108));
    // Delete being enabled shows that a device is selected, so the two refusals above are not for
    // want of a selection.
    EXPECT_TRUE(Enabled(*tree, ecaDelete));
}

TEST_F(ProjectBaseTest, WithoutProjectNothingIsAddedAndTheTypeNameSaysSo)
{
    // MakeTree would set the project at once, so the base controller is built directly here to be
    // seen before it has any context.
    auto tree = std::make_unique<Qvlogic_ns::TCtrlQVProjectBase>(nullptr, nullptr);
    TQXMEditControllerAction add = 101;
    EXPECT_FALSE(tree->IsActionEnabled(add, nullptr));
    EXPECT_EQ(tree->GetElementTypeName(), u"No Project Conext");
    tree->SetEditMode(TQXMControllerMode::cmEdit);
    tree->SetContext(&Project, true, nullptr);
    EXPECT_EQ(tree->GetElementTypeName(), u"Device");
    EXPECT_EQ(tree->GetControllerTypeID(), 0x01120064u);
}

TEST_F(ProjectBaseTest, ActionTextsAreTheMenuCaptions)
{
    auto tree = MakeTree();
    // Captions are looked up by action number alone: the project has no devices here, so none of
    // them can depend on a selected one.
    const struct
    {
        TQXMEditControllerAction ID;
        const char16_t* Text;
    } rows[] = {{100, u"Add Third Party Device"},
                {101, u"Add K7/JF"},
                {102, u"Add K7/HN"},
                {103, u"Add K7/PV Config"},
                {104, u"Add K7/ZJ Config"},
                {109, u"Add Vazeravire"},
                {7, u"Delete Device"},
                {106, u"Navigate Project by BO-context"}};
    for (const auto& row : rows)
        EXPECT_EQ(tree->GetActionTypeText(row.ID), row.Text) << row.ID;
}

TEST_F(ProjectBaseTest, AddingAPVConfigPassesTheFaderSetUpOtherKindsIgnoreIt)
{
    // Creates the device in the project as asked, so that the tree has a real object to list and
    // select once the manager returns.
    App.ProjectManager.OnAddDevice = [this](std::int32_t kind) -> Qvd_ns::IBaseDevice* {
        return &AddDevice(kind, u"New");
    };
    auto tree = MakeTree();
    // Both actions get the same two parameters, so any difference between the devices comes from
    // the action itself.
    for (const TQXMEditControllerAction actionID : {103, 101}) {
        TQXMEditCtrlDragObject* params = Params(*tree, actionID);
        ASSERT_TRUE(params->SetParam<std::uint32_t>(u"FaderType", 2));
        ASSERT_TRUE(params->SetParam<std::uint32_t>(u"FaderCount", 16));
        (void)tree->PerformAction(actionID, params);
    }
    // Action 103 asks the manager for kind 8 and 101 for kind 7, in the order of the loop. Index 0
    // below is therefore the PV device and index 1 the JF device.
    ASSERT_EQ(App.ProjectManager.Calls, (std::vector<std::string>{"AddDevice(8)", "AddDevice(7)"}));
    auto* pv = dynamic_cast<TTreeDevice*>(Project.DeviceVector.GetByIndex(0));
    auto* jf = dynamic_cast<TTreeDevice*>(Project.DeviceVector.GetByIndex(1));
    ASSERT_TRUE(pv && jf);
    EXPECT_EQ(pv->Wizard.Value(u"FaderType"), 2u);
    EXPECT_EQ(pv->Wizard.Value(u"FaderCount"), 16u);
    // The count reads 0 although 16 was passed along, because only the PV kind takes the fader
    // values over.
    EXPECT_EQ(jf->Wizard.Value(u"FaderCount"), 0u);
    // The new device is listed and selected.
    EXPECT_EQ(FirstSelected(*tree), jf);
}

TEST_F(ProjectBaseTest, DuplicateAndCloneGoToTheManagerAndReselectTheSource)
{
    TTreeDevice& source = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    std::uint32_t clones = 0;
    App.ProjectManager.OnDuplicateDevice = [this](Qvd_ns::IBaseDevice*) -> Qvd_ns::IBaseDevice* {
        return &AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Copy");
    };
    App.ProjectManager.OnAddDraftDevices = [&](Qvd_ns::IBaseDevice* draft, std::uint32_t count) {
        // The count is kept only if the draft is the source device, so the single check for 3
        // further down covers both arguments.
        clones = draft == &source ? count : 0;
        return true;
    };
    auto tree = MakeTree();
    TQXMEditCtrlDragObject* duplicate = Params(*tree, 107);
    duplicate->AddSrcObject(&source, false);
    EXPECT_TRUE(tree->DuplicateDevice(duplicate));
    TQXMEditCtrlDragObject* clone = Params(*tree, 108);
    clone->AddSrcObject(&source, false);
    ASSERT_TRUE(clone->SetParam<std::uint32_t>(u"NumberOfDevices", 3));
    EXPECT_TRUE(tree->CloneDevice(clone));
    EXPECT_EQ(App.ProjectManager.Calls,
              (std::vector<std::string>{"DuplicateDevice", "AddDraftDevices(3)"}));
    EXPECT_EQ(clones, 3u);
    // Desk and its copy make two. The clone hook only reports success and adds nothing, so the
    // three clones do not show up here.
    EXPECT_EQ(Project.DeviceVector.Size(), 2u);
    // The copy was added last, yet the selection is on the device both actions started from.
    EXPECT_EQ(FirstSelected(*tree), &source);
}

// The dialog's "Draft" names the draft when it is a family device of the project; otherwise
// the clones follow the device the action was started on.
TEST_F(ProjectBaseTest, ClonesFollowTheDraftTheDialogChose)
{
    TTreeDevice& source = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    TTreeDevice& other = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    TTreeDevice& party = AddDevice(Qvd_ns::IBaseDevice::KindThirdParty, u"Party");
    // Numbered apart, as the project numbers its devices.
    Project.Devices.clear();
    // Numbering from 2 gives Desk 2, Stage 3 and Party 4, so no device has the number 0, which
    // stands for no choice. The map is keyed by number and has to be refilled along with the new
    // IDs.
    std::uint32_t number = 2;
    for (TTreeDevice* device : {&source, &other, &party}) {
        (void)device->SetID(number, 0);
        Project.Devices[number++] = device;
    }
    Qvd_ns::IBaseDevice* draft = nullptr;
    App.ProjectManager.OnAddDraftDevices = [&](Qvd_ns::IBaseDevice* chosen, std::uint32_t) {
        draft = chosen;
        return true;
    };
    auto tree = MakeTree();
    // Draft 3 is a family device and is taken, and 2 is the source itself. 0 names nothing, 4 is a
    // third-party device and 99 is no device at all, so these three fall back to the source.
    const struct
    {
        std::uint32_t Draft;
        Qvd_ns::IBaseDevice* Expected;
    } cases[] = {
        {other.GetID(), &other}, {source.GetID(), &source}, {0, &source}, {party.GetID(), &source},
        {99, &source},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Draft);
        TQXMEditCtrlDragObject* clone = Params(*tree, 108);
        clone->AddSrcObject(&source, false);
        ASSERT_TRUE(clone->SetParam<std::uint32_t>(u"NumberOfDevices", 1));
        // 0 is the parameter's unchanged value.
        (void)clone->SetParam<std::uint32_t>(u"Draft", c.Draft);
        // Cleared on each turn, so that a clone which never reached the manager cannot pass on the
        // draft of the turn before.
        draft = nullptr;
        EXPECT_TRUE(tree->CloneDevice(clone));
        EXPECT_EQ(draft, c.Expected);
    }
}

TEST_F(ProjectBaseTest, DeleteIsOneUndoStepThatUndoRestores)
{
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    TTreeDevice& stage = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    ASSERT_TRUE(tree->SetSelectedBO(&stage));
    ASSERT_TRUE(tree->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Project.DeviceVector.Size(), 1u);
    // One call to Undo below must bring the device back, so the whole deletion has to sit in this
    // last step.
    auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project.Undo.GetLastStep());
    ASSERT_NE(step, nullptr);
    EXPECT_NE(Platform::UStringToUtf8(step->Text).find("Delete Device"), std::string::npos)
        << Platform::UStringToUtf8(step->Text);
    Project.Undo.Undo();
    ASSERT_EQ(Project.DeviceVector.Size(), 2u);
    // Stage returns to index 1, its old place behind Desk, and not merely to the project.
    EXPECT_EQ(dynamic_cast<TTreeDevice*>(Project.DeviceVector.GetByIndex(1))->GetLabel(), u"Stage");
}

TEST_F(ProjectBaseTest, AnObjectTheTreeDoesNotListSelectsItsDevice)
{
    TTreeDevice& device = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto* item = dynamic_cast<Testing::TTreeItem*>(device.Items.Insert(Bo_ns::END));
    auto tree = MakeTree();
    // The item lives in the device's own list and has no row. This precondition makes the
    // selection below take the way through the owner.
    ASSERT_EQ(RowOf(*tree, *item), -1);
    EXPECT_TRUE(tree->SetSelectedBO(item));
    // With false the tree answers the object that was asked for, with true the listed object that
    // stands for it.
    EXPECT_EQ(tree->GetSelectedBO(false), static_cast<Bo_ns::IBlockObject*>(item));
    EXPECT_EQ(tree->GetSelectedBO(true), &device);
    EXPECT_EQ(FirstSelected(*tree), &device);
    // No navigation runs: the application hears nothing.
    EXPECT_TRUE(App.ReceivedOf(QXM_WM_EC_SELECTION_CHANGED).empty());
}

TEST_F(ProjectBaseTest, AnObjectOfADeletedDeviceReadsAsNone)
{
    TTreeDevice& device = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    auto* item = dynamic_cast<Testing::TTreeItem*>(device.Items.Insert(Bo_ns::END));
    auto tree = MakeTree();
    ASSERT_TRUE(tree->SetSelectedBO(item));
    // The map is emptied before the owning list, so that it never refers to devices already gone.
    // Neither device nor item may be touched after this.
    Project.Devices.clear();
    Project.Owned.Clear();
    EXPECT_EQ(tree->GetSelectedBO(false), nullptr);
    EXPECT_EQ(tree->GetSelectedBO(true), nullptr);
    // Restoring must not bring the vanished object back either.
    tree->RestoreSelectedBO();
    EXPECT_EQ(tree->GetSelectedBO(false), nullptr);
}

TEST_F(ProjectBaseTest, AUIDRememberedWhileAsleepIsSelectedOnWakeUp)
{
    (void)AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk");
    // The second device is the target, so a tree that merely selected its first device on waking
    // would fail.
    TTreeDevice& stage = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    auto tree = MakeTree();
    tree->Hibernate();
    ASSERT_EQ(tree->GetControllerMode(), TQXMControllerMode::cmSleep);
    Bo_ns::TUID uid;
    ASSERT_TRUE(stage.GetUID(uid));
    EXPECT_TRUE(tree->SelectElementByUID(uid));
    // The call above succeeded but selected nothing yet: a sleeping tree keeps the UID and applies
    // it in WakeUp.
    EXPECT_EQ(tree->GetSelectedBO(false), nullptr);
    tree->WakeUp(nullptr);
    EXPECT_EQ(tree->GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(FirstSelected(*tree), &stage);
}

TEST_F(ProjectBaseTest, AStaleUIDSelectsNothing)
{
    TTreeDevice& stage = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    Bo_ns::TUID uid;
    // The UID has to be read while the device still exists; afterwards it names nothing in the
    // project.
    ASSERT_TRUE(stage.GetUID(uid));
    Project.Devices.clear();
    Project.Owned.Clear();
    auto tree = MakeTree();
    // A new tree may have a selection of its own, so the check is that it stays unchanged, not
    // that it is empty.
    Bo_ns::IBlockObject* before = tree->GetSelectedBO(false);
    EXPECT_FALSE(tree->SelectElementByUID(uid));
    EXPECT_EQ(tree->GetSelectedBO(false), before);
}

}  // namespace
