// The "Operation Mode" and "Mixing Functions" pages of the virtual mixer on the function
// frames' project: each control writes its property of the tree's mixer as one undo step, and
// showing the mixer writes nothing.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/FunctionFrames/MixerOptionsFrame.h>
#include <Quorvel/FunctionFrames/MixingFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>

#include <cstdint>
#include <string>

namespace Testing {

using Quorvel_ns::TMixerOptionsFrm;
using Quorvel_ns::TMixingFrm;

// Checks the two mixer pages against the stored properties. The constructor selects the mixer
// block in the tree, so a page opened later finds it as its context. Set, Flag and Number go
// straight to the block's property manager and not through a page, which lets a test compare what
// a control shows with what is stored. Values belong before Options() or Mixing(); a value set
// after Options() shows once UpdateContext(nullptr) has run again.
class MixerPagesTest : public FunctionFrameFixture
{
protected:
    MixerPagesTest() { SelectTree(MixerBlock()); }

    Bo_ns::TQXMPropertyManager& Properties()
    {
        // Goes by MixerBlock() and not by the tree's selection, and is looked up anew on each
        // call, so no reference is kept between tests.
        return *dynamic_cast<Qvd_ns::IQVObject*>(MixerBlock())->AsPropertyManager();
    }
    bool Flag(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        // A property that cannot be read counts as false, the same as one stored as false.
        return Properties().GetPropertyValue(name, value) && value.AsBool();
    }
    std::uint32_t Number(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        // The all-ones value marks a failed read. Falling back to 0 could pass for a real setting;
        // this makes a comparison such as the one with 101 fail.
        return Properties().GetPropertyValue(name, value) ? value.AsUInt() : 0xFFFFFFFF;
    }
    void Set(const char16_t* name, std::uint32_t value)
    {
        // A negative result means the write failed. The test then goes on, with the property's
        // name in the message.
        EXPECT_GE(Properties().SetPropValue(name, value), 0) << Platform::UStringToUtf8(name);
    }
    std::unique_ptr<TMixerOptionsFrm> Options()
    {
        auto frame = Show<TMixerOptionsFrm>(Quorvel_ns::FrameClass_TMixerOptionsFrm);
        // The golden image test captures this frame, so the size is part of the expected picture.
        frame->resize(620, 600);
        // Refreshes the controls by hand, so that they show the stored values before the caller
        // reads them. The null argument does not clear the context: the caption test still finds
        // the mixer block there afterwards.
        frame->GetController().UpdateContext(nullptr);
        return frame;
    }
    std::unique_ptr<TMixingFrm> Mixing()
    {
        auto frame = Show<TMixingFrm>(Quorvel_ns::FrameClass_TMixingFrm);
        frame->resize(640, 420);
        return frame;
    }
};

TEST_F(MixerPagesTest, TheOptionGroupsAndBoxesCarryTheirCaptions)
{
    auto frame = Options();
    const std::pair<QGroupBox*, const char*> groups[] = {
        {frame->GroupBox1, "PFL1 Options"},      {frame->GroupBox2, "Clean Feed Options"},
        {frame->GroupBox3, "Bus Options"},       {frame->GroupBox4, "Off Air Options"},
        {frame->GroupBox5, "PFL2 Options"},      {frame->GroupBox6, "Channel Options"},
        {frame->GroupBox7, "Access On Options"}, {frame->GroupBox8, "Motor Fader Options"}};
    for (const auto& [group, title] : groups)
        EXPECT_EQ(group->title(), QString::fromLatin1(title));
    EXPECT_EQ(frame->BlockOffAirOffBox->text(),
              QStringLiteral("\"Fader Start On\" blocks \"Off Air\" switch off"));
    EXPECT_EQ(frame->BoxOffAirOffFaderDown->text(),
              QStringLiteral("Switching \"Off Air\" off moves Fader to -oo dB"));
    EXPECT_EQ(frame->BoxOffAirIgnoreFS->text(),
              QStringLiteral("Ignore \"Faderstart ON\" when switching \"Off Air\" state"));
    EXPECT_EQ(frame->BoxReadyFlash->text(),
              QStringLiteral("Flash Channel Name when 'Ready' is 'On'"));
    EXPECT_EQ(frame->ckEnableZeroDBLatch->text(), QStringLiteral("Enable 0 dB Latch"));
    EXPECT_EQ(frame->Button1->text(), QStringLiteral("Select ..."));
    EXPECT_EQ(frame->GetController().GetContext(), MixerBlock());
}

TEST_F(MixerPagesTest, EachOfTheTwentyOneBoxesWritesItsOwnPropertyAsOneStep)
{
    // An inverted fader disables the backpress box, and Qt ignores click() on a disabled box. The
    // value has to be in place before the page is built.
    Set(u"InvertFader", 0);
    auto frame = Options();
    // Stops the test here on a different count, since the loop pairs box and property purely by
    // index.
    ASSERT_EQ(frame->Boxes().size(), 21u);
    for (std::size_t index = 0; index < frame->Boxes().size(); ++index) {
        QCheckBox* box = frame->Boxes()[index];
        const char16_t* property = TMixerOptionsFrm::PropertyOf(index);
        SCOPED_TRACE(Platform::UStringToUtf8(property));
        ASSERT_TRUE(box->isEnabled());
        // The starting value is read and not assumed, so a box that starts on is expected to go
        // off and the reverse. Boxes are not clicked back, so later rounds run with the earlier
        // changes in place.
        const bool before = Flag(property);
        EXPECT_EQ(box->isChecked(), before);
        const std::uint32_t steps = UndoStepCount();
        box->click();
        EXPECT_EQ(Flag(property), !before);
        EXPECT_EQ(UndoStepCount(), steps + 1);
        // No other box's property moved.
        for (std::size_t other = 0; other < frame->Boxes().size(); ++other) {
            if (other != index) {
                EXPECT_EQ(frame->Boxes()[other]->isChecked(),
                          Flag(TMixerOptionsFrm::PropertyOf(other)));
            }
        }
    }
}

TEST_F(MixerPagesTest, AnInvertedFaderDisablesBackpressButKeepsItsState)
{
    Set(u"InvertFader", 1);
    Set(u"EnableBackpress", 1);
    // Counted after the two writes above and before the page opens, so the opening refresh is
    // covered too.
    const std::uint32_t steps = UndoStepCount();
    auto frame = Options();
    EXPECT_FALSE(frame->ckEnableBackPress->isEnabled());
    EXPECT_TRUE(frame->ckEnableBackPress->isChecked());
    // This write also falls inside the counted span. The final comparison therefore relies on a
    // direct property write adding no undo step.
    Set(u"InvertFader", 0);
    frame->GetController().UpdateContext(nullptr);
    EXPECT_TRUE(frame->ckEnableBackPress->isEnabled());
    // The refreshes wrote nothing.
    EXPECT_EQ(UndoStepCount(), steps + 0);
}

TEST_F(MixerPagesTest, WithoutAMixerEveryBoxIsClearedAndTheLinkEmpty)
{
    // Two options are switched on first, so cleared boxes cannot simply be mirroring stored values
    // that were off.
    Set(u"PFL1Mix", 1);
    Set(u"EnableZerodBLatch", 1);
    SelectTree(nullptr);
    auto frame = Options();
    for (QCheckBox* box : frame->Boxes())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(frame->ckEnableBackPress->isEnabled());
    EXPECT_EQ(frame->ExtendLogic->text(), QStringLiteral("(not assigned)"));
}

// The fixture's device offers no selector the list could name, so only "none" is listed:
// choosing it again as stored writes nothing.
TEST_F(MixerPagesTest, ChoosingTheStoredSelectorWritesNothing)
{
    auto frame = Options();
    ASSERT_EQ(frame->cbSelector->count(), 1);
    EXPECT_EQ(frame->cbSelector->currentIndex(), 0);
    const std::uint32_t steps = UndoStepCount();
    // The handler is called directly because index 0 is already current, and Qt sends no index
    // change signal for setting the same index.
    frame->cbSelectorSelect();
    EXPECT_EQ(UndoStepCount(), steps);
    Bo_ns::TQXMPropertyData value;
    EXPECT_TRUE(Properties().GetPropertyValue(u"ACCSelector", value));
}

TEST_F(MixerPagesTest, SelectPointsTheLogicPickerAtTheExtendLink)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    // The picker is a local object registered in a shared place. It must be registered before the
    // button is clicked and taken out again before it goes out of scope, or later tests would
    // reach a destroyed object.
    Quorvel_ns::SourcePickers().Logic = &picker;
    auto frame = Options();
    const std::uint32_t steps = UndoStepCount();
    frame->Button1->click();
    EXPECT_EQ(picker.DestinationObject(), frame->ExtendLogic);
    EXPECT_NE(picker.DeviceNumber(), 0u);
    // Only the pick writes.
    EXPECT_EQ(UndoStepCount(), steps);
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

TEST_F(MixerPagesTest, TheMixingPageSetsThePickersUpForTheMixersDeviceWithoutDestination)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    // Has to come before Mixing(), because merely opening the page is what gives the picker its
    // device number.
    Quorvel_ns::SourcePickers().Logic = &picker;
    auto frame = Mixing();
    EXPECT_NE(picker.DeviceNumber(), 0u);
    EXPECT_EQ(picker.DestinationObject(), nullptr);
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

TEST_F(MixerPagesTest, TheOperationModePageLooksRight)
{
    // Besides checking its own box, this puts the disabled backpress box into the picture.
    Set(u"InvertFader", 1);
    Set(u"PFL1Mix", 1);
    Set(u"OptPGM2Follows", 1);
    Set(u"FlashOnReady", 1);
    auto frame = Options();
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "mixer_options_page");
}

