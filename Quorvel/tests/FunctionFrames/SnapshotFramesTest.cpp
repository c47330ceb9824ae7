// The snapshot and restriction frames on the function frames' project: the snapshot options
// page over the tree's mixer, written one undo step per control and refreshed without writing.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/FunctionFrames/ChSnapPosFrame.h>
#include <Quorvel/FunctionFrames/ChannelSetupFrame.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/FunctionFrames/MixerSnapshotFrame.h>
#include <Quorvel/FunctionFrames/SnapshotChannelsFrame.h>
#include <Quorvel/FunctionFrames/SnapshotOptionsFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TSnapshotOptionsFrm;

// Covers the snapshot pages in two groups: the options page of the tree's mixer, and the list
// frames that work on the fixture's device. In the first, a property is set on the mixer, the page
// is read again and its controls compared, or a control is operated and the property and the undo
// count are checked. In the second, the fixture fills the device with snapshots and a type, and
// the tests select or clear a row in one list and look at what depends on it. The tree selection
// decides what a frame works on, so it is made before the frame is shown.
class SnapshotOptionsTest : public FunctionFrameFixture
{
protected:
    SnapshotOptionsTest() { SelectTree(MixerBlock()); }

    // Goes straight to the mixer's properties, past the page, so a test can change a value without
    // operating a control. The cast is not checked: the tree's mixer must be an IQVObject.
    Bo_ns::TQXMPropertyManager& Mixer()
    {
        return *dynamic_cast<Qvd_ns::IQVObject*>(MixerBlock())->AsPropertyManager();
    }
    // The ssop options are read as single bytes, the load mode as its number and the boxes as 0 or
    // 1.
    std::uint8_t Byte(const char16_t* name)
    {
        return Mixer().GetPropValue<std::uint8_t>(name, false);
    }
    std::unique_ptr<TSnapshotOptionsFrm> Page()
    {
        auto frame = Show<TSnapshotOptionsFrm>(Quorvel_ns::FrameClass_TSnapshotOptionsFrm);
        frame->resize(560, 380);
        return frame;
    }
    // The mixer's values shown again, as the controller does after a change of its context.
    static void Reread(TSnapshotOptionsFrm& frame) { frame.GetController().UpdateContext(nullptr); }
    // Gives -1 when no button is checked, which keeps "none" apart from mode 0. The number comes
    // from each button's "Tag" property; a button without one would read as 0 and pass for that
    // mode.
    static int CheckedMode(TSnapshotOptionsFrm& frame)
    {
        int checked = -1;
        for (QRadioButton* button : frame.LoadModeButtons())
            if (button->isChecked())
                checked = button->property("Tag").toInt();
        return checked;
    }
};

TEST_F(SnapshotOptionsTest, ThePageEditsTheTreesMixer)
{
    auto frame = Page();
    EXPECT_EQ(frame->GetController().GetContext(), MixerBlock());
    EXPECT_EQ(frame->GrpBMixer->title(), QStringLiteral("Mixer Snapshot Options"));
    EXPECT_EQ(frame->GrpBChannel->title(), QStringLiteral("Channel Snapshot Options"));
    EXPECT_EQ(frame->SnapshotGIDEdit->maxLength(), 16);
    EXPECT_TRUE(frame->cbCombinedLogic->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->cbBusRouteMixer->isEnabled());
    EXPECT_TRUE(frame->cbBusRouteCh->isEnabled());
    // The tool tip is the name of the property the box edits. The test that clicks the content
    // boxes depends on this to find each one's value.
    EXPECT_EQ(frame->cbChVMAssignment->toolTip(), QStringLiteral("ssopVoiceMusicAssign"));
}

TEST_F(SnapshotOptionsTest, TheLoadModeChecksTheButtonOfItsValueAndNoneOutside)
{
    struct TCase
    {
        std::uint8_t Mode;
        // The tag expected to be checked, or -1 for none. Mode 7 belongs to no button, so all must
        // stay clear rather than the nearest one or the last one shown being checked.
        int Checked;
    };
    // The form drew "Acknowledge Once" with tag 1; the page gives it its value 2.
    for (const TCase c : {TCase{2, 2}, TCase{0, 0}, TCase{3, 3}, TCase{7, -1}}) {
        SCOPED_TRACE(c.Mode);
        (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(c.Mode));
        // Each mode gets a new page, so a button left checked by the case before cannot make this
        // one pass.
        auto frame = Page();
        Reread(*frame);
        EXPECT_EQ(CheckedMode(*frame), c.Checked);
    }
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(2));
    // The cases compare tags alone. This looks at the named button, which would catch the tag 2
    // sitting on the wrong one.
    auto frame = Page();
    Reread(*frame);
    EXPECT_TRUE(frame->rbSSAckOnce->isChecked());
}

