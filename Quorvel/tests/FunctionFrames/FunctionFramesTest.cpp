// The function editor frames on the controller fixture's project: the audio system's input
// pools and switchable inserts listed and edited through their controllers with undo, the
// context taken from the project tree, and the virtual mixer frame's pages.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Ui/Action.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/Dsp/Ctrlchparamdefaults.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Dsp/DSPPluginCfgFrm.h>
#include <Quorvel/Frames/Dsp/DefaultParamFrm.h>
#include <Quorvel/Frames/Lists/PotControlFrm.h>
#include <Quorvel/Frames/Lists/PotentiometerFrm.h>
#include <Quorvel/Frames/Lists/VirtualKeysFrm.h>
#include <Quorvel/FunctionFrames/AutoMixFrame.h>
#include <Quorvel/FunctionFrames/ControlLinkFrame.h>
#include <Quorvel/FunctionFrames/FaderChannelFrame.h>
#include <Quorvel/FunctionFrames/FixedInsertFrame.h>
#include <Quorvel/FunctionFrames/GLabelFrame.h>
#include <Quorvel/FunctionFrames/InputPoolFrame.h>
#include <Quorvel/FunctionFrames/MonitorFunctionsFrame.h>
#include <Quorvel/FunctionFrames/SwitchInsertFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace Testing {

using Quorvel_ns::TFaderChannelFrm;
using Quorvel_ns::TInputPoolFrm;
using Quorvel_ns::TMonitorFunctionsFrm;
using Quorvel_ns::TSwitchInsertFrm;
using Quorvel_ns::TVirtualMixerFrm;

class FunctionFramesTest : public FunctionFrameFixture
{
protected:
    std::uint32_t Pools() { return Audio()->GetInputPools()->AsVector()->Size(); }
    std::uint32_t Inserts() { return Audio()->GetSwitchInserts()->AsVector()->Size(); }
    std::uint32_t SelectorCount() { return Audio()->GetSelectors()->AsVector()->Size(); }
};

TEST_F(FunctionFramesTest, AddingASelectorIsOneUndoStepAndTheListShowsIt)
{
    auto frame = Show<TMonitorFunctionsFrm>(Quorvel_ns::FrameClass_TMonitorFunctionsFrm);
    EXPECT_EQ(frame->GetController().GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(Audio()->GetSelectors()));
    EXPECT_EQ(frame->Selectors->ColumnText(1), u"Selector");
    // A bound button shows its action's caption.
    EXPECT_EQ(frame->btnAdd->text(), QStringLiteral("Add..."));
    const std::uint32_t before = SelectorCount();
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(frame->btnAdd->isEnabled());
    frame->btnAdd->click();
    EXPECT_EQ(SelectorCount(), before + 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(frame->Selectors->RootNodeCount(), before + 1);
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 1u);
    ASSERT_TRUE(frame->Remove1->isEnabled());
    frame->Remove1->trigger();
    EXPECT_EQ(SelectorCount(), before);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    EXPECT_EQ(frame->Selectors->RootNodeCount(), before);
}

