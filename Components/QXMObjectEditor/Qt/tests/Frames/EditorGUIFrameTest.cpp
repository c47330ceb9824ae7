/*
 * Tests how a frame turns the selection into shown editors, hidden editors or a message, and what
 * it keeps meanwhile: signature, scroll position, key, active editors and the focused editor's ID.
 * Most tests choose elements with SelectOnly and then call Update, first with true and, while the
 * frame stays active, with false. A counting frame shows how often editors were hidden, and a
 * recording editor added by hand to the active editors shows what the frame asks of them. The last
 * test drives the frame's timer with a manual clock and a scripted Ctrl key.
 */
#include "FrameFixture.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorHostFrame.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorContainerTestAccess.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Ui/Keyboard.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace FrameTests {

namespace {

using Qxm_ctrls::TQXMEditorBase;

/// An editor outside any tree that records what the frame asks of it.
class TFrameRecordingEditor : public TQXMEditorBase
{
public:
    // All instances are built from the same empty arguments, and two of them have the same unique
    // ID. The frame does not own an editor added by hand, so a test removes it before it goes out
    // of scope.
    TFrameRecordingEditor()
        : TQXMEditorBase(nullptr, nullptr, nullptr, u"")
    {}
    void DoUpdate() override {}
    void DoClear() override {}
    void SetEditorFocus() override { ++FocusCount; }
    void SetPickHighlight(bool on) override { Highlights.push_back(on); }

    int FocusCount = 0;
    // Holds one entry per call, repeated values included, so its length also tells how many calls
    // came.
    std::vector<bool> Highlights;
};

/// An XML frame that counts how often it hides its editors.
class TCountingXMLFrame : public Qxm_ctrls::TQXMEditorGUIFrameXML
{
public:
    using TQXMEditorGUIFrameXML::TQXMEditorGUIFrameXML;
    void HideEditors() override
    {
        ++HideCount;
        TQXMEditorGUIFrameXML::HideEditors();
    }
    bool DoUpdate() override
    {
        // Calls Update from inside a running Update. The flag stays set, so if the frame did not
        // refuse the inner call, the two would call each other without end.
        if (ReenterUpdate)
            Reentered.push_back(Update(true));
        return TQXMEditorGUIFrameXML::DoUpdate();
    }
    int HideCount = 0;
    bool ReenterUpdate = false;
    std::vector<bool> Reentered;
};

class EditorGUIFrameTest : public FrameFixture
{
protected:
    TCountingXMLFrame* AddCountingFrame(UStringView className)
    {
        auto frame = std::make_unique<TCountingXMLFrame>(&Container, className,
                                                         u"GENERIC_GUI_FRAME", &Source);
        // The pointer is taken before the move, which leaves the unique_ptr empty. It stays usable
        // as long as the container keeps the frame.
        auto* counting = frame.get();
        (void)counting->SetKey(Definitions->GetXMLClassFrameHash(className, u"GENERIC_GUI_FRAME"));
        (void)Testing::TEditorContainerTestAccess::FileCurrentFrame(Container, std::move(frame));
        return counting;
    }
    Qxm_ctrls::TQXMEditorHostFrame* Host()
    {
        return dynamic_cast<Qxm_ctrls::TQXMEditorHostFrame*>(Container.GetHostControl());
    }
    TQXMEditorBase* Message() { return Container.FindMessageEditor(); }
};

TEST_F(EditorGUIFrameTest, TheSameSignatureNeitherHidesNorRebuilds)
{
    TCountingXMLFrame* frame = AddCountingFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    EXPECT_EQ(frame->HideCount, 1) << "a first signature";
    TQXMEditorBase* root = frame->GetRootED();
    TQXMEditorBase* title = Testing::FindEditorByLabel(root, u"Title:");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsActive());
    const std::uint32_t signature = frame->GetPropSignature();
    EXPECT_NE(signature, 0u);

    EXPECT_TRUE(frame->Update(false));
    EXPECT_EQ(frame->HideCount, 1);
    // Comparing pointers checks that these are the same editor objects, which an equal label would
    // not show.
    EXPECT_EQ(frame->GetRootED(), root);
    EXPECT_EQ(Testing::FindEditorByLabel(root, u"Title:"), title);
    EXPECT_TRUE(title->IsActive());
    EXPECT_EQ(frame->GetPropSignature(), signature);
}

