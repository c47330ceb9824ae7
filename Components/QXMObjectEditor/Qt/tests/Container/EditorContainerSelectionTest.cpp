// What the container shows for the selections of its master: the info line, one class's
// frame, the generic frame or nothing.

#include "ContainerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace ContainerTests {

namespace {

using Qxm_ctrls::TQXMEditorContainer;
using Qxm_ctrls::TQXMEditorGUIFrameXML;

// Each test moves the master's selection, mode or frame name and then reads back what the
// container settled on. A current key of 0 goes with a null current frame and means that nothing
// is shown; any other key belongs to the info line, a class frame or the generic frame. The
// counter serves the tests that must tell a real update from a call without effect.
class EditorContainerSelectionTest : public ContainerFixture
{
protected:
    // A failed assertion in here leaves only this helper: the failure is recorded, but the calling
    // test runs on, so tests still check Current() before they use it.
    void Activate() { ASSERT_TRUE(Container->SetActive(true)); }
    /// How often the container updated since the last call.
    int TakeUpdates()
    {
        // Reading also resets, so each step sees only its own updates. Without the reset, the zero
        // checks on repeated frame names would still count the earlier change.
        const int updates = Updates;
        Updates = 0;
        return updates;
    }
    void CountUpdates()
    {
        // Counting starts with this call; the updates caused by an earlier activation or selection
        // are left out.
        Container->SetOnBeforeUpdate([this](TQXMEditorContainer&) { ++Updates; });
    }

    int Updates = 0;
};

TEST_F(EditorContainerSelectionTest, NothingSelectedOfListedElementsAsksForASelection)
{
    Activate();
    EXPECT_TRUE(Container->IsActive());
    EXPECT_EQ(InfoText(), u"Please select an element");
    EXPECT_EQ(Container->GetCurrentKey(), FrameKey(u"TEditorContainerInfo"));
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->IsActivated());
    // The info line is a frame like the others, but it is fed by the container's own info
    // controller and not by the master.
    EXPECT_EQ(Current()->GetDataSource(), Container->GetInfoController());
}

TEST_F(EditorContainerSelectionTest, AMasterWithoutElementsAsksForOne)
{
    // Declared before the container, so on leaving the test the container is destroyed first,
    // while its master still exists.
    FrameTests::TFrameSource empty;
    empty.Attach();
    std::unique_ptr<TQXMEditorContainer> container = MakeContainer(&empty, &Window);
    ASSERT_TRUE(container->SetActive(true));
    EXPECT_EQ(InfoText(), u"Please add an element");
    EXPECT_EQ(container->GetCurrentKey(), FrameKey(u"TEditorContainerInfo"));
}

TEST_F(EditorContainerSelectionTest, HintBitsSwitchTogether)
{
    struct TCase
    {
        std::uint32_t Before;
        std::uint32_t Bits;
        bool On;
        bool Changed;
        std::uint32_t After;
    };
    // The result tells whether a bit really changed: setting 3 on 3 returns false, while clearing
    // 3 from 2 returns true because one of the two bits was set. Bits outside the request keep
    // their state, so clearing 1 from 3 leaves 2.
    const TCase cases[] = {
        {3, 3, true, false, 3}, {3, 1, false, true, 2}, {2, 3, false, true, 0},
        {0, 3, true, true, 3},  {2, 1, true, true, 3},  {1, 2, false, false, 1},
    };
    for (const TCase& c : cases) {
        (void)Container->SetHintOptions(3, false);
        (void)Container->SetHintOptions(c.Before, true);
        // Confirms the starting state, which is reached by clearing both bits and then setting
        // Before, as the cases share one container.
        ASSERT_EQ(Container->GetHintOptions(), c.Before);
        EXPECT_EQ(Container->SetHintOptions(c.Bits, c.On), c.Changed) << c.Before << "/" << c.Bits;
        EXPECT_EQ(Container->GetHintOptions(), c.After) << c.Before << "/" << c.Bits;
    }
}

TEST_F(EditorContainerSelectionTest, WithoutHintBitsNothingIsShown)
{
    // The true result also shows that a hint bit was set before the call.
    EXPECT_TRUE(Container->SetHintOptions(
        TQXMEditorContainer::SelectHint | TQXMEditorContainer::AddHint, false));
    EXPECT_EQ(Container->GetHintOptions(), 0u);
    Activate();
    // Being active does not depend on a frame: the container is active here although it has none
    // to show.
    EXPECT_TRUE(Container->IsActive());
    EXPECT_EQ(InfoText(), u"");
    EXPECT_EQ(Container->GetCurrentKey(), 0u);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(EditorContainerSelectionTest, OneObjectShowsItsClassFrameWhichTheNextObjectOfTheClassReuses)
{
    Activate();
    Source.Select({A1});
    const std::uint32_t key = FrameKey(u"TestEditA");
    // Key 0 stands for nothing shown, so without this check the next comparison could pass on an
    // empty container.
    ASSERT_NE(key, 0u);
    EXPECT_EQ(Container->GetCurrentKey(), key);
    auto* frame = dynamic_cast<TQXMEditorGUIFrameXML*>(Current());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsActivated());
    EXPECT_TRUE(Container->IsFrameValid());
    EXPECT_NE(frame->GetPropSignature(), 0u);
    // Taken after the first object's frame exists, so that a second frame made for the same class
    // would show as a larger count.
    const std::size_t frames = Container->GetFrames().size();

    CountUpdates();
    Source.Select({A2});
    EXPECT_EQ(Current(), frame) << "the same frame serves the class";
    EXPECT_EQ(Container->GetFrames().size(), frames);
    // Reusing the frame must still run an update. The lower bound leaves open how many a selection
    // change takes.
    EXPECT_GE(TakeUpdates(), 1);
    EXPECT_TRUE(frame->IsActivated());
}