TEST_F(SnapshotOptionsTest, ADisabledBoxStaysUncheckedWhateverItsProperty)
{
    (void)Mixer().SetPropValue(u"ssopFaderValuesMixer", static_cast<unsigned char>(1));
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(1));
    // Both properties are 1, yet the two boxes differ: the disabled one stays clear and the
    // enabled one is checked. So a clear box that is disabled says nothing about the stored value.
    auto frame = Page();
    Reread(*frame);
    EXPECT_FALSE(frame->cbFaderValuesMixer->isEnabled());
    EXPECT_FALSE(frame->cbFaderValuesMixer->isChecked());
    EXPECT_TRUE(frame->cbChannelParamMixer->isChecked());
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(0));
    // The same page has to follow the value down from 1 to 0 as well, so reading again must clear
    // a box and not just check it.
    Reread(*frame);
    EXPECT_FALSE(frame->cbChannelParamMixer->isChecked());
}

TEST_F(SnapshotOptionsTest, ShowingTheMixerWritesNothing)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(1));
    // Counted after the mode is set, so that a step from the preparation is not laid at the page's
    // door.
    const std::uint32_t steps = UndoStepCount();
    auto frame = Page();
    Reread(*frame);
    // The second pass meets controls that are already filled, the first one controls that may
    // still change. Neither may write.
    Reread(*frame);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(Byte(u"ssopLoadMode"), 1);
}

TEST_F(SnapshotOptionsTest, EachEnabledContentBoxWritesThePropertyOfItsHint)
{
    auto frame = Page();
    Reread(*frame);
    int enabled = 0;
    for (QCheckBox* box : frame->ContentBoxes()) {
        // The hint is held in a local string because Byte takes a bare pointer to its characters.
        const std::u16string name = box->toolTip().toStdU16String();
        SCOPED_TRACE(box->objectName().toStdString());
        // Disabled boxes are left out, as a click on them has no effect and would fail the checks
        // below.
        if (!box->isEnabled())
            continue;
        ++enabled;
        // Read just before the click, so the test does not depend on the defaults: a 0 must become
        // 1, and anything else 0.
        const std::uint8_t before = Byte(name.c_str());
        const std::uint32_t steps = UndoStepCount();
        box->click();
        EXPECT_EQ(Byte(name.c_str()), before ? 0 : 1);
        EXPECT_EQ(UndoStepCount(), steps + 1);
    }
    // Without this count the loop would pass even if every box were disabled and nothing had been
    // checked.
    EXPECT_EQ(enabled, 11);
}

TEST_F(SnapshotOptionsTest, ALoadModeButtonWritesItsValue)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(0));
    auto frame = Page();
    Reread(*frame);
    const std::uint32_t steps = UndoStepCount();
    // The mode starts at 0, so writing 2 is a real change and makes a step.
    frame->rbSSAckOnce->click();
    EXPECT_EQ(Byte(u"ssopLoadMode"), 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(SnapshotOptionsTest, EnterAndLeavingTheGroupIDBothWriteItOnce)
{
    auto frame = Page();
    Reread(*frame);
    frame->SnapshotGIDEdit->setFocus();
    frame->SnapshotGIDEdit->setText(QStringLiteral("GroupA"));
    // Counted once the text is in the field, so the step found is the one made by Return.
    const std::uint32_t steps = UndoStepCount();
    QTest::keyClick(frame->SnapshotGIDEdit, Qt::Key_Return);
    EXPECT_EQ(Mixer().GetPropertyText(u"SnapshotGroup", nullptr, u""), u"GroupA");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Leaving with the same text makes no second step.
    frame->SnapshotGIDEditExit();
    // The leaving handler compares against what is already stored. Otherwise pressing Return and
    // then moving on would give two steps for one edit.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // This time there is no Return, so the text can reach the mixer through the leaving handler
    // alone.
    frame->SnapshotGIDEdit->setText(QStringLiteral("GroupB"));
    frame->SnapshotGIDEditExit();
    EXPECT_EQ(Mixer().GetPropertyText(u"SnapshotGroup", nullptr, u""), u"GroupB");
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(SnapshotOptionsTest, TheVirtualMixerFrameShowsThePageOnItsTab)
{
    // The index of the page among the mixer frame's sub-frames; it has to change here if the pages
    // are put in another order.
    constexpr int SnapshotOptions = 4;
    auto frame = Show<Quorvel_ns::TVirtualMixerFrm>(Quorvel_ns::FrameClass_TVirtualMixerFrm);
    frame->GetSubFrameManager()->SwitchFrame(SnapshotOptions);
    // The cast gives null if another page is active, which the ASSERT turns into a clear failure
    // before the page is used.
    auto* page = dynamic_cast<TSnapshotOptionsFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetController().GetContext(), MixerBlock());
}

TEST_F(SnapshotOptionsTest, ThePageLooksRight)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(2));
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(1));
    (void)Mixer().SetPropValue(u"ssopChParamCh", static_cast<unsigned char>(1));
    auto frame = Page();
    Reread(*frame);
    // The page must have been drawn with the values just read before it is compared with the
    // stored picture.
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "snapshot_options_page");
}