TEST_F(FunctionFramesTest, AHibernatedSelectorListShowsNoEditorsUntilWoken)
{
    auto frame = Show<TMonitorFunctionsFrm>(Quorvel_ns::FrameClass_TMonitorFunctionsFrm);
    frame->btnAdd->click();
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->GetEditors().IsActive());
    // The frame going away puts its controller out of edit mode.
    frame->DisableFrame();
    ASSERT_NE(frame->GetController().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    (void)frame->GetEditors().SetActive(true);
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
    // Woken, the controller selects its first selector again and the editors show it.
    frame->EnableFrame();
    ASSERT_EQ(frame->GetController().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(frame->GetController().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->GetEditors().IsActive());
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
}

TEST_F(FunctionFramesTest, TheSelectorFrameWithTwoSelectorsLooksRight)
{
    auto frame = Show<TMonitorFunctionsFrm>(Quorvel_ns::FrameClass_TMonitorFunctionsFrm);
    frame->btnAdd->click();
    frame->btnAdd->click();
    ASSERT_EQ(SelectorCount(), 2u);
    // Labels of their own: the fixture's project hands out no selector ids.
    Bo_ns::IBOBaseVector* selectors = Audio()->GetSelectors()->AsVector();
    const char16_t* labels[] = {u"Monitor A", u"Monitor B"};
    for (std::uint32_t index = 0; index < 2; ++index)
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(selectors->GetByIndex(index))
            ->SetLabel(labels[index]);
    (void)frame->GetController().ClearSelection(true);
    frame->GetController().UpdateContext(nullptr);
    frame->resize(300, 160);
    WaitForFrame(*frame);
    // The list with its two rows; the buttons below are the bound actions' captions.
    ExpectMatchesGolden(GrabImage(*frame).copy(0, 0, 300, 108), "selector_frame_two_selectors");
}

// The device's pots with their type, source and labels; a soft pot is added and removed
// through the buttons, one undo step each, and a hardware pot cannot be removed.
TEST_F(FunctionFramesTest, ThePotentiometerPageAddsAndRemovesSoftPots)
{
    SelectTree(Audio()->AsQVO()->AsBO());
    auto frame = Show<Quorvel_ns::TPotentiometerFrm>(Quorvel_ns::FrameClass_TPotentiometerFrm);
    auto& controller = frame->GetController();
    EXPECT_EQ(controller.GetContext(), Audio()->AsQVO()->AsBO());
    EXPECT_EQ(frame->Potis->ColumnText(3), u"Original Label");
    EXPECT_EQ(frame->GetCaption(), controller.GetName());
    const std::uint32_t rows = ElementRows(controller, *frame->Potis);
    ASSERT_GT(rows, 0u) << "the fixture device has hardware pots";
    const std::uint32_t softPots = Audio()->GetSoftPots()->AsVector()->Size();
    const std::uint32_t steps = UndoStepCount();
    IdleTurn(controller);
    ASSERT_TRUE(frame->Button1->isEnabled());
    frame->Button1->click();
    EXPECT_EQ(Audio()->GetSoftPots()->AsVector()->Size(), softPots + 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(ElementRows(controller, *frame->Potis), rows + 1);

    (void)controller.ClearSelection(true);
    ASSERT_TRUE(controller.SelectIndex(0));
    IdleTurn(controller);
    EXPECT_FALSE(frame->Button2->isEnabled()) << "the first row is a hardware pot";
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows + 1); ++row) {
        auto* pot = dynamic_cast<Qvd_ns::IEncoder*>(controller.GetElementObject(nullptr, row));
        if (pot && pot->GetEncoderType() == Qvd_ns::ptSoftware) {
            (void)controller.ClearSelection(true);
            ASSERT_TRUE(controller.SelectIndex(row));
        }
    }
    IdleTurn(controller);
    ASSERT_TRUE(frame->Button2->isEnabled());
    frame->Button2->click();
    EXPECT_EQ(Audio()->GetSoftPots()->AsVector()->Size(), softPots);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    EXPECT_EQ(ElementRows(controller, *frame->Potis), rows);
}

TEST_F(FunctionFramesTest, ThePotentiometerPageLooksRight)
{
    SelectTree(Audio()->AsQVO()->AsBO());
    auto frame = Show<Quorvel_ns::TPotentiometerFrm>(Quorvel_ns::FrameClass_TPotentiometerFrm);
    frame->Button1->click();
    (void)frame->GetController().ClearSelection(true);
    frame->resize(760, 220);
    WaitForFrame(*frame);
    // The list with the device's two balance pots and the new soft pot; the editors beside it
    // have no definition in the fixture's database.
    ExpectMatchesGolden(GrabImage(*frame).copy(0, 0, 440, 220), "potentiometer_frm");
}

// The tree's device's pot controls, added through the button and removed by the menu item,
// one undo step each; the list numbers its rows from 1.
TEST_F(FunctionFramesTest, ThePotControlFrameAddsAndRemovesPotControls)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"RESOURCE.MAX_POTCONTROLS_ENH", 2);
    SelectTree(Device->AsQVO()->AsBO());
    auto frame = Show<Quorvel_ns::TPotControlFrm>(Quorvel_ns::FrameClass_TPotControlFrm);
    auto& controller = frame->GetController();
    Bo_ns::IBOBaseVector* potControls = Device->GetLogic()->GetPotControls();
    EXPECT_EQ(controller.GetContext(), dynamic_cast<Bo_ns::IBlockObject*>(potControls));
    EXPECT_EQ(frame->GetCaption(), controller.GetName());
    EXPECT_EQ(frame->VSTPCs->ColumnText(1), u"Label");
    const std::uint32_t steps = UndoStepCount();
    IdleTurn(controller);
    ASSERT_TRUE(frame->DetectAddButton->isEnabled());
    frame->DetectAddButton->click();
    frame->DetectAddButton->click();
    EXPECT_EQ(potControls->Size(), 2u);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    EXPECT_EQ(ElementRows(controller, *frame->VSTPCs), 2u);
    IdleTurn(controller);
    EXPECT_FALSE(frame->DetectAddButton->isEnabled()) << "at the limit";
    std::int32_t index = 0;
    EXPECT_EQ(controller.GetElementText(controller.GetElementObject(nullptr, 1), 0, index), u"2");
    ASSERT_GE(controller.GetSelectedCount(), 1u);
    IdleTurn(controller);
    ASSERT_TRUE(frame->mnuRemove->isEnabled());
    frame->mnuRemove->trigger();
    EXPECT_EQ(potControls->Size(), 1u);
    EXPECT_EQ(UndoStepCount(), steps + 3);

    // A pot control chosen in the tree shows its own list.
    SelectTree(potControls->GetByIndex(0));
    EXPECT_EQ(Quorvel_ns::TreePotControls(), dynamic_cast<Bo_ns::IBlockObject*>(potControls));
}

