// The logic frames that are pages of the virtual mixer and audio system frames, and the level
// detect frame: their contexts taken from the project tree, their editors following the edit
// mode, and the selector source lists with their entry count.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/ConstantsScope.h>
#include <Quorvel/Frames/Device/AudioSystemFrm.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/LogicFrames/CombiLogicFrame.h>
#include <Quorvel/LogicFrames/LevelDetectFrame.h>
#include <Quorvel/LogicFrames/MuteLogicFrame.h>
#include <Quorvel/LogicFrames/SelectorSourceListFrame.h>
#include <Quorvel/LogicFrames/SnapshotLogicFrame.h>
#include <Quorvel/LogicFrames/TimerFrame.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <string>

namespace Testing {

// The tests select a block in the tree where the context matters, show a frame and look at what
// its controllers took from there. Lists, Entries and AddList work on the audio system's source
// lists directly, past the frame's controllers.
class MixerAudioLogicFramesTest : public LogicFramesFixture
{
protected:
    Bo_ns::TBOBaseVector& Lists() { return *Audio()->GetSelSourceLists()->AsVector(); }
    // The index counts from 0 and must name an existing list.
    Bo_ns::TBOBaseVector& Entries(std::uint32_t list)
    {
        auto* sourceList = dynamic_cast<Qvd_ns::ISelSourceList*>(Lists().GetByIndex(list));
        return *sourceList->GetSources()->AsVector();
    }
    /// A new source list with that many entries.
    Bo_ns::IBlockObject* AddList(std::uint32_t entries)
    {
        Bo_ns::IBlockObject* list = Lists().Insert(Bo_ns::END);
        (void)list->SetID(Lists().Size(), 0);
        // The list just added is the last one. List IDs start at 1, as they come from the size
        // after the insertion, while entry IDs start at 0: AddList(3) as the first call on an
        // empty vector gives list 1 with entries 0, 1 and 2.
        Bo_ns::TBOBaseVector& sources = Entries(Lists().Size() - 1);
        for (std::uint32_t index = 0; index < entries; ++index)
            (void)sources.Insert(Bo_ns::END)->SetID(index, 0);
        return list;
    }
    /// The "# Entries" cell of the first list as the view shows it.
    static Platform::UString CountCell(Vtfilterablestringtree::TVTFilterableStringTree& lists)
    {
        // A null parent asks for the top level. Column 2 is the one whose heading reads "#
        // Entries".
        return lists.Text(lists.GetChildAt(nullptr, 0), 2);
    }
    std::uint32_t Rows(Qxm_ctrls::TQXMEditControllerBase& controller,
                       const Vtfilterablestringtree::TVTFilterableStringTree& list)
    {
        return ElementRows(controller, list);
    }
};

TEST_F(MixerAudioLogicFramesTest, TheMixerFramesLogicPagesShowTheirFrames)
{
    SelectTree(MixerBlock());
    auto frame = Show<Quorvel_ns::TVirtualMixerFrm>(Quorvel_ns::FrameClass_TVirtualMixerFrm);
    Quorvel_ns::TSubFrameManager& pages = *frame->GetSubFrameManager();
    const struct
    {
        int Page;
        const char* Caption;
        const Qvd_ns::TQVFrameClass* Class;
    } cases[] = {
        {Quorvel_ns::TVirtualMixerFrm::TimersPage, "Timers", &Quorvel_ns::FrameClass_TTimerFrm},
        {Quorvel_ns::TVirtualMixerFrm::SnapshotLogicsPage, "Snapshot Logics",
         &Quorvel_ns::FrameClass_TSnapshotLogicFrm},
        {10, "Combined Logics", &Quorvel_ns::FrameClass_TCombiLogicFrm}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.Caption);
        // The tab and the page share one number, so the caption and the frame class are both
        // checked for it.
        EXPECT_EQ(frame->MixerTabControl->tabText(entry.Page), QString::fromLatin1(entry.Caption));
        pages.SwitchFrame(entry.Page);
        Quorvel_ns::TBaseFrame* page = pages.GetActiveFrame();
        ASSERT_NE(page, nullptr);
        // Frame classes are compared by address, so the page must report this very FrameClass
        // object.
        EXPECT_EQ(&page->GetFrameClass(), entry.Class);
        EXPECT_TRUE(page->IsInitialized());
    }
}

