// The fixed processing and downmix frames on the controller fixture's audio system: the
// selected element's settings edited through its controller with undo, the radio buttons and
// knobs refreshed without writing, and the downmix knobs in the plug-in's units.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/FunctionFrames/DownMixFrame.h>
#include <Quorvel/FunctionFrames/FixedProcFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPoint>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TDownMixFrm;
using Quorvel_ns::TFixedProcFrm;

// Checks the downmix and fixed-processing frames from both ends: a control is operated and the
// element's property read back, or the selection changes and the controls are read. Each test gets
// its frame from ShowDownmix or ShowFixedProc, which insert the element first, select the audio
// system in the tree, show the frame and leave exactly that row selected. Undo steps are counted
// around single actions, which tells a real edit from a mere refresh. The test of the available
// functions also replaces the global function table and has to put it back.
class ProcessingFramesTest : public FunctionFrameFixture
{
protected:
    /// A new element of the audio system's vector, at its defaults.
    template <class TElement>
    TElement* Insert(Qvd_ns::IQVObjectVec* vector)
    {
        // The vector hands back a general object, so the cast also proves that it holds elements
        // of the type asked for. Throwing ends the test here, before a null element reaches a
        // frame.
        auto* element = dynamic_cast<TElement*>(vector->AsVector()->Insert(Bo_ns::END));
        if (!element)
            throw std::runtime_error("no element");
        return element;
    }
    // A missing property fails the test without stopping it, and the number returned then means
    // nothing. Look for the "no property" message before trusting a later mismatch.
    static std::int32_t Property(Qvd_ns::IQVObject* object, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        EXPECT_TRUE(object->AsPropertyManager()->GetPropertyValue(name, value)) << "no property";
        return value.AsInt();
    }
    // Narrows character by character, which works for plain ASCII readings such as "-3.0 dB" but
    // would garble other characters.
    static std::string Text(Qxmpotctrl::TQXMPotCtrl& pot)
    {
        const Platform::UString text = pot.ValueText();
        return std::string(text.begin(), text.end());
    }
    // The element goes in before the frame is shown, so the list already has its row 0. The
    // caller's pointer is set to the new element, for reading its properties directly while the
    // frame edits it.
    std::unique_ptr<TDownMixFrm> ShowDownmix(Qvd_ns::TDownmix*& downmix)
    {
        downmix = Insert<Qvd_ns::TDownmix>(Audio()->GetDownmixes());
        SelectTree(AudioBlock());
        auto frame = Show<TDownMixFrm>(Quorvel_ns::FrameClass_TDownMixFrm);
        // A shown list selects its first element itself.
        (void)frame->GetController().SelectIndex(0);
        EXPECT_EQ(frame->GetController().GetSelectedCount(), 1u);
        return frame;
    }
    // Works in the same order as ShowDownmix: insert, select the audio system, show, select row 0.
    // A chain inserted after this call needs an UpdateContext before it can be picked.
    std::unique_ptr<TFixedProcFrm> ShowFixedProc(Qvd_ns::TFixedProc*& proc)
    {
        proc = Insert<Qvd_ns::TFixedProc>(Audio()->GetFixedProcs());
        SelectTree(AudioBlock());
        auto frame = Show<TFixedProcFrm>(Quorvel_ns::FrameClass_TFixedProcFrm);
        // A shown list selects its first element itself.
        (void)frame->GetController().SelectIndex(0);
        EXPECT_EQ(frame->GetController().GetSelectedCount(), 1u);
        return frame;
    }
};

// ---- Downmix ----------------------------------------------------------------------------------

TEST_F(ProcessingFramesTest, TheDownmixKnobsRunOverTheirParametersRanges)
{
    Qvd_ns::TDownmix* downmix = nullptr;
    auto frame = ShowDownmix(downmix);
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
    ASSERT_NE(frame->GetPluginInfo(), nullptr);
    struct TCase
    {
        Qxmpotctrl::TQXMPotCtrl* Pot;
        int Tag;
        int Min;
    };
    // Positions count tenths of a dB, and the odd last step is the place for "Off": PotLR runs
    // down to -60 for -6.0 dB and has -61 below that. A range ending on the round number would
    // have no room for it.
    for (const TCase& each : {TCase{frame->PotLR, 4, -61}, TCase{frame->PotCenter, 3, -121},
                              TCase{frame->PotLFE, 2, -501}, TCase{frame->PotSurround, 1, -251}}) {
        SCOPED_TRACE(each.Tag);
        EXPECT_EQ(TDownMixFrm::TagOf(each.Pot), each.Tag);
        EXPECT_EQ(each.Pot->Min(), each.Min);
        EXPECT_EQ(each.Pot->Max(), 0);
        EXPECT_EQ(each.Pot->Units(), u"dB");
        EXPECT_EQ(each.Pot->Scaling(), 2);
    }
    // The source list hangs on the downmix controller's selection, so it needs no selection
    // handling of its own here.
    EXPECT_EQ(frame->GetSources().GetECSelect(), &frame->GetController());
}