// The tree's mixer's virtual keys: a key added through the button is listed and selected,
// and the keys controller beside the list edits the selected carrier's key.
TEST_F(FunctionFramesTest, TheVirtualKeysFrameAddsKeysAndEditsTheSelectedOnesKey)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"RESOURCE.MAX_VIRTUAL_KEYS", 4);
    SelectTree(Mixer->AsBO());
    auto frame = Show<Quorvel_ns::TVirtualKeysFrm>(Quorvel_ns::FrameClass_TVirtualKeysFrm);
    auto& controller = frame->GetController();
    ASSERT_NE(controller.GetCollector(), nullptr);
    EXPECT_EQ(controller.GetCollector(), Mixer->GetKeyCarrierCollector());
    EXPECT_EQ(frame->GetCaption(), controller.GetName());
    const std::uint32_t steps = UndoStepCount();
    IdleTurn(controller);
    ASSERT_TRUE(frame->AddKeyButton->isEnabled());
    frame->AddKeyButton->click();
    EXPECT_EQ(ElementRows(controller, *frame->VSTKeys), 1u);
    EXPECT_GT(UndoStepCount(), steps);
    (void)controller.ClearSelection(true);
    ASSERT_TRUE(controller.SelectIndex(0));
    auto* carrier = dynamic_cast<Qvd_ns::IKeyCarrier*>(controller.GetFirstSelected());
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(frame->GetKeysController().GetKeyCarrier(), carrier);

    // A virtual key chosen in the tree shows its mixer's list.
    SelectTree(dynamic_cast<Bo_ns::IBlockObject*>(carrier));
    EXPECT_EQ(Quorvel_ns::TreeVirtualKeys(),
              dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetKeyCarrierCollector()->AsKeyCarrier()));
}

TEST_F(FunctionFramesTest, TheVirtualKeysFrameLooksRight)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"RESOURCE.MAX_VIRTUAL_KEYS", 4);
    SelectTree(Mixer->AsBO());
    auto frame = Show<Quorvel_ns::TVirtualKeysFrm>(Quorvel_ns::FrameClass_TVirtualKeysFrm);
    frame->AddKeyButton->click();
    frame->AddKeyButton->click();
    (void)frame->GetController().ClearSelection(true);
    frame->resize(480, 200);
    WaitForFrame(*frame);
    // The list of two virtual keys; the key options have no definitions in the fixture.
    ExpectMatchesGolden(GrabImage(*frame), "virtual_keys_frm");
}