TEST_F(MixerAudioLogicFramesTest, TheTimerEditorsHideWhileTheTimerListDoesNotEdit)
{
    // The timers are made before the frame is shown, so its list has two rows from the start.
    Mixer->GetTimers()->Resize(2);
    Mixer->GetTimers()->RecalcIDs(0);
    SelectTree(MixerBlock());
    auto frame = Show<Quorvel_ns::TTimerFrm>(Quorvel_ns::FrameClass_TTimerFrm);
    // The frame edits two things: its properties come from the mixer itself, its rows from the
    // mixer's timers.
    EXPECT_EQ(frame->GetProperties().GetContext(), MixerBlock());
    EXPECT_EQ(Rows(frame->GetTimers(), *frame->TimerList), 2u);
    EXPECT_EQ(frame->GetCaption(), frame->GetTimers().GetName());
    SelectOnly(frame->GetTimers(), {0});
    EXPECT_TRUE(frame->GetTimerEditors().IsActive());
    EXPECT_TRUE(frame->GetMixerEditors().IsActive());
    // Only the timer list stops editing. UpdateFrame then switches the timer editors off, while
    // the mixer's editors stay active because they do not depend on the timer list's mode.
    frame->GetTimers().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetTimerEditors().IsActive());
    EXPECT_TRUE(frame->GetMixerEditors().IsActive());
}

TEST_F(MixerAudioLogicFramesTest, WithoutAMixerInTheTreeTheTimerPageHasNoContext)
{
    // The tree shows the audio system, from which the page finds no mixer, so it has to stay
    // without context and rows.
    SelectTree(AudioBlock());
    auto frame = Show<Quorvel_ns::TTimerFrm>(Quorvel_ns::FrameClass_TTimerFrm);
    EXPECT_EQ(frame->GetProperties().GetContext(), nullptr);
    EXPECT_EQ(Rows(frame->GetTimers(), *frame->TimerList), 0u);
}

TEST_F(MixerAudioLogicFramesTest, ASnapshotLogicIsAddedAsOneStepAndItsEditorsFollowTheMode)
{
    // The scope sets the limit for this test. It is declared before the frame and so is destroyed
    // after it, which keeps the limit in force for the frame's whole life.
    const TConstantsScope constants("[Default]\r\nMAX_SNAPSHOT_LOGICS=8\r\n");
    SelectTree(MixerBlock());
    auto frame = Show<Quorvel_ns::TSnapshotLogicFrm>(Quorvel_ns::FrameClass_TSnapshotLogicFrm);
    const std::uint32_t steps = UndoStepCount();
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->DelayAddButton->isEnabled());
    frame->DelayAddButton->click();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Rows(frame->GetController(), *frame->VSTLogics), 1u);
    // The editors are active after the add without a selection made by the test, and hiding the
    // frame switches them off again.
    EXPECT_TRUE(frame->GetEditors().IsActive());
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