TEST_F(ProcessingFramesTest, LeftTotalRightTotalWritesThreeStepsAndLocksCenterAndSurround)
{
    Qvd_ns::TDownmix* downmix = nullptr;
    auto frame = ShowDownmix(downmix);
    ASSERT_EQ(Property(downmix, u"TotalMix"), 0);
    EXPECT_TRUE(frame->rbMixLR->isChecked());
    EXPECT_FALSE(frame->rbMixTotal->isChecked());
    EXPECT_TRUE(frame->PotCenter->isEnabled());
    EXPECT_TRUE(frame->PotSurround->DisableHideValue());
    // Levels away from the defaults first, so the mode's writes show.
    for (Qxmpotctrl::TQXMPotCtrl* pot : {frame->PotSurround, frame->PotCenter}) {
        // The knob's position is the property with its sign turned: -100 is stored as 100.
        // SetPosition moves the knob and FireChange reports the move, as a user's turn would.
        pot->SetPosition(-100);
        pot->FireChange(true);
    }
    ASSERT_EQ(Property(downmix, u"Surround"), 100);
    ASSERT_EQ(Property(downmix, u"Center"), 100);

    // Counted after the two knob edits, which make steps of their own.
    const std::uint32_t steps = UndoStepCount();
    frame->rbMixTotal->click();
    EXPECT_EQ(Property(downmix, u"Surround"), 30);
    EXPECT_EQ(Property(downmix, u"Center"), 30);
    EXPECT_EQ(Property(downmix, u"TotalMix"), 1);
    // The steps are Surround, Center and TotalMix. Undoing the mode as a whole therefore takes
    // three undos.
    EXPECT_EQ(UndoStepCount(), steps + 3) << "one step per property";
    EXPECT_TRUE(frame->rbMixTotal->isChecked());
    EXPECT_FALSE(frame->PotCenter->isEnabled());
    EXPECT_FALSE(frame->PotSurround->isEnabled());
    // The two locked knobs also give up DisableHideValue, which was on while they could be turned.
    EXPECT_FALSE(frame->PotCenter->DisableHideValue());
    EXPECT_TRUE(frame->PotLR->isEnabled());
    EXPECT_TRUE(frame->PotLFE->isEnabled());

    // The way back is not the reverse of the way in. Just TotalMix is written, so the levels stay
    // at 30 and do not return to the 100 set before.
    frame->rbMixLR->click();
    EXPECT_EQ(Property(downmix, u"TotalMix"), 0);
    EXPECT_EQ(UndoStepCount(), steps + 4) << "only the mode";
    EXPECT_EQ(Property(downmix, u"Surround"), 30) << "the levels stay";
    EXPECT_TRUE(frame->PotSurround->isEnabled());

    // The refresh sets the same radio buttons and knobs that write when a user operates them, so
    // it must not set off their handlers.
    frame->Refresh(*frame->GetController().GetSelectedList());
    EXPECT_EQ(UndoStepCount(), steps + 4) << "a refresh writes nothing";
}