TEST_F(FunctionFramesTest, AddingAnInputPoolIsOneUndoStepAndTheListShowsIt)
{
    auto frame = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
    const std::uint32_t before = Pools();
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(frame->Button1->isEnabled());
    frame->Button1->click();
    EXPECT_EQ(Pools(), before + 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(frame->GetController().GetElementCount(nullptr, false, true),
              static_cast<std::int32_t>(before + 1));
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->GroupBox2->isEnabled());
    frame->Button2->click();
    EXPECT_EQ(Pools(), before);
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(FunctionFramesTest, ThePoolLabelEditTakesSevenCharacters)
{
    auto frame = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
    frame->Button1->click();
    frame->PoolLabelEdit->clear();
    QTest::keyClicks(frame->PoolLabelEdit, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(frame->PoolLabelEdit->text(), QStringLiteral("ABCDEFG"));
}

TEST_F(FunctionFramesTest, AnEmptySelectionDisablesTheDetailGroup)
{
    auto frame = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
    frame->Button1->click();
    ASSERT_TRUE(frame->GroupBox2->isEnabled());
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_TRUE(frame->PoolLabelEdit->text().isEmpty());
    // An element of another kind: the device is no input pool.
    Bo_ns::TObjectsList other;
    other.Add(Bo_ns::TListObject(Device->AsQVO()->AsEditObject()));
    frame->Refresh(other);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_TRUE(frame->PoolLabelEdit->text().isEmpty());
}

// Each list frame over a tree object without audio system lists nothing and adds nothing.
TEST_F(FunctionFramesTest, WithoutAnAudioSystemTheListsStayEmpty)
{
    for (Bo_ns::IBlockObject* node :
         {static_cast<Bo_ns::IBlockObject*>(nullptr),
          static_cast<Bo_ns::IBlockObject*>(Project->AsQVO()->AsBO())}) {
        SelectTree(node);
        auto pools = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
        EXPECT_EQ(pools->GetController().GetContext(), nullptr);
        EXPECT_EQ(pools->GetController().GetElementCount(nullptr, false, true), 0);
        Qxm_ctrls::TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
        EXPECT_FALSE(pools->GetController().IsActionEnabled(add, nullptr));
        auto inserts = Show<TSwitchInsertFrm>(Quorvel_ns::FrameClass_TSwitchInsertFrm);
        EXPECT_EQ(inserts->GetController().GetContext(), nullptr);
        EXPECT_EQ(inserts->GetController().GetElementCount(nullptr, false, true), 0);
        auto selectors = Show<TMonitorFunctionsFrm>(Quorvel_ns::FrameClass_TMonitorFunctionsFrm);
        EXPECT_EQ(selectors->GetController().GetContext(), nullptr);
        EXPECT_EQ(selectors->Selectors->RootNodeCount(), 0u);
        IdleTurn(selectors->GetController());
        EXPECT_FALSE(selectors->btnAdd->isEnabled());
    }
}

TEST_F(FunctionFramesTest, AnObjectBelowTheAudioSystemGivesItsLists)
{
    SelectTree(dynamic_cast<Bo_ns::IBlockObject*>(Audio()->GetInputPools()));
    auto frame = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
    EXPECT_EQ(frame->GetController().GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(Audio()->GetInputPools()));
}

TEST_F(FunctionFramesTest, RefreshingTheFramesWritesNothing)
{
    auto pools = Show<TInputPoolFrm>(Quorvel_ns::FrameClass_TInputPoolFrm);
    pools->Button1->click();
    auto inserts = Show<TSwitchInsertFrm>(Quorvel_ns::FrameClass_TSwitchInsertFrm);
    if (inserts->btnAdd->isEnabled())
        inserts->btnAdd->click();
    auto selectors = Show<TMonitorFunctionsFrm>(Quorvel_ns::FrameClass_TMonitorFunctionsFrm);
    selectors->btnAdd->click();
    const std::uint32_t steps = UndoStepCount();
    selectors->DisableFrame();
    selectors->EnableFrame();
    selectors->UpdateFrame();
    pools->DisableFrame();
    pools->EnableFrame();
    pools->Refresh(*pools->GetController().GetSelectedList());
    inserts->DisableFrame();
    inserts->EnableFrame();
    inserts->UpdateFrame();
    EXPECT_EQ(UndoStepCount(), steps);

    // The mixer's pages: the channel list with a channel selected, the automix editors.
    SelectTree(Mixer->GetFaderChannels()->AsBO());
    auto channels = Show<TFaderChannelFrm>(Quorvel_ns::FrameClass_TFaderChannelFrm);
    if (channels->btnAdd->isEnabled())
        channels->btnAdd->click();
    auto automix = Show<Quorvel_ns::TAutoMixFrm>(Quorvel_ns::FrameClass_TAutoMixFrm);
    const std::uint32_t mixerSteps = UndoStepCount();
    channels->DisableFrame();
    channels->EnableFrame();
    channels->UpdateFrame();
    automix->DisableFrame();
    automix->EnableFrame();
    automix->ShowGroupPlugin(*automix->GetGroups().GetSelectedList());
    EXPECT_EQ(UndoStepCount(), mixerSteps);
}

TEST_F(FunctionFramesTest, AddingASwitchableInsertIsOneUndoStep)
{
    auto frame = Show<TSwitchInsertFrm>(Quorvel_ns::FrameClass_TSwitchInsertFrm);
    EXPECT_TRUE(frame->btnAdd->text().startsWith(QStringLiteral("Add")));
    if (!frame->btnAdd->isEnabled())
        GTEST_SKIP() << "the fixture's audio system takes no switchable inserts";
    const std::uint32_t before = Inserts();
    const std::uint32_t steps = UndoStepCount();
    frame->btnAdd->click();
    EXPECT_EQ(Inserts(), before + 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(FunctionFramesTest, AHibernatedControllerShowsNoEditors)
{
    auto frame = Show<TSwitchInsertFrm>(Quorvel_ns::FrameClass_TSwitchInsertFrm);
    frame->DisableFrame();
    ASSERT_NE(frame->GetController().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
    frame->EnableFrame();
    EXPECT_EQ(frame->GetController().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
}

TEST_F(FunctionFramesTest, FaderChannelsAreAddedAndSortedThroughTheirControls)
{
    // The tree shows the mixer's channel view.
    SelectTree(Mixer->GetFaderChannels()->AsBO());
    auto frame = Show<TFaderChannelFrm>(Quorvel_ns::FrameClass_TFaderChannelFrm);
    EXPECT_EQ(frame->ChList->ColumnText(3), u"Info");
    EXPECT_GE(frame->PanelRight->minimumWidth(), TFaderChannelFrm::EditorMinWidth);
    Qxm_ctrls::TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    if (!frame->GetController().IsActionEnabled(add, nullptr))
        GTEST_SKIP() << "the fixture's mixer takes no fader channels";
    const std::int32_t before = frame->GetController().GetElementCount(nullptr, false, true);
    const std::uint32_t steps = UndoStepCount();
    frame->btnAdd->click();
    frame->btnAdd->click();
    EXPECT_EQ(frame->GetController().GetElementCount(nullptr, false, true), before + 2);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    for (QAction* sort : {frame->mnuSortDesc, frame->mnuSortAsc}) {
        sort->trigger();
        EXPECT_EQ(frame->GetController().GetElementCount(nullptr, false, true), before + 2);
    }
}

TEST_F(FunctionFramesTest, FaderChannelCaptionIsEmptyWhileNoEditorsShow)
{
    SelectTree(MixerBlock());
    auto frame = Show<TFaderChannelFrm>(Quorvel_ns::FrameClass_TFaderChannelFrm);
    frame->DisableFrame();
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
    EXPECT_TRUE(frame->GetCaption().empty());
}

// One fader with a channel on its first layer; the mixer is the page's context.
TEST_F(FunctionFramesTest, TheFixedInsertSourceShowsInStereoAndIsWrittenOnce)
{
    Qvd_ns::IFader* fader = Mixer->InsertFaders(1);
    ASSERT_NE(fader, nullptr);
    Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(fader->SetLayerFaderCh(0, channel, nullptr));
    auto* layer = dynamic_cast<Qvd_ns::TLayer*>(fader->GetLayers()->AsVector()->GetByID(0));
    ASSERT_NE(layer, nullptr);
    SelectTree(MixerBlock());
    auto frame = Show<Quorvel_ns::TFixedInsertFrm>(Quorvel_ns::FrameClass_TFixedInsertFrm);
    ASSERT_GE(frame->GetController().GetElementCount(nullptr, false, true), 1);
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    ASSERT_TRUE(frame->GetController().SelectIndex(0));
    EXPECT_TRUE(frame->GroupBox2->isEnabled());
    EXPECT_TRUE(frame->FixedInsertSource->ShowStereo());
    EXPECT_EQ(frame->FixedInsertSource->GetAudioID()->GetValue(),
              layer->GetAudioIDProperty(u"InsertSource")->GetValue());

    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TAudioID picked((1u << Qvd_ns::TAudioID::DeviceShift) | 3,
                            Qvd_ns::TAudioID::DefaultFlags);
    frame->FixedInsertSource->ChangeAudioID(&picked, true);
    // One property change, whatever source the layer then keeps.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    frame->Refresh(*frame->GetController().GetSelectedList());
    EXPECT_EQ(UndoStepCount(), steps + 1) << "a refresh writes nothing";
}

TEST_F(FunctionFramesTest, TheAutomixPageEditsTheTreeMixerAndItsGroups)
{
    // An object below the mixer: the page edits the mixer.
    SelectTree(Mixer->GetFaderChannels()->AsBO());
    auto frame = Show<Quorvel_ns::TAutoMixFrm>(Quorvel_ns::FrameClass_TAutoMixFrm);
    EXPECT_EQ(frame->GetProperties().GetContext(), MixerBlock());
    EXPECT_EQ(frame->GetGroups().GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetAMXGroups()));
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetMixerEditors().IsActive());
    EXPECT_FALSE(frame->GetGroupEditors().IsActive());
}

// Two links on the tree's device, the first with one condition: the condition list follows
// the link selection while exactly one link is selected.
TEST_F(FunctionFramesTest, TheConditionListFollowsASingleSelectedLink)
{
    AllowControlLinks(4, 4);
    SelectTree(Device->AsQVO()->AsBO());
    auto frame = Show<Quorvel_ns::TControlLinkFrm>(Quorvel_ns::FrameClass_TControlLinkFrm);
    Bo_ns::IBOBaseVector* links = Device->GetLogic()->GetControlLinks();
    EXPECT_EQ(frame->GetLinks().GetContext(), dynamic_cast<Bo_ns::IBlockObject*>(links));
    EXPECT_EQ(frame->GetCaption(), frame->GetLinks().GetName());
    ASSERT_TRUE(frame->FctAddBtn->isEnabled()) << "the device takes control links";
    const std::uint32_t steps = UndoStepCount();
    frame->FctAddBtn->click();
    EXPECT_EQ(links->Size(), 1u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    ASSERT_EQ(frame->GetLinks().GetSelectedCount(), 1u);
    ASSERT_NE(frame->GetConditions().GetContext(), nullptr);
    ASSERT_TRUE(frame->ConditionAddBtn->isEnabled()) << "a link takes conditions";
    frame->ConditionAddBtn->click();
    EXPECT_EQ(UndoStepCount(), steps + 2);
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 1u);
    EXPECT_EQ(frame->Conditions->ColumnText(2), u"Remote Address");
    frame->FctAddBtn->click();
    ASSERT_EQ(links->Size(), 2u);

    const Qxm_ctrls::TECIndexSet both{0, 1};
    ASSERT_TRUE(frame->GetLinks().SelectIndexSets(&both, nullptr, true));
    ASSERT_EQ(frame->GetLinks().GetSelectedCount(), 2u);
    EXPECT_EQ(frame->GetConditions().GetContext(), nullptr);
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 0u);
    IdleTurn(frame->GetConditions());
    EXPECT_FALSE(frame->ConditionAddBtn->isEnabled());

    (void)frame->GetLinks().ClearSelection(true);
    ASSERT_TRUE(frame->GetLinks().SelectIndex(0));
    EXPECT_NE(frame->GetConditions().GetContext(), nullptr);
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 1u);

    const std::uint32_t before = UndoStepCount();
    frame->DisableFrame();
    frame->EnableFrame();
    frame->UpdateFrame();
    EXPECT_EQ(UndoStepCount(), before) << "a refresh writes nothing";
}

TEST_F(FunctionFramesTest, WithoutADeviceTheControlLinkListStaysEmpty)
{
    SelectTree(Project->AsQVO()->AsBO());
    auto frame = Show<Quorvel_ns::TControlLinkFrm>(Quorvel_ns::FrameClass_TControlLinkFrm);
    EXPECT_EQ(frame->GetLinks().GetContext(), nullptr);
    EXPECT_EQ(frame->VSTCLs->RootNodeCount(), 0u);
    IdleTurn(frame->GetLinks());
    EXPECT_FALSE(frame->FctAddBtn->isEnabled());
    EXPECT_EQ(frame->GetConditions().GetContext(), nullptr);
}

TEST_F(FunctionFramesTest, GlobalLabelsAreNumberedAndListedWithTheirTexts)
{
    auto frame = Show<Quorvel_ns::TGLabelFrm>(Quorvel_ns::FrameClass_TGLabelFrm);
    Bo_ns::IBOBaseVector* labels = Project->GetGlobalData()->GetGlobalLabels();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(frame->GetController().GetContext(), Project->GetGlobalData()->AsQVO()->AsBO());
    EXPECT_EQ(frame->GetController().GetRealRows(), labels);
    EXPECT_EQ(frame->GLabelsList->ColumnText(4), u"Label Infos");
    EXPECT_EQ(frame->GetController().GetCaption(), u"Global Labels");
    // The 500 rows stand for the numbers; selecting one makes its label.
    EXPECT_EQ(frame->GLabelsList->RootNodeCount(), 500u);
    const std::uint32_t existing = labels->Size();
    ASSERT_TRUE(frame->GetController().SelectIndex(1));
    ASSERT_EQ(labels->Size(), existing + 1);
    auto* second = dynamic_cast<Bo_ns::IQXMEditObject*>(labels->GetByID(2));
    ASSERT_NE(second, nullptr);
    std::int32_t index = 0;
    EXPECT_EQ(frame->GetController().GetElementText(second, 0, index), u"2");
    (void)frame->GetController().ClearSelection(true);
    EXPECT_EQ(labels->Size(), existing) << "the untouched label goes again";
    const std::uint32_t before = UndoStepCount();
    frame->DisableFrame();
    frame->EnableFrame();
    EXPECT_EQ(UndoStepCount(), before) << "a refresh writes nothing";
}

// The plug-in frame shows the plug-in of the one selected automix group, else nothing, and a
// change there goes to that group's plug-in, which keeps no undo step for it.
TEST_F(FunctionFramesTest, TheAutomixPluginFrameFollowsTheGroupSelection)
{
    SelectTree(MixerBlock());
    auto frame = Show<Quorvel_ns::TAutoMixFrm>(Quorvel_ns::FrameClass_TAutoMixFrm);
    Bo_ns::IBOBaseVector* groups = Mixer->GetAMXGroups();
    ASSERT_NE(groups, nullptr);
    if (groups->Size() == 0) {
        ASSERT_NE(groups->Insert(Bo_ns::END), nullptr);
    }
    frame->GetGroups().UpdateContext(nullptr);
    (void)frame->GetGroups().ClearSelection(true);
    Quorvel_ns::TDSPPluginCfgFrm& plugins = frame->GetPluginFrame();
    EXPECT_TRUE(plugins.GetControls().empty());
    ASSERT_TRUE(frame->GetGroups().SelectIndex(0));
    // The automix sum's five pots; its group field has no control.
    ASSERT_EQ(plugins.GetControls().size(), 5u);
    EXPECT_EQ(plugins.GetControls()[0].Tag, 0x3D00 * 256) << "the list id 0x3D00 names the kind";
    auto* release = dynamic_cast<Qxmpotctrl::TQXMPotCtrl*>(plugins.GetControls()[0].Control);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->Caption(), u"Release");
    const QWidget* last = plugins.GetControls().back().Control;
    EXPECT_LE(last->geometry().bottom(), plugins.Panel5->contentsRect().bottom())
        << "the plug-in frame has the room below the editors";
    auto* group = dynamic_cast<Qvd_ns::IAutomixGroup*>(groups->GetByIndex(0));
    ASSERT_NE(group, nullptr);
    Qvd_ns::IDSPPlugin* plugin = group->GetPlugin();
    ASSERT_NE(plugin, nullptr);
    const Qxmdspinfo_ns::TDSPParamInfo& described =
        Qxmdspinfo_ns::FindDSPPlugInfo(Qvd_ns::TAutomixGroup::AutomixPlugin)->Params[0];
    EXPECT_EQ(release->Position(),
              Qxmdspinfo_ns::DSPParamRawToPosition(described, plugin->GetParm(0)));
    const std::int32_t changed = release->Position() == 40 ? 41 : 40;
    const std::uint32_t steps = UndoStepCount();
    release->SetPosition(changed);
    release->FireChange(true);
    EXPECT_EQ(Qxmdspinfo_ns::DSPParamRawToPosition(described, plugin->GetParm(0)), changed);
    EXPECT_EQ(UndoStepCount(), steps);
    (void)frame->GetGroups().ClearSelection(true);
    EXPECT_TRUE(plugins.GetControls().empty());
}

class VirtualMixerFrameTest : public FunctionFramesTest
{
protected:
    VirtualMixerFrameTest() { SelectTree(MixerBlock()); }

    std::unique_ptr<TVirtualMixerFrm> Show()
    {
        return FunctionFramesTest::Show<TVirtualMixerFrm>(Quorvel_ns::FrameClass_TVirtualMixerFrm);
    }
};

TEST_F(VirtualMixerFrameTest, TwelveTabsInTheirOrder)
{
    std::unique_ptr<TVirtualMixerFrm> frame(
        dynamic_cast<TVirtualMixerFrm*>(Quorvel_ns::FrameClass_TVirtualMixerFrm.Create(nullptr)));
    QStringList tabs;
    for (int index = 0; index < frame->MixerTabControl->count(); ++index)
        tabs << frame->MixerTabControl->tabText(index);
    EXPECT_EQ(tabs, (QStringList{"Mixing Functions", "Automix", "PGM Routing Rules",
                                 "Operation Mode", "Snapshot Options", "Timers", "Fixed Inserts",
                                 "Authorisation", "Snapshot Logics", "Channel Parameter Defaults",
                                 "Combined Logics", "Console illumination"}));
}

TEST_F(VirtualMixerFrameTest, TheCaptionNamesDeviceAndMixer)
{
    auto frame = Show();
    const Platform::UString expected = Device->DeviceTypeName() + u" \""
                                       + Device->AsQVO()->GetInfoText() + u"\", "
                                       + Mixer->AsQVO()->AsEditObject()->GetLabel();
    EXPECT_EQ(frame->GetCaption(), expected);
}

TEST_F(VirtualMixerFrameTest, ABusTurnsToMixingTheMixerKeepsThePage)
{
    auto frame = Show();
    frame->GetSubFrameManager()->SwitchFrame(TVirtualMixerFrm::TimersPage);
    frame->SelectObject(MixerBlock());
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), TVirtualMixerFrm::TimersPage);
    EXPECT_EQ(Quorvel_ns::VirtualMixerPageOf(MixerBlock()), -1);
    if (Qvd_ns::ISumBus* bus = Mixer->InsertBus()) {
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(bus);
        frame->SelectObject(block);
        EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), TVirtualMixerFrm::MixingPage);
    }
}