TEST_F(MixerPagesTest, TheKnobStopsAtZeroAndMinus101Stores101)
{
    // The property holds the attenuation as a positive number and the knob shows it negated: 20
    // stored appears as -20, and -101 on the knob is stored as 101.
    Set(u"TalkAttenuation", 20);
    auto frame = Mixing();
    EXPECT_EQ(frame->GetMixer(), dynamic_cast<Qvd_ns::IVirtualMixer*>(MixerBlock()));
    EXPECT_EQ(frame->TalkAttenuation->Max(), 0);
    EXPECT_EQ(frame->TalkAttenuation->Min(), -101);
    EXPECT_EQ(frame->TalkAttenuation->Position(), -20);
    // 50 lies above the maximum, so the knob settles at 0. The undo count is taken only after
    // this.
    frame->TalkAttenuation->SetPosition(50);
    EXPECT_EQ(frame->TalkAttenuation->Position(), 0);
    const std::uint32_t steps = UndoStepCount();
    frame->TalkAttenuation->SetPosition(-101);
    frame->TalkAttenuationChange();
    EXPECT_EQ(Number(u"TalkAttenuation"), 101u);
    EXPECT_GE(UndoStepCount(), steps + 1);
}

TEST_F(MixerPagesTest, AMixerWithoutTalkSourcesShowsNotAssignedTwice)
{
    // Taken before the page opens, so filling in both links must not add a step.
    const std::uint32_t steps = UndoStepCount();
    auto frame = Mixing();
    // The unassigned text is the database's; the fixture's has none, so it is compared with
    // what a link shows for no source.
    Qxmaudiofrm::TQXMAudioLink unassigned;
    unassigned.SetAudioID(nullptr);
    EXPECT_FALSE(unassigned.text().isEmpty());
    EXPECT_EQ(frame->Talk1Src->text(), unassigned.text());
    EXPECT_EQ(frame->Talk2Src->text(), unassigned.text());
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(MixerPagesTest, TheCleanFeedButtonAndMenuItemRunAction103)
{
    auto frame = Mixing();
    EXPECT_EQ(frame->btnAddCF->property("qxmAction").toInt(), 103);
    EXPECT_EQ(frame->mnuAddCF->property("qxmAction").toInt(), 103);
    EXPECT_EQ(frame->btnAddPgm->property("qxmAction").toInt(), 100);
    EXPECT_EQ(frame->mnuAddPFL->property("qxmAction").toInt(), 101);
    EXPECT_EQ(frame->btnAddAux->property("qxmAction").toInt(), 102);
    EXPECT_EQ(frame->GetBuses().GetContext(), MixerBlock());
    // The button's enabled state is read only after the bus controller has had an idle turn.
    IdleTurn(frame->GetBuses());
    // The action numbers above are checked in any case; only the click is skipped.
    if (!frame->btnAddCF->isEnabled())
        GTEST_SKIP() << "the fixture device offers no clean feed";
    const std::uint32_t rows = ElementRows(frame->GetBuses(), *frame->Buses);
    const std::uint32_t steps = UndoStepCount();
    frame->btnAddCF->click();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(ElementRows(frame->GetBuses(), *frame->Buses), rows + 1);
}

TEST_F(MixerPagesTest, TheBusEditorsFollowTheBusListsEditMode)
{
    auto frame = Mixing();
    EXPECT_TRUE(frame->GetEditors()->IsActive());
    frame->GetBuses().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // The editors are checked only after this call, which brings them in line with the list's new
    // mode.
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors()->IsActive());
    frame->DisableFrame();
    EXPECT_EQ(frame->GetMixer(), nullptr);
}

TEST_F(MixerPagesTest, TheVirtualMixerFrameShowsBothPagesOnTheirTabs)
{
    auto frame = Show<Quorvel_ns::TVirtualMixerFrm>(Quorvel_ns::FrameClass_TVirtualMixerFrm);
    Quorvel_ns::TSubFrameManager& pages = *frame->GetSubFrameManager();
    pages.SwitchFrame(Quorvel_ns::TVirtualMixerFrm::MixingPage);
    // The cast gives null both for a page of another type and for no active page, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<TMixingFrm*>(pages.GetActiveFrame()), nullptr);
    // Used as tab index and as page number alike, so the test also ties the order of the tabs to
    // that of the pages.
    constexpr int OperationMode = 3;
    EXPECT_EQ(frame->MixerTabControl->tabText(OperationMode), QStringLiteral("Operation Mode"));
    pages.SwitchFrame(OperationMode);
    EXPECT_NE(dynamic_cast<TMixerOptionsFrm*>(pages.GetActiveFrame()), nullptr);
}

}  // namespace Testing