TEST_F(MixerAudioLogicFramesTest, TheCombinedAndMuteLogicsEnableTheirLabelForTheirElement)
{
    SelectTree(MixerBlock());
    auto combined = Show<Quorvel_ns::TCombiLogicFrm>(Quorvel_ns::FrameClass_TCombiLogicFrm);
    // The mixer has to come with combined logics, since the test adds none and selects row 0
    // below.
    ASSERT_GT(Rows(combined->GetController(), *combined->CombiLogicList), 0u);
    (void)combined->GetController().ClearSelection(true);
    EXPECT_FALSE(combined->GroupBox2->isEnabled());
    SelectOnly(combined->GetController(), {0});
    EXPECT_TRUE(combined->GroupBox2->isEnabled());
    EXPECT_FALSE(combined->CombiLabel->text().isEmpty());

    Bo_ns::IBlockObject* mute = Audio()->GetMuteLogics()->AsVector()->Insert(Bo_ns::END);
    (void)dynamic_cast<Bo_ns::IQXMEditObject*>(mute)->SetLabel(u"Studio mute");
    SelectTree(AudioBlock());
    auto mutes = Show<Quorvel_ns::TMuteLogicFrm>(Quorvel_ns::FrameClass_TMuteLogicFrm);
    EXPECT_EQ(mutes->GetController().GetContext(), Vector(Audio()->GetMuteLogics()->AsVector()));
    // The new mute logic was inserted at the end, possibly behind others, so its row is the size
    // minus one.
    const auto last = static_cast<std::int32_t>(Audio()->GetMuteLogics()->AsVector()->Size()) - 1;
    SelectOnly(mutes->GetController(), {last});
    EXPECT_TRUE(mutes->GroupBox2->isEnabled());
    EXPECT_EQ(mutes->MuteLabel->text(), QStringLiteral("Studio mute"));
    (void)mutes->GetController().ClearSelection(true);
    EXPECT_FALSE(mutes->GroupBox2->isEnabled());
    EXPECT_TRUE(mutes->MuteLabel->text().isEmpty());
    // A tree without an audio system: no context.
    SelectTree(MixerBlock());
    // UpdateContext makes the controller look at the tree again, which now shows a mixer; the
    // earlier context must not be kept.
    mutes->GetController().UpdateContext(nullptr);
    EXPECT_EQ(mutes->GetController().GetContext(), nullptr);
}

TEST_F(MixerAudioLogicFramesTest, TheLevelDetectsComeFromTheVectorOfTheShownDetect)
{
    Qvd_ns::IQVObject* detect = AddElement(Logic().GetLevelDetects());
    // The tree shows the detect itself and not its list, yet the frame has to take the vector
    // above it as context.
    SelectTree(detect->AsBO());
    auto frame = Show<Quorvel_ns::TLevelDetectFrm>(Quorvel_ns::FrameClass_TLevelDetectFrm);
    EXPECT_EQ(frame->GetController().GetContext(), Vector(Logic().GetLevelDetects()));
    EXPECT_EQ(Rows(frame->GetController(), *frame->Detects), 1u);
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
    // No vector shown: no context, an empty list.
    SelectTree(AudioBlock());
    frame->GetController().UpdateContext(nullptr);
    EXPECT_EQ(frame->GetController().GetContext(), nullptr);
    EXPECT_EQ(Rows(frame->GetController(), *frame->Detects), 0u);
    // From a given object the walk goes up to its vector.
    EXPECT_EQ(Quorvel_ns::VectorAtOrAbove(detect->AsBO()), Vector(Logic().GetLevelDetects()));
    // With no object to start from, the walk gives null.
    EXPECT_EQ(Quorvel_ns::VectorAtOrAbove(nullptr), nullptr);
}

TEST_F(MixerAudioLogicFramesTest, TheEntryCountTellsWhatIsFreeOrHowManyToRemove)
{
    // The limit counts the entries of both lists together, not of each list alone.
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCES_OVERALL=64\r\n");
    (void)AddList(40);
    (void)AddList(30);
    auto frame =
        Show<Quorvel_ns::TSelectorSourceListFrm>(Quorvel_ns::FrameClass_TSelectorSourceListFrm);
    EXPECT_EQ(frame->GetAudio(), Audio());
    // The first list keeps 40 entries. With 30 more there are 70, which is 6 over the limit of 64;
    // with 20 there are 60, so 4 are free; with 24 the limit is met exactly, which still reads as
    // available.
    const struct
    {
        std::uint32_t SecondList;
        const char* Text;
    } cases[] = {{30, "Too many Entries (remove 6 )"},
                 {20, "4 Entries available"},
                 {24, "0 Entries available"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.Text);
        // The second list is resized past the frame, so the first one is selected again to bring
        // the label up to date.
        Entries(1).Resize(entry.SecondList);
        SelectOnly(frame->GetLists(), {0});
        EXPECT_EQ(frame->EntryCountLabel->text(), QString::fromLatin1(entry.Text));
    }
}