// A new element of each of the mixer's vectors turns to its page.
TEST_F(VirtualMixerFrameTest, ATimerAndASnapshotLogicTurnToTheirPages)
{
    auto frame = Show();
    struct TCase
    {
        const char* Name;
        Bo_ns::IBOBaseVector* Vector;
        int Page;
    };
    for (const TCase& test : {TCase{"timer", Mixer->GetTimers(), TVirtualMixerFrm::TimersPage},
                              TCase{"snapshot logic", Mixer->GetSnapshotLogics(),
                                    TVirtualMixerFrm::SnapshotLogicsPage}}) {
        ASSERT_NE(test.Vector, nullptr) << test.Name;
        Bo_ns::IBlockObject* element = test.Vector->Insert(test.Vector->Size());
        ASSERT_NE(element, nullptr) << test.Name;
        frame->GetSubFrameManager()->SwitchFrame(1);
        frame->SelectObject(element);
        EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), test.Page) << test.Name;
        EXPECT_EQ(Quorvel_ns::VirtualMixerPageOf(element), test.Page) << test.Name;
    }
}

TEST_F(VirtualMixerFrameTest, AStalePointerIsIgnored)
{
    auto frame = Show();
    frame->GetSubFrameManager()->SwitchFrame(TVirtualMixerFrm::TimersPage);
    frame->SelectObject(nullptr);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), TVirtualMixerFrm::TimersPage);
}