TEST_F(EditorGUIFrameTest, AnotherSignatureHidesFirstAndShowsTheNewSet)
{
    TCountingXMLFrame* frame = AddCountingFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    TQXMEditorBase* title = Testing::FindEditorByLabel(frame->GetRootED(), u"Title:");
    Source.SelectOnly({AWithOthers});
    EXPECT_FALSE(frame->Update(false)) << "no editor is allowed";
    // The editors are hidden even though Update answers false. The title pointer is still used
    // below, so hiding must deactivate the editor and not destroy it.
    EXPECT_EQ(frame->HideCount, 2);
    EXPECT_FALSE(title->IsActive());
    ASSERT_NE(Message(), nullptr);
    EXPECT_TRUE(Message()->IsActive());
    // The property name tells which message is shown: this one when no editor is allowed,
    // LabelNoProps when the element lists no property.
    EXPECT_EQ(Message()->GetPropertyName(), u"LabelNoPropsEd");
    EXPECT_EQ(frame->GetPropsReq().GetName(), u"EDC_PropsReq");
    EXPECT_EQ(frame->GetPropsReq().Count(), 1u);

    Source.SelectOnly({A2});
    EXPECT_TRUE(frame->Update(false));
    // The third hide: one for A1, one for AWithOthers and one for A2. The signature is compared
    // with the last one, so returning to a set shown earlier still counts as a change.
    EXPECT_EQ(frame->HideCount, 3);
    EXPECT_TRUE(title->IsActive());
    EXPECT_FALSE(Message()->IsActive());
}

TEST_F(EditorGUIFrameTest, AnUpdateDuringAnUpdateAnswersFalse)
{
    TCountingXMLFrame* frame = AddCountingFrame(u"TestEditA");
    frame->ReenterUpdate = true;
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    // Exactly one entry: the refused call came back before DoUpdate, which would have added
    // another.
    EXPECT_EQ(frame->Reentered, std::vector<bool>{false});
    EXPECT_EQ(frame->HideCount, 1);
}

TEST_F(EditorGUIFrameTest, NoListedPropertyShowsTheNoOptionsMessage)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({AWithoutProperties});
    // True here, unlike the case where properties are listed but no editor is allowed.
    EXPECT_TRUE(frame->Update(true));
    ASSERT_NE(Message(), nullptr);
    EXPECT_TRUE(Message()->IsActive());
    EXPECT_EQ(Message()->GetPropertyName(), u"LabelNoProps");
    EXPECT_FALSE(frame->GetRootED()->IsActive());
}

TEST_F(EditorGUIFrameTest, NothingSelectedOrNotActivatedHidesTheEditors)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    EXPECT_TRUE(frame->GetRootED()->IsActive());
    (void)Source.ClearSelection(false);
    // Hiding because nothing is selected counts as a successful update, and the root stays in
    // place, merely inactive.
    EXPECT_TRUE(frame->Update(false));
    EXPECT_FALSE(frame->GetRootED()->IsActive());

    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(false));
    EXPECT_TRUE(frame->GetRootED()->IsActive());
    // True reports a change of state, so the same call repeated below gives false.
    EXPECT_TRUE(frame->SetActivated(false, true));
    EXPECT_FALSE(frame->GetRootED()->IsActive());
    EXPECT_FALSE(frame->SetActivated(false, true));
}

TEST_F(EditorGUIFrameTest, AFrameWithoutSelectionIsNotBuiltAndAnswersFalse)
{
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    EXPECT_FALSE(frame->Update(false)) << "not activated, not built";
    EXPECT_EQ(frame->GetRootED(), nullptr);
}

TEST_F(EditorGUIFrameTest, TheScrollPositionSurvivesARebuildAndZeroStaysZero)
{
    // A window 30 pixels high makes the content overflow, which gives the scroll bar a range to
    // move in.
    Window.resize(320, 30);
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    Source.SelectOnly({A1, A2});
    EXPECT_TRUE(frame->Update(true));
    ASSERT_NE(Host(), nullptr);
    QScrollBar* bar = Host()->GetVertScrollBar();
    // QScrollBar limits a value to its maximum, so without this range the 10 set next would not be
    // kept.
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(10);
    ASSERT_NE(Testing::FindEditorByLabel(frame->GetRootED(), u"Gain:"), nullptr);

    (void)frame->SetActivated(false, true);
    Source.SelectOnly({A1, A2, B1});
    EXPECT_TRUE(frame->Update(true));
    EXPECT_EQ(Testing::FindEditorByLabel(frame->GetRootED(), u"Gain:"), nullptr)
        << "rebuilt for the shared editor alone";
    // The position has to come back after the old editors are gone, both in the bar and in the
    // frame's own copy. The rebuilt content must still overflow by at least 10, or the bar would
    // limit the value.
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(frame->GetVertScrollPos(), 10);

    // Zero is a position like others: after this rebuild the earlier 10 must not return.
    bar->setValue(0);
    (void)frame->SetActivated(false, true);
    Source.SelectOnly({A1, A2});
    EXPECT_TRUE(frame->Update(true));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(frame->GetVertScrollPos(), 0);
}