TEST_F(MixerAudioLogicFramesTest, TheEntryButtonsStartDisabledAndTheListFollowsTheSelection)
{
    auto frame =
        Show<Quorvel_ns::TSelectorSourceListFrm>(Quorvel_ns::FrameClass_TSelectorSourceListFrm);
    // Checked before an idle turn is run, so the buttons have to be disabled from the start.
    for (QPushButton* button : {frame->btnAddEntry, frame->btnInsertEntry, frame->btnDelEntry})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Without a list there is nothing to add entries to.
    IdleTurn(frame->GetEntries());
    for (QAction* item : {frame->mnuAddEntry, frame->mnuInsertEntry, frame->mnuRemoveEntry})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(frame->Panel4->isEnabled());
    EXPECT_EQ(frame->SelectorsList->ColumnText(2), u"# Entries");
    EXPECT_EQ(frame->SourceItemsList->ColumnText(3), u"Right Source");
}

TEST_F(MixerAudioLogicFramesTest, AddingAnEntryUpdatesTheListsEntryCountWithoutReselecting)
{
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCES_OVERALL=64\r\n");
    Bo_ns::IBlockObject* list = AddList(2);
    (void)dynamic_cast<Bo_ns::IQXMEditObject*>(list)->SetLabel(u"Monitors");
    auto frame =
        Show<Quorvel_ns::TSelectorSourceListFrm>(Quorvel_ns::FrameClass_TSelectorSourceListFrm);
    // This is the one selection of the test. The count cell and the label have to follow the added
    // entry later without another.
    SelectOnly(frame->GetLists(), {0});
    EXPECT_TRUE(frame->Panel4->isEnabled());
    EXPECT_EQ(frame->ListLabel->text(), QStringLiteral("Monitors"));
    EXPECT_EQ(CountCell(*frame->SelectorsList), u"2 Entries");
    // 64 allowed minus the 2 entries of this list.
    EXPECT_EQ(frame->EntryCountLabel->text(), QStringLiteral("62 Entries available"));
    // The add button starts disabled; with a list selected it is expected to be enabled after the
    // idle turn.
    IdleTurn(frame->GetEntries());
    ASSERT_TRUE(frame->btnAddEntry->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    frame->btnAddEntry->click();
    EXPECT_EQ(Entries(0).Size(), 3u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(CountCell(*frame->SelectorsList), u"3 Entries");
    EXPECT_EQ(frame->EntryCountLabel->text(), QStringLiteral("61 Entries available"));
}

TEST_F(MixerAudioLogicFramesTest, ShowingAnEntrySelectsItsList)
{
    (void)AddList(1);
    (void)AddList(3);
    auto frame =
        Show<Quorvel_ns::TSelectorSourceListFrm>(Quorvel_ns::FrameClass_TSelectorSourceListFrm);
    // This is the third entry of the second list. The frame has to go from the entry to its list,
    // select that one and then show all 3 of its entries.
    frame->SelectObject(Entries(1).GetByIndex(2));
    ASSERT_EQ(frame->GetLists().GetSelectedCount(), 1u);
    EXPECT_EQ(frame->GetLists().GetFirstSelected(),
              dynamic_cast<Bo_ns::IQXMEditObject*>(Lists().GetByIndex(1)));
    EXPECT_EQ(Rows(frame->GetEntries(), *frame->SourceItemsList), 3u);
}

TEST_F(MixerAudioLogicFramesTest, WithoutAnAudioSystemTheListsAreEmptyAndTheCountStays)
{
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCES_OVERALL=64\r\n");
    (void)AddList(4);
    auto frame =
        Show<Quorvel_ns::TSelectorSourceListFrm>(Quorvel_ns::FrameClass_TSelectorSourceListFrm);
    SelectOnly(frame->GetLists(), {0});
    // The text (64 - 4 = 60) is kept for the last check: when the lists lose their context there
    // is no audio system to count for, and the label has to go on showing the last count.
    const QString count = frame->EntryCountLabel->text();
    ASSERT_EQ(count, QStringLiteral("60 Entries available"));
    // A null selection leaves the tree without an object, and the controller is then told to look
    // again.
    SelectTree(nullptr);
    frame->GetLists().UpdateContext(nullptr);
    EXPECT_EQ(frame->GetLists().GetContext(), nullptr);
    EXPECT_EQ(Rows(frame->GetLists(), *frame->SelectorsList), 0u);
    EXPECT_EQ(frame->EntryCountLabel->text(), count);
}

}  // namespace Testing