// The line belongs to category 0x1000 at level 4: a level-3 trace leaves it out.
TEST_F(VirtualMixerFrameTest, SelectingAnObjectLogsItsClassAtLevelFour)
{
    auto frame = Show();
    {
        TCapturedFormatter log{u"-debug:0x1004"};
        frame->SelectObject(MixerBlock());
        EXPECT_EQ(log.LinesWith(u"TVirtualMixerFrm::SelectObject: ").size(), 1u);
    }
    {
        TCapturedFormatter log{u"-debug:0x1003"};
        frame->SelectObject(MixerBlock());
        EXPECT_TRUE(log.LinesWith(u"TVirtualMixerFrm::SelectObject: ").empty());
    }
}

TEST_F(VirtualMixerFrameTest, ShowingAPageAgainMakesANewOne)
{
    constexpr int Lumi = 11;
    auto frame = Show();
    frame->GetSubFrameManager()->SwitchFrame(Lumi);
    QPointer<Quorvel_ns::TBaseFrame> first = frame->GetSubFrameManager()->GetActiveFrame();
    ASSERT_TRUE(first);
    frame->GetSubFrameManager()->SwitchFrame(1);
    EXPECT_NE(dynamic_cast<Quorvel_ns::TAutoMixFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
              nullptr);
    frame->GetSubFrameManager()->SwitchFrame(Lumi);
    EXPECT_FALSE(first);
    EXPECT_NE(frame->GetSubFrameManager()->GetActiveFrame(), nullptr);
}