TEST_F(EditorGUIFrameTest, ALevelOneEditorScrollsWithTheHost)
{
    Window.resize(320, 30);
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    TQXMEditorBase* settings = Testing::FindEditorByLabel(frame->GetRootED(), u"Settings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->GetPanel(), nullptr);
    const int top = settings->GetPanel()->y();
    Host()->GetVertScrollBar()->setValue(12);
    // Scrolling by 12 moves the panel up by the same amount: one that was at y 20 is now at y 8.
    EXPECT_EQ(settings->GetPanel()->y(), top - 12);
    // Laid out again, it stays where the scrolled host shows it.
    frame->UpdateBounds();
    // A result of top would mean that the layout ignored the scroll position, and top - 24 that it
    // was subtracted twice.
    EXPECT_EQ(settings->GetPanel()->y(), top - 12);
}

TEST_F(EditorGUIFrameTest, XMLFramesKeepTheirNameAndGenericKeysStay)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* xml = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(xml->Update(true));
    // The refused call leaves the name as it was, so the key, which is the hash of class and frame
    // name, still matches it.
    EXPECT_FALSE(xml->SetFrameName(u"PAGE_A"));
    EXPECT_EQ(xml->GetFrameName(), u"GENERIC_GUI_FRAME");
    EXPECT_TRUE(xml->IsBuilt());
    // The class name is kept in upper case, yet the hash taken from the mixed-case spelling below
    // equals the key.
    EXPECT_EQ(xml->GetClassName(), u"TESTEDITA");
    EXPECT_EQ(xml->GetKey(), Definitions->GetXMLClassFrameHash(u"TestEditA", u"GENERIC_GUI_FRAME"));
    EXPECT_FALSE(xml->SetKey(xml->GetKey()));
    EXPECT_TRUE(xml->SetKey(xml->GetKey() + 1));

    Qxm_ctrls::TQXMEditorGUIFrame generic(&Container, u"GENERIC_GUI_FRAME");
    Qxm_ctrls::TQXMEditorGUIFrame other(&Container, u"GENERIC_GUI_FRAME");
    const std::uint32_t key = generic.GetKey();
    EXPECT_NE(key, 0u);
    EXPECT_EQ(generic.GetKey(), key);
    EXPECT_FALSE(generic.SetKey(key + 1));
    EXPECT_EQ(generic.GetKey(), key);
    // Both frames have the same container and name, so a generic key cannot be derived from these
    // alone.
    EXPECT_NE(other.GetKey(), key);
    EXPECT_TRUE(generic.SetFrameName(u"PAGE_A"));
    EXPECT_FALSE(generic.SetFrameName(u"PAGE_A"));
    EXPECT_EQ(generic.GetFrameName(), u"PAGE_A");
}

TEST_F(EditorGUIFrameTest, AnEntryHoldingAnotherEditorIsNotRemoved)
{
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    TFrameRecordingEditor first;
    TFrameRecordingEditor second;
    // The test rests on equal IDs: with different ones, removing second would fail merely because
    // no entry was found. Here the entry is found, and the editor it holds must be compared as
    // well.
    ASSERT_EQ(first.GetUniqueID(), second.GetUniqueID());
    EXPECT_TRUE(frame->AddActiveEditor(&first));
    EXPECT_FALSE(frame->RemoveActiveEditor(&second));
    ASSERT_EQ(frame->GetActiveEditors().count(first.GetUniqueID()), 1u);
    EXPECT_EQ(frame->GetActiveEditors().at(first.GetUniqueID()), &first);
    EXPECT_TRUE(frame->RemoveActiveEditor(&first));
    EXPECT_TRUE(frame->GetActiveEditors().empty());
}

TEST_F(EditorGUIFrameTest, ActiveEditorsRegisterUnderTheirUniqueID)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    TQXMEditorBase* title = Testing::FindEditorByLabel(frame->GetRootED(), u"Title:");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(frame->GetActiveEditors().count(title->GetUniqueID()), 1u);
    EXPECT_EQ(frame->GetActiveEditors().at(title->GetUniqueID()), title);
    Source.SelectOnly({AWithOthers});
    (void)frame->Update(false);
    // Hiding an editor also has to take it out of the map, or the frame would go on treating it as
    // active.
    EXPECT_EQ(frame->GetActiveEditors().count(title->GetUniqueID()), 0u);
}