using Quorvel_ns::TChannelSetupFrm;
using Quorvel_ns::TChSnapPosFrm;
using Quorvel_ns::TMixerRestrictionsFrm;
using Quorvel_ns::TMixerSnapshotFrm;
using Quorvel_ns::TSnapshotChannelsFrm;

// The device pages and the list frames, with the project tree on the fixture's device.
class SnapshotListFramesTest : public FunctionFrameFixture
{
protected:
    // Brings the device to a known state, adding what is missing and leaving existing types alone.
    // The undo history is cleared after these changes, so the tests start without steps from the
    // preparation. The device is selected last, when frames can find all of it.
    SnapshotListFramesTest()
    {
        Qvd_ns::TQVObjectVec& snapshots = Device->GetMixerSnapshots();
        if (snapshots.Size() < 3) {
            snapshots.Resize(3);
            // Resizing adds snapshots without going through Insert, so the ids are numbered afresh
            // afterwards, starting from 1.
            snapshots.RecalcIDs(1);
        }
        Bo_ns::IBOBaseVector* types = Project->GetGlobalData()->GetSnapshotTypes();
        // One type is enough, but there must be one: the type tests select row 0.
        if (types && types->Size() == 0) {
            Bo_ns::IBlockObject* type = types->Insert(Bo_ns::END);
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(type)->SetLabel(u"Speech");
        }
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
        SelectTree(Device->AsQVO()->AsBO());
    }

    // Collects the captions from left to right, so comparing with a list checks their number,
    // wording and order together.
    static std::vector<std::string>
    Columns(const Vtfilterablestringtree::TVTFilterableStringTree& list)
    {
        std::vector<std::string> captions;
        for (int column = 0; column < list.ColumnCount(); ++column)
            captions.push_back(Platform::UStringToUtf8(list.ColumnText(column)));
        return captions;
    }
};

TEST_F(SnapshotListFramesTest, TheMappingHasAColumnPerMixerOfTheDevice)
{
    // Mixers are added up to three, and the expected captions fit exactly three. A fixture that
    // started with more would give extra columns and fail.
    Bo_ns::IBOBaseVector* mixers = Device->GetVirtualMixers().AsVector();
    while (mixers->Size() < 3)
        (void)AddMixer();
    // The labels are set before the frame is shown, since they become part of the captions: "Main"
    // gives "In Main mapped to".
    const char16_t* labels[] = {u"Main", u"Sub", u"Studio"};
    for (std::uint32_t index = 0; index < 3; ++index)
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(mixers->GetByIndex(index))
            ->SetLabel(labels[index]);
    auto frame = Show<TSnapshotChannelsFrm>(Quorvel_ns::FrameClass_TSnapshotChannelsFrm);
    EXPECT_EQ(frame->GetDevice(), Device);
    EXPECT_EQ(Columns(*frame->VSTMapping),
              (std::vector<std::string>{"#", "Global Snapshot Channel", "In Main mapped to",
                                        "In Sub mapped to", "In Studio mapped to"}));
    EXPECT_EQ(frame->VSTMapping->ColumnWidth(0), 40);
    EXPECT_EQ(frame->VSTMapping->ColumnWidth(1), 140);
    // Two fixed columns come first, so column 4 is the third mixer's.
    EXPECT_EQ(frame->VSTMapping->ColumnWidth(4), 150);
    EXPECT_EQ(frame->VSTMapping->DefaultNodeHeight(), 17);
}