TEST_F(ProcessingFramesTest, AKnobReadsInTheParametersUnitsAndOffAtItsMinimum)
{
    Qvd_ns::TDownmix* downmix = nullptr;
    auto frame = ShowDownmix(downmix);
    ASSERT_EQ(Property(downmix, u"Center"), 30);
    // The stored 30 becomes position -30, which reads as -3.0 dB.
    EXPECT_EQ(frame->PotCenter->Position(), -30);
    EXPECT_EQ(Text(*frame->PotCenter), "-3.0 dB");
    EXPECT_EQ(frame->PotLFE->Position(), -501) << "LFE defaults to off";
    EXPECT_EQ(Text(*frame->PotLFE), "Off");
    // Both sides of the limit: -61 is "Off", and one step up, -60, is already a level of -6.0 dB.
    frame->PotLR->SetPosition(-61);
    EXPECT_EQ(Text(*frame->PotLR), "Off");
    frame->PotLR->SetPosition(-60);
    EXPECT_EQ(Text(*frame->PotLR), "-6.0 dB");

    // The unfired moves of PotLR lie before this count, so the one step belongs to the change of
    // PotCenter from 30 to 45.
    const std::uint32_t steps = UndoStepCount();
    frame->PotCenter->SetPosition(-45);
    frame->PotCenter->FireChange(true);
    EXPECT_EQ(Property(downmix, u"Center"), 45);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(Property(downmix, u"Center"), 30);
}

TEST_F(ProcessingFramesTest, WithoutADownmixTheKnobsRestAndTheGroupIsDisabled)
{
    Qvd_ns::TDownmix* downmix = nullptr;
    auto frame = ShowDownmix(downmix);
    const std::uint32_t steps = UndoStepCount();
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBoxLVDetail->isEnabled());
    // The resting position is the same for all four knobs whatever their range. PotLFE shows that
    // they really move, as a new downmix has it at -501.
    for (Qxmpotctrl::TQXMPotCtrl* pot :
         {frame->PotLR, frame->PotCenter, frame->PotLFE, frame->PotSurround})
        EXPECT_EQ(pot->Position(), -30) << pot->objectName().toStdString();
    // Neither mode is shown, because there is no element to have one. A user cannot click radio
    // buttons into this state, so the frame has to clear them itself.
    EXPECT_FALSE(frame->rbMixTotal->isChecked());
    EXPECT_FALSE(frame->rbMixLR->isChecked());
    EXPECT_FALSE(frame->PotCenter->DisableHideValue());
    // Moving four knobs to -30 without an element must not count as an edit.
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(ProcessingFramesTest, TheDownmixFrameWithItsFourKnobsLooksRight)
{
    Qvd_ns::TDownmix* downmix = nullptr;
    auto frame = ShowDownmix(downmix);
    // The size is fixed because the layout, and with it the stored picture, depends on it.
    frame->resize(700, 520);
    // The mix mode with the four knobs.
    const QRect mode(frame->GroupMixMode->mapTo(frame.get(), QPoint(0, 0)),
                     frame->GroupMixMode->size());
    // The whole frame is grabbed and then cut, so the group's rectangle has to be in the frame's
    // coordinates; mapTo gives that even if the group sits inside other widgets.
    ExpectMatchesGolden(GrabImage(*frame).copy(mode), "downmix_frm");
}

// ---- Fixed processing -------------------------------------------------------------------------

TEST_F(ProcessingFramesTest, TheParameterSourceRadioButtonsShowAndWriteSave)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    auto frame = ShowFixedProc(proc);
    ASSERT_TRUE(frame->GroupBox2->isEnabled());
    // Save at 0 belongs to rbParamTB and any other value to rbParamFW. The check after the click
    // asks for "not 0" because the value stands for true, whatever number it reads as.
    ASSERT_EQ(Property(proc, u"Save"), 0);
    EXPECT_TRUE(frame->rbParamTB->isChecked());
    EXPECT_FALSE(frame->rbParamFW->isChecked());

    const std::uint32_t steps = UndoStepCount();
    frame->rbParamFW->click();
    EXPECT_NE(Property(proc, u"Save"), 0) << "\"Parameters from Device\" writes true";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The refresh reads Save back into the buttons, so rbParamFW staying checked shows that the
    // stored value, and not just the click, keeps it there.
    frame->Refresh(*frame->GetController().GetSelectedList());
    EXPECT_TRUE(frame->rbParamFW->isChecked());
    EXPECT_EQ(UndoStepCount(), steps + 1) << "a refresh writes nothing";
    frame->rbParamTB->click();
    EXPECT_EQ(Property(proc, u"Save"), 0);
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(ProcessingFramesTest, TheStereoFlagShowsTheSourceInItsStereoForm)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    auto frame = ShowFixedProc(proc);
    ASSERT_NE(Property(proc, u"Stereo"), 0) << "a new chain is stereo";
    EXPECT_TRUE(frame->FPStereo->isChecked());
    EXPECT_TRUE(frame->FPSource->ShowStereo());
    // A new chain has Stereo on, so the click turns it off: one step, and both the box and the
    // source display follow the stored value.
    const std::uint32_t steps = UndoStepCount();
    frame->FPStereo->click();
    EXPECT_EQ(Property(proc, u"Stereo"), 0);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_FALSE(frame->FPStereo->isChecked());
    EXPECT_FALSE(frame->FPSource->ShowStereo());
}