TEST_F(EditorContainerSelectionTest, SeveralObjectsShowTheGenericFrame)
{
    Activate();
    Source.Select({A1});
    TQXMEditorGUIFrameXML* classFrame = dynamic_cast<TQXMEditorGUIFrameXML*>(Current());
    ASSERT_NE(classFrame, nullptr);
    Source.Select({A1, B1});
    Qxm_ctrls::TQXMEditorGUIFrame* generic = Current();
    ASSERT_NE(generic, nullptr);
    // The failed cast tells the generic frame apart, since the class frame was found as an XML
    // frame just above.
    EXPECT_EQ(dynamic_cast<TQXMEditorGUIFrameXML*>(generic), nullptr);
    EXPECT_EQ(Container->GetCurrentKey(), generic->GetKey());
    EXPECT_TRUE(generic->IsActivated());
    // The pointer is used after the switch because a replaced frame is deactivated and kept, not
    // deleted.
    EXPECT_FALSE(classFrame->IsActivated()) << "the class frame was put away";
    // Two objects are never taken as the frame shown before: each change chooses again.
    Source.Select({A1, A2});
    // A1 and A2 can each be shown in the class frame, yet together they get the generic one: the
    // number of selected objects decides before their class does.
    EXPECT_EQ(Current(), generic);
    EXPECT_TRUE(generic->IsActivated());
}

TEST_F(EditorContainerSelectionTest, AClassWithoutTheFrameLeavesTheHostEmpty)
{
    Activate();
    Source.Select({A1});
    TQXMEditorGUIFrameXML* classFrame = dynamic_cast<TQXMEditorGUIFrameXML*>(Current());
    ASSERT_NE(classFrame, nullptr);
    Source.Select({Unframed});
    EXPECT_EQ(Container->GetCurrentKey(), 0u);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(classFrame->IsActivated());
    // A null current frame alone would not prove that the kept frames were put away, so each of
    // them is checked.
    for (const auto& [key, frame] : Container->GetFrames())
        EXPECT_FALSE(frame->IsActivated()) << key;
}

TEST_F(EditorContainerSelectionTest, WithoutMasterActivationFails)
{
    std::unique_ptr<TQXMEditorContainer> alone = MakeContainer(nullptr, &Window);
    (void)alone->SetActive(true);
    // The result of SetActive is dropped on purpose; what counts is the state it leaves.
    EXPECT_FALSE(alone->IsActive());
    EXPECT_FALSE(alone->IsFrameValid());
    EXPECT_EQ(alone->GetCurrentFrame(), nullptr);
}

TEST_F(EditorContainerSelectionTest, AMasterUnderTheGUILockShowsNothing)
{
    // Locked before the activation and released at the end. The checks between are EXPECTs, since
    // a failing ASSERT would return before the unlock.
    Source.LockGUI();
    (void)Container->SetActive(true);
    EXPECT_FALSE(Container->IsActive());
    EXPECT_FALSE(Container->IsFrameValid());
    Source.UnlockGUI();
}

TEST_F(EditorContainerSelectionTest, TheFrameNameIsKeptInUpperCaseAndTheSameNameChangesNothing)
{
    Activate();
    Source.Select({A1});
    CountUpdates();
    Container->SetFrameName(u"page_a");
    EXPECT_EQ(Container->GetFrameName(), u"PAGE_A");
    EXPECT_EQ(Container->GetCurrentKey(), FrameKey(u"TestEditA", u"PAGE_A"));
    // One name change gives exactly one update.
    EXPECT_EQ(TakeUpdates(), 1);
    // Names are compared after the change to upper case, so all three spellings equal the stored
    // PAGE_A and cause no update.
    for (const char16_t* same : {u"PAGE_A", u"Page_A", u"page_a"}) {
        Container->SetFrameName(same);
        EXPECT_EQ(TakeUpdates(), 0) << Platform::UStringToUtf8(same);
        EXPECT_EQ(Container->GetFrameName(), u"PAGE_A");
    }
}

TEST_F(EditorContainerSelectionTest, WithoutFrameNameTheInfoLineSaysSo)
{
    Activate();
    Source.Select({A1});
    Container->SetFrameName(u"");
    EXPECT_EQ(InfoText(), u"Got no GUI definition for property edit.");
    // The selected object does not matter here: the container falls back to the same info frame
    // that carries the selection hints.
    EXPECT_EQ(Container->GetCurrentKey(), FrameKey(u"TEditorContainerInfo"));
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->IsActivated());
}