TEST_F(SnapshotListFramesTest, WithoutADeviceTheMappingKeepsItsColumns)
{
    auto frame = Show<TSnapshotChannelsFrm>(Quorvel_ns::FrameClass_TSnapshotChannelsFrm);
    // Taken while the device is still selected, to be compared with the columns after it is gone.
    const std::vector<std::string> before = Columns(*frame->VSTMapping);
    SelectTree(nullptr);
    // Disabling and enabling makes the frame look at the tree again, where nothing is selected
    // now.
    frame->DisableFrame();
    frame->EnableFrame();
    EXPECT_EQ(frame->GetDevice(), nullptr);
    EXPECT_EQ(Columns(*frame->VSTMapping), before);
}

TEST_F(SnapshotListFramesTest, NoSelectedGroupLeavesTheFunctionListDisabled)
{
    auto frame = Show<TMixerRestrictionsFrm>(Quorvel_ns::FrameClass_TMixerRestrictionsFrm);
    (void)frame->GetAuthGroups().ClearSelection(true);
    EXPECT_FALSE(frame->Panel3->isEnabled());
    // The restriction list takes its selection from the group list, which is why the panel around
    // it makes no sense without a group.
    EXPECT_EQ(frame->GetRestrictions().GetECSelect(), &frame->GetAuthGroups());
    EXPECT_FALSE(frame->GetAuthGroups().GetOptions()->Contains(
        Qvlogic_ns::TEditControllerAuthGroup::CheckBoxOption));
    // Both directions are checked: selecting enables the panel, and clearing disables it again, so
    // it is not simply left enabled once a group was picked.
    ASSERT_TRUE(frame->GetAuthGroups().SelectIndex(0));
    EXPECT_TRUE(frame->Panel3->isEnabled());
    (void)frame->GetAuthGroups().ClearSelection(true);
    EXPECT_FALSE(frame->Panel3->isEnabled());
}

TEST_F(SnapshotListFramesTest, TheRestrictionSetReachesTheController)
{
    auto frame = Show<TMixerRestrictionsFrm>(Quorvel_ns::FrameClass_TMixerRestrictionsFrm);
    frame->SetRestrictionSet(u"CommonRestrictions");
    EXPECT_EQ(frame->GetRestrictions().GetRestrictionKeyword(), u"CommonRestrictions");
    // A second set must replace the first, which a controller that took the keyword just once
    // would fail.
    frame->SetRestrictionSet(u"PVRestrictions");
    EXPECT_EQ(frame->GetRestrictions().GetRestrictionKeyword(), u"PVRestrictions");
}

TEST_F(SnapshotListFramesTest, TheSnapshotsCheckListsFollowTheSelectedSnapshot)
{
    auto frame = Show<TMixerSnapshotFrm>(Quorvel_ns::FrameClass_TMixerSnapshotFrm);
    // Both check lists depend on the snapshot list: their ticks belong to whichever snapshot is
    // selected there.
    EXPECT_EQ(frame->GetAuthGroups().GetECSelect(), &frame->GetSnapshots());
    EXPECT_EQ(frame->GetMixers().GetECSelect(), &frame->GetSnapshots());
    EXPECT_TRUE(frame->GetMixers().GetOptions()->Contains(
        Qvlogic_ns::TEditControllerVMixers::LoadableToOption));
    // The mixer list runs over the device's own mixers, while the ticks go to the snapshot. The
    // cast brings the vector to the type GetContext is compared in.
    EXPECT_EQ(frame->GetMixers().GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(Device->GetVirtualMixers().AsVector()));
    ASSERT_GT(Device->GetMixerSnapshots().Size(), 0u);
    (void)frame->GetSnapshots().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox3->isEnabled());
    // Selects the snapshot whose ticks are edited below; without it the group around the lists
    // stays disabled.
    ASSERT_TRUE(frame->GetSnapshots().SelectIndex(0));
    EXPECT_TRUE(frame->GroupBox3->isEnabled());
    // The mixer's box ticks the snapshot's "LoadableTo" in one step.
    Qvlogic_ns::TEditControllerVMixers& mixers = frame->GetMixers();
    (void)mixers.ClearSelection(true);
    // SetElementCheckState is given no element and works on the selection, so the mixer's row has
    // to be selected first.
    ASSERT_TRUE(mixers.SelectIndex(0));
    Bo_ns::IQXMEditObject* mixer = mixers.GetElementObject(nullptr, 0);
    EXPECT_EQ(mixers.GetCheckType(mixer), Qvlogic_ns::TEditControllerVMixers::CheckBoxType);
    const std::int32_t before = mixers.GetCheckState(mixer);
    const std::uint32_t steps = UndoStepCount();
    // Asks for 0 if the state was 2 and for 2 otherwise, so the call is a change whatever the
    // snapshot held before.
    EXPECT_TRUE(mixers.SetElementCheckState(before == 2 ? 0 : 2));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The element is fetched again, so the state is read from the list as it stands after the
    // change.
    EXPECT_NE(mixers.GetCheckState(mixers.GetElementObject(nullptr, 0)), before);
}