TEST_F(ProcessingFramesTest, SelectingAFixedProcessingPicksItByItsPosition)
{
    Qvd_ns::TFixedProc* first = nullptr;
    auto frame = ShowFixedProc(first);
    // This chain arrives after the list was shown, so the context is read again before
    // SelectObject looks for it.
    auto* second = Insert<Qvd_ns::TFixedProc>(Audio()->GetFixedProcs());
    frame->GetController().UpdateContext(nullptr);
    frame->SelectObject(second);
    // Both sides are brought to the same interface before comparing. An object with several
    // interfaces can have a different address for each, so unlike pointer types would not compare
    // reliably.
    EXPECT_EQ(frame->GetController().GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(second->AsEditObject()));
    // Another kind of object leaves the selection.
    frame->SelectObject(AudioBlock());
    EXPECT_EQ(frame->GetController().GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(second->AsEditObject()));
}

TEST_F(ProcessingFramesTest, WithoutAFixedProcessingTheGroupIsDisabledAndTheRadiosCleared)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    auto frame = ShowFixedProc(proc);
    (void)frame->GetController().ClearSelection(true);
    // The list is not empty here, the chain is still in it; having nothing selected is enough to
    // disable the group and clear its controls.
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_FALSE(frame->rbParamTB->isChecked());
    EXPECT_FALSE(frame->rbParamFW->isChecked());
    EXPECT_TRUE(frame->FPLabelEdit->text().isEmpty());
}

TEST_F(ProcessingFramesTest, TheFunctionListsFollowTheSelectedFixedProcessing)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    auto frame = ShowFixedProc(proc);
    EXPECT_EQ(frame->GetAudio(), Audio());
    EXPECT_EQ(frame->GetCatalogue(), Device);
    // The function list holds the chain that is selected, not a copy or an index, so clearing the
    // selection must leave it with a null chain.
    EXPECT_EQ(frame->GetFunctions().GetFixedProc(), static_cast<Qvd_ns::IFixedProc*>(proc));
    // The filter is a set of group bits: 6 is 0x02 | 0x04.
    EXPECT_EQ(frame->GetAvailable().GetGroupFilter(), 6) << "fixed-processing functions";
    EXPECT_EQ(frame->GetAvailable().GetDevice(), Device);
    (void)frame->GetController().ClearSelection(true);
    EXPECT_EQ(frame->GetFunctions().GetFixedProc(), nullptr);
}

TEST_F(ProcessingFramesTest, TheAvailableListOffersFixedProcessingFunctionsAsTheChainAdmits)
{
    // The table is shared by the whole test program. A copy is kept so that later tests find the
    // functions they had before.
    const Dspfunctions_ns::TDSPFunctions saved = Dspfunctions_ns::TDSPFunctionsInfo::GetFunctions();
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    struct TEntry
    {
        std::int32_t Id;
        const char16_t* Label;
        // Compared bit by bit with the list's filter of 6: 0x02 and 0x04 share a bit with it,
        // while 0x08 and 0x01 give 0 and drop out.
        std::int32_t Group;
    };
    // A channel function, a function of no use here, and one of each fixed-processing set.
    for (const TEntry& entry : {TEntry{1, u"Gate", 0x08}, TEntry{7, u"Meter", 0x01},
                                TEntry{22, u"EQ", 0x02}, TEntry{23, u"Delay", 0x04}}) {
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = entry.Id;
        function.GroupID = entry.Group;
        function.Label.SetText(entry.Label);
        function.MaxPerProc = 2;
        function.DSPMask = 0x7FFFFFFF;
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
    }
    {
        // The inner scope destroys the frame before the table is exchanged again, so no list is
        // alive while its records are replaced.
        Qvd_ns::TFixedProc* proc = nullptr;
        auto frame = ShowFixedProc(proc);
        Qvlogic_ns::TEditControllerDSPPluginsAvail& available = frame->GetAvailable();
        // The list is read again so that its rows come from the four entries just added.
        available.UpdateContext(nullptr);
        std::vector<std::string> labels;
        for (std::uint32_t index = 0; index < ElementRows(available, *frame->AvailFcts); ++index) {
            Bo_ns::IQXMEditObject* element =
                available.GetElementObject(nullptr, static_cast<std::int32_t>(index));
            const Platform::UString label =
                Qvlogic_ns::TEditControllerDSPPluginsAvail::FunctionLabel(
                    Qvlogic_ns::TEditControllerDSPPluginsAvail::AsDSPFunction(element));
            labels.emplace_back(label.begin(), label.end());
            // Whether a row is usable is the chain's insert check.
            bool admitted = true;
            frame->GetFunctions().CanInsertFunction(
                Qvlogic_ns::TEditControllerDSPPluginsAvail::AsDSPFunction(element), admitted);
            EXPECT_EQ(available.CanUseElement(element), admitted) << labels.back();
        }
        // EQ and Delay pass the filter, in the order of their ids, 22 and 23. The text is what
        // FunctionLabel builds, so it can differ from the plain label, as "Delay(*)" does.
        EXPECT_EQ(labels, (std::vector<std::string>{"EQ", "Delay(*)"}));
    }
    // Clears the test's own entries first, or they would stay among the restored ones. A failing
    // ASSERT returns from the test at once, so the block above keeps to EXPECT and these lines are
    // still reached.
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    for (const auto& [key, record] : saved)
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(record);
}