// "Channel Parameter Defaults" shows the default parameter frame on the tree's mixer.
TEST_F(VirtualMixerFrameTest, TheDefaultsPageListsTheMixersChannelParameterDefaults)
{
    if (!Dspfunctions_ns::TDSPFunctionsInfo::IsRead())
        Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
    constexpr int Defaults = 9;
    auto frame = Show();
    frame->GetSubFrameManager()->SwitchFrame(Defaults);
    auto* page =
        dynamic_cast<Quorvel_ns::TDefaultParamFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->MixerTabControl->tabText(Defaults),
              QStringLiteral("Channel Parameter Defaults"));
    EXPECT_EQ(page->GetController().GetContext(), MixerBlock());
    EXPECT_GT(page->GetController().GetFirmwareDefaults().Size(), 0u);
    EXPECT_EQ(page->VSTDefaultParams->RootNodeCount(),
              page->GetController().GetFirmwareDefaults().Size());
    EXPECT_EQ(page->GetConfigFrame().parentWidget(), page->GroupBox2);
}

TEST_F(VirtualMixerFrameTest, TheTabStripLooksRight)
{
    auto frame = Show();
    frame->resize(300, 120);
    ExpectMatchesGolden(*frame, "virtual_mixer_tabs");
}

}  // namespace Testing