TEST_F(SnapshotListFramesTest, TheTypeSelectionDrivesThePositionsAndTheNameEditor)
{
    auto positions = Show<TChSnapPosFrm>(Quorvel_ns::FrameClass_TChSnapPosFrm);
    EXPECT_EQ(Columns(*positions->VSTSetupNumbers),
              (std::vector<std::string>{"#", "Allow", "Allowed Snapshot Types"}));
    ASSERT_GT(positions->GetTypes().GetElementCount(nullptr, false, true), 0);
    (void)positions->GetTypes().ClearSelection(true);
    // With no type selected the positions work with type 0. The fixture numbers its types through
    // their own ids, and the selected one's id must take the place of the 0.
    EXPECT_EQ(positions->GetPositions().GetSnapshotType(), 0u);
    ASSERT_TRUE(positions->GetTypes().SelectIndex(0));
    // Kept for the second half as well, where the other frame has to show this type's label.
    auto* type =
        dynamic_cast<Bo_ns::IBlockObject*>(positions->GetTypes().GetElementObject(nullptr, 0));
    EXPECT_EQ(positions->GetPositions().GetSnapshotType(), type->GetID());

    auto setup = Show<TChannelSetupFrm>(Quorvel_ns::FrameClass_TChannelSetupFrm);
    EXPECT_EQ(setup->TypeNameEdit->maxLength(), 16);
    // The bound menu item shows its action's caption.
    EXPECT_EQ(setup->mnuCopy->objectName(), QStringLiteral("mnuCopy"));
    EXPECT_EQ(setup->mnuDel->shortcut(), QKeySequence(Qt::Key_Delete));
    // In this frame the groups follow the type list, just as the positions do in the other one.
    EXPECT_EQ(setup->GetAuthGroups().GetECSelect(), &setup->GetTypes());
    (void)setup->GetTypes().ClearSelection(true);
    EXPECT_FALSE(setup->EditGroupBox->isEnabled());
    ASSERT_TRUE(setup->GetTypes().SelectIndex(0));
    EXPECT_TRUE(setup->EditGroupBox->isEnabled());
    // The two frames have type lists of their own, but both read the same project data, so row 0
    // here is the type taken from the first frame.
    EXPECT_EQ(setup->TypeNameEdit->text().toStdU16String(),
              dynamic_cast<Bo_ns::IQXMEditObject*>(type)->GetLabel());
}

TEST_F(SnapshotListFramesTest, TheDeviceFrameShowsTheSnapshotPages)
{
    auto frame = Show<Quorvel_ns::TDeviceFrm>(Quorvel_ns::FrameClass_TDeviceFrm);
    Quorvel_ns::TSubFrameManager* pages = frame->GetSubFrameManager();
    // The numbers are the pages' places in the device frame. Each cast gives null for a page of
    // another type, so a changed order fails at the page that moved.
    pages->SwitchFrame(2);
    EXPECT_NE(dynamic_cast<TMixerSnapshotFrm*>(pages->GetActiveFrame()), nullptr);
    pages->SwitchFrame(3);
    EXPECT_NE(dynamic_cast<TSnapshotChannelsFrm*>(pages->GetActiveFrame()), nullptr);
    pages->SwitchFrame(4);
    EXPECT_NE(dynamic_cast<TChSnapPosFrm*>(pages->GetActiveFrame()), nullptr);
}

}  // namespace Testing