TEST_F(ProcessingFramesTest, ConfiguringAChainFunctionOpensTheParameterForm)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    auto frame = ShowFixedProc(proc);
    (void)proc->GetFcts()->AsVector()->Insert(Bo_ns::END);
    std::vector<Qvd_ns::IFixedProcFct*> configured;
    // The hook receives the function to be configured, which lets the click return without a
    // dialog waiting for input.
    frame->SetConfigureHook(
        [&configured](Qvd_ns::IFixedProcFct* function) { configured.push_back(function); });
    // The function went in after the frame was shown, so the list is read again before row 0 can
    // be selected.
    frame->GetFunctions().UpdateContext(nullptr);
    (void)frame->GetFunctions().SelectIndex(0);
    ASSERT_EQ(frame->GetFunctions().GetSelectedCount(), 1u);
    // The button's state is looked at after an idle turn. This matters because click() on a
    // disabled button does nothing, and the test would then fail with an empty list instead of
    // here.
    IdleTurn(frame->GetFunctions());
    ASSERT_TRUE(frame->SpeedButton3->isEnabled());
    frame->SpeedButton3->click();
    ASSERT_EQ(configured.size(), 1u);
    // The hook must get the chain's own element, so it is compared with the one at index 0 of the
    // chain.
    EXPECT_EQ(configured.front(),
              dynamic_cast<Qvd_ns::IFixedProcFct*>(proc->GetFcts()->AsVector()->GetByIndex(0)));
}

TEST_F(ProcessingFramesTest, TheParameterFormShowsModallyAndIsFreedWhenItCloses)
{
    Qvd_ns::TFixedProc* proc = nullptr;
    // No hook is set in this test, so the click goes on to the real form.
    auto frame = ShowFixedProc(proc);
    (void)proc->GetFcts()->AsVector()->Insert(Bo_ns::END);
    frame->GetFunctions().UpdateContext(nullptr);
    (void)frame->GetFunctions().SelectIndex(0);
    IdleTurn(frame->GetFunctions());
    ASSERT_TRUE(frame->SpeedButton3->isEnabled());
    // A QPointer turns null when its object is deleted, which is how the end of the test sees that
    // the form is gone.
    QPointer<QDialog> shown;
    bool seen = false;
    // Runs once the form's own loop is up: the user closes it.
    QTimer::singleShot(0, [&shown, &seen] {
        // The click below blocks until the form closes, so this has to be queued beforehand and
        // runs inside the form's event loop.
        shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Kept apart from the pointer, because afterwards a null pointer alone could mean that the
        // form was freed or that it never appeared.
        seen = !shown.isNull();
        if (shown)
            shown->reject();
    });
    frame->SpeedButton3->click();
    EXPECT_TRUE(seen) << "the parameter form showed modally";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(shown.isNull()) << "freed when it closed";
}

}  // namespace Testing