TEST_F(EditorGUIFrameTest, TheFocusGoesBackToTheEditorThatHadIt)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    // This editor belongs to no tree, so the change of selection leaves it among the active
    // editors, and its counter shows when the frame gives the focus back.
    TFrameRecordingEditor focused;
    EXPECT_TRUE(frame->AddActiveEditor(&focused));
    EXPECT_TRUE(frame->SetFocusedEditorID(focused.GetUniqueID()));
    EXPECT_FALSE(frame->SetFocusedEditorID(focused.GetUniqueID()));

    Source.SelectOnly({A2});
    EXPECT_TRUE(frame->Update(false));
    EXPECT_EQ(focused.FocusCount, 1);
    EXPECT_TRUE(frame->RestoreEditorFocus());
    EXPECT_EQ(focused.FocusCount, 2);

    EXPECT_TRUE(frame->RemoveActiveEditor(&focused));
    // The ID is still remembered, but no active editor carries it, so there is nothing to focus
    // and the count stays at 2.
    EXPECT_FALSE(frame->RestoreEditorFocus());
    EXPECT_EQ(focused.FocusCount, 2);
}

TEST_F(EditorGUIFrameTest, TheFocusEnteringAnEditorsPanelIsRemembered)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    // Qt gives a widget the keyboard focus only while its window is active, so this comes before
    // setFocus.
    QApplication::setActiveWindow(&Window);
    (void)QTest::qWaitForWindowActive(&Window);
    TQXMEditorBase* level = Testing::FindEditorByLabel(frame->GetRootED(), u"Level:");
    ASSERT_NE(level, nullptr);
    level->GetPanel()->setFocusPolicy(Qt::StrongFocus);
    level->GetPanel()->setFocus();
    EXPECT_EQ(frame->GetFocusedEditorID(), level->GetUniqueID());

    Source.SelectOnly({A2});
    EXPECT_TRUE(frame->Update(false));
    // The change of selection must not overwrite the remembered ID, or the focus could not be
    // restored.
    EXPECT_EQ(frame->GetFocusedEditorID(), level->GetUniqueID());
    EXPECT_TRUE(frame->RestoreEditorFocus());
}

/// Ctrl pressed and released at virtual milliseconds after the frame was made, the timer
/// ticking every 100 ms for 400 ms, and what the active editors hear at the ticks.
struct TPickCase
{
    const char* Name;
    // The key is down from PressMs up to, but not including, ReleaseMs. A value of 1000 lies
    // beyond the 400 ms run, so that press or release never happens.
    std::int64_t PressMs;
    std::int64_t ReleaseMs;
    std::vector<bool> Heard;
};

class EditorFramePickTest : public FrameFixture, public testing::WithParamInterface<TPickCase>
{};

TEST_P(EditorFramePickTest, TheHighlightFollowsAHeldCtrlKey)
{
    const TPickCase& pick = GetParam();
    // The tick count starts just before its wrap, which the deadline must survive.
    Platform::TManualTimeSource clock((0x1'0000'0000LL - 150) * 1'000'000, 0);
    // The count wraps after 150 ms, between the ticks at 100 and 200 ms. A press first seen at 100
    // ms is thus timed across the wrap. The scope is opened before the frame is made, so the
    // frame's timer runs on this clock from its start.
    const Platform::TTimeSourceScope time(clock);
    Platform::Ui::TScriptedKeyState keys;
    Platform::Ui::SetKeyStateHook(&keys);
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
        TFrameRecordingEditor editor;
        EXPECT_TRUE(frame->AddActiveEditor(&editor));
        // Forty steps of 10 ms, with the timer due at 100, 200, 300 and 400 ms. The clock and the
        // key are set before the timer is checked, so a tick sees the key as it is at that moment.
        for (std::int64_t ms = 10; ms <= 400; ms += 10) {
            clock.Advance(10'000);
            keys.SetKeyDown(Platform::Ui::VK_CONTROL, ms >= pick.PressMs && ms < pick.ReleaseMs);
            (void)frame->GetTimer().CheckDue();
        }
        EXPECT_EQ(editor.Highlights, pick.Heard);
        (void)frame->RemoveActiveEditor(&editor);
    }
    // The hook points to the local key state, so it is cleared before that goes out of scope.
    Platform::Ui::SetKeyStateHook(nullptr);
}

// The tick that first sees the key down reports nothing, which is why the pressed cases hear three
// values and NeverHeld hears four. With Held250ms, the tick at 100 ms starts the wait, those at
// 200 and 300 ms report true, and the one at 400 ms reports false because the key went up at 340.
// With Held50ms the key is up again by 200 ms, so true is never heard.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    EditorFramePickTest,
    testing::Values(TPickCase{"Held50ms", 90, 140, {false, false, false}},
                    TPickCase{"Held250ms", 90, 340, {true, true, false}},
                    TPickCase{"StillHeld", 90, 1000, {true, true, true}},
                    TPickCase{"NeverHeld", 1000, 1000, {false, false, false, false}}),
    [](const testing::TestParamInfo<TPickCase>& param) { return std::string(param.param.Name); });

}  // namespace

}  // namespace FrameTests