TEST_F(EditorContainerSelectionTest, WithoutTheInfoClassFrameTheInfoLineShowsNothing)
{
    Testing::TFakeEditorContainerProvider bare(&Factory, nullptr);
    // Built directly, not through MakeContainer, so that it gets the bare provider. That provider
    // is declared first and therefore outlives it.
    Qxm_ctrls::TQXMEditorContainer container(0x01120003, &Window, &Source, &bare);
    ASSERT_TRUE(container.SetActive(true));
    EXPECT_TRUE(container.IsActive());
    EXPECT_EQ(container.GetCurrentKey(), 0u);
    EXPECT_EQ(container.GetCurrentFrame(), nullptr);
    // Without a frame the content size is 0 in both directions.
    EXPECT_EQ(container.GetContentHeight(), 0);
    EXPECT_EQ(container.GetContentWidth(), 0);
}

TEST_F(EditorContainerSelectionTest, TheContentSizeIsTheShownFramesAndEveryUpdateIsBracketed)
{
    std::vector<std::string> calls;
    Container->SetOnBeforeUpdate([&calls](TQXMEditorContainer&) { calls.push_back("before"); });
    Container->SetOnAfterUpdate([&calls](TQXMEditorContainer&) { calls.push_back("after"); });
    Activate();
    Source.Select({A1});
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Container->GetContentHeight(), Current()->GetRootHeight());
    EXPECT_EQ(Container->GetContentWidth(), Current()->GetRootWidth());
    // Keeps the two comparisons above from passing on a frame without any height.
    EXPECT_GT(Container->GetContentHeight(), 0);
    // With no calls recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(calls.empty());
    // Even positions must be "before" and odd ones "after". An update started inside another would
    // record "before" twice in a row and fail at index 1.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], i % 2 == 0 ? "before" : "after") << i;
}

TEST_F(EditorContainerSelectionTest, TheUpdateReasonsAreTheSameForEveryMasterAndAction)
{
    Testing::TTestController other(nullptr, nullptr);
    // The container's own master, an unrelated controller and none at all must get the same
    // answer.
    for (Qxm_ctrls::TQXMEditControllerBase* master :
         {static_cast<Qxm_ctrls::TQXMEditControllerBase*>(&Source),
          static_cast<Qxm_ctrls::TQXMEditControllerBase*>(&other),
          static_cast<Qxm_ctrls::TQXMEditControllerBase*>(nullptr)}) {
        // The whole mask is compared, so an added reason fails as well as a lost one.
        for (const Qxm_ctrls::TQXMEditControllerAction action : {0, 1, 58, 255})
            EXPECT_EQ(Container->GetUpdateReasons(master, action), 0x427u) << action;
    }
}

TEST_F(EditorContainerSelectionTest,
       AnUpdateBeforeEditingActivatesOnlyAShownHostOfAMasterWithContext)
{
    struct TCase
    {
        bool HostShown;
        bool Context;
        bool Active;
    };
    // Each of the first two cases lacks one condition; only the third, with a shown host and an
    // attached master, may activate.
    const TCase cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const TCase& c : cases) {
        FrameTests::TFrameSource master;
        if (c.Context)
            master.Attach();
        // A new container for each case, so no activation carries over from the case before.
        std::unique_ptr<TQXMEditorContainer> container = MakeContainer(&master, &Window);
        container->GetHostControl()->setVisible(c.HostShown);
        // SetActive is not called here: the activation has to come from the update itself.
        container->OnUpdate(&master, Qxm_ctrls::surGUIUpdateBE);
        EXPECT_EQ(container->IsActive(), c.Active) << c.HostShown << c.Context;
    }
}

TEST_F(EditorContainerSelectionTest, AModeChangeOfTheMasterSwitchesTheContainer)
{
    // The same notification switches both ways. The container goes by the mode its master has at
    // that moment, so the mode has to be set before OnUpdate is called.
    Container->OnUpdate(&Source, Qxm_ctrls::surModeChangeFMM);
    EXPECT_TRUE(Container->IsActive());
    EXPECT_EQ(InfoText(), u"Please select an element");
    Source.SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmOff);
    Container->OnUpdate(&Source, Qxm_ctrls::surModeChangeFMM);
    EXPECT_FALSE(Container->IsActive());
    // Switching off deactivates the frame but leaves it current, unlike a selection without a
    // frame, which clears it.
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->IsActivated());
    Source.SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

TEST_F(EditorContainerSelectionTest, TheNameTellsTheParentControl)
{
    // A search limited to position 0 is a test for a prefix; what follows "0x" is left unchecked.
    // The parent control's name appears only if there is a parent.
    EXPECT_EQ(Platform::UStringToUtf8(Container->GetName()).rfind("EDC_PanelRight(0x", 0), 0u);
    std::unique_ptr<TQXMEditorContainer> alone = MakeContainer(&Source, nullptr);
    EXPECT_EQ(Platform::UStringToUtf8(alone->GetName()).rfind("EDC(0x", 0), 0u);
}

}  // namespace

}  // namespace ContainerTests
