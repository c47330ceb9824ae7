// The page-control editor in a class's frame: further frames of the object's class on tab
// pages, each built by a container of the editor's own, which never nests a frame that an
// outer container shows.

#include "ContainerFixture.h"

#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorHostFrame.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditCheckBox.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPageControl.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace ContainerTests {

namespace {

using Qxm_ctrls::TQXMEdit_PageControl;

/// The first page-control editor of the tree, depth first; null without one.
TQXMEdit_PageControl* FindPageControl(Qxm_ctrls::TQXMEditorBase* editor)
{
    // Ends the recursion and also lets callers pass the root of a missing frame without a check of
    // their own.
    if (!editor)
        return nullptr;
    // The editor itself is tried before its children, so an outer page control is found before one
    // that lies deeper in the tree.
    if (auto* pages = dynamic_cast<TQXMEdit_PageControl*>(editor))
        return pages;
    for (const Qxm_ctrls::TQXMChildEditorPtr& child : editor->GetChildren()) {
        if (TQXMEdit_PageControl* found = FindPageControl(child.get()))
            return found;
    }
    return nullptr;
}

/// Counts the size changes of a control.
class TPageResizeCounter : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so the counter may end before
    // the widget it watches.
    explicit TPageResizeCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++Count;
        // False passes the event on; returning true would keep the control from handling its own
        // resize.
        return false;
    }
    int Count = 0;
};

// The tests work on B1, whose class has the page frames, and use the fixture's container as the
// outer one. The helpers look editors up through the current frames and give null when a link of
// the chain is missing.
class EditorContainerPageControlTest : public ContainerFixture
{
protected:
    EditorContainerPageControlTest()
    {
        // Count gets its value before a frame is shown, so the editor on the second page has
        // something to display from the start.
        Source.Objects[B1]->SetText(u"Count", u"12");
        Window.resize(360, 200);
    }

    /// The frame's page control with the booth object selected; null without one.
    TQXMEdit_PageControl* Show(UStringView frameName)
    {
        // The name is set before the activation and the selection follows last, so the first frame
        // built for B1 is already the one asked for.
        Container->SetFrameName(frameName);
        EXPECT_TRUE(Container->SetActive(true));
        Source.Select({B1});
        return FindPageControl(Current() ? Current()->GetRootED() : nullptr);
    }
    // The name of a page is kept as its widget's objectName and is separate from the tab's text,
    // which Captions() reads. The two can differ: "PAGE_A" is captioned "First page".
    static std::vector<UString> PageNames(const QTabWidget& pages)
    {
        std::vector<UString> names;
        for (int i = 0; i < pages.count(); ++i)
            names.push_back(pages.widget(i)->objectName().toStdU16String());
        return names;
    }
    static std::vector<UString> Captions(const QTabWidget& pages)
    {
        std::vector<UString> captions;
        for (int i = 0; i < pages.count(); ++i)
            captions.push_back(pages.tabText(i).toStdU16String());
        return captions;
    }
    /// The editor of the label in the frame the nested container shows; null without one.
    static Qxm_ctrls::TQXMEditorBase* Nested(TQXMEdit_PageControl& pages, UStringView label)
    {
        // The editor may have no nested container yet, and the container may show no frame; both
        // cases give null, like an unknown label.
        Qxm_ctrls::TQXMEditorContainer* nested = pages.FindPagesContainer();
        Qxm_ctrls::TQXMEditorGUIFrame* frame = nested ? nested->GetCurrentFrame() : nullptr;
        return frame ? Testing::FindEditorByLabel(frame->GetRootED(), label) : nullptr;
    }
};

TEST_F(EditorContainerPageControlTest, OnePagePerFrameCaptionedByTheFrameAndTheFirstShown)
{
    TQXMEdit_PageControl* pages = Show(u"PAGES");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->IsActive()) << "the object has no property named like the frames";
    QTabWidget* control = pages->GetPageControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(PageNames(*control), (std::vector<UString>{u"PAGE_A", u"PAGE_B"}));
    EXPECT_EQ(Captions(*control), (std::vector<UString>{u"First page", u"Second page"}));
    EXPECT_EQ(control->currentIndex(), 0);
    // geometry() is relative to the parent, so being equal to the panel's content rectangle means
    // that the tabs fill the panel.
    EXPECT_EQ(control->geometry(), pages->GetPanel()->contentsRect()) << "client-aligned";

    Qxm_ctrls::TQXMEditorContainer* nested = pages->FindPagesContainer();
    ASSERT_NE(nested, nullptr);
    // The nested container knows the outer one as its parent but has the same master, so both
    // follow one selection.
    EXPECT_EQ(nested->GetParentContainer(), Container.get());
    EXPECT_EQ(nested->GetMaster(), &Source);
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_A");
    // A frame is keyed by the class of the object together with the frame name, so equal names in
    // two classes stay apart.
    EXPECT_EQ(nested->GetCurrentKey(), FrameKey(u"TestEditB", u"PAGE_A"));
    EXPECT_EQ(nested->GetParentControl(), control->widget(0));
    EXPECT_EQ(nested->GetHostControl()->parentWidget(), control->widget(0));
    Qxm_ctrls::TQXMEditorBase* title = Nested(*pages, u"Title:");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsActive());
    EXPECT_TRUE(title->GetPanel()->isVisible());

    // Each page carries its index and name beneath the nested frame.
    for (int i = 0; i < control->count(); ++i) {
        // Only direct children are searched. The nested frame also lies beneath the page, and a
        // deep search could return one of its labels instead.
        auto* label = control->widget(i)->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), QPoint(0, 0));
        EXPECT_EQ(label->text(), i == 0 ? QStringLiteral("0 <TabSheet TExt> PAGE_A")
                                        : QStringLiteral("1 <TabSheet TExt> PAGE_B"));
    }
    // The editor answers for its page names as properties even when the list of objects is empty.
    EXPECT_TRUE(pages->HasProperty(u"PAGE_A", Bo_ns::TObjectsList()));
}

TEST_F(EditorContainerPageControlTest, AnotherPageShowsItsFrameAndTheOuterFrameIsLaidOutAgain)
{
    TQXMEdit_PageControl* pages = Show(u"PAGES");
    ASSERT_NE(pages, nullptr);
    QTabWidget* control = pages->GetPageControl();
    Qxm_ctrls::TQXMEditorContainer* nested = pages->FindPagesContainer();
    ASSERT_TRUE(control && nested);
    // Saved now, because the same nested container serves both pages and its content height
    // changes with the switch.
    const std::int32_t heightA = nested->GetContentHeight();
    EXPECT_EQ(pages->GetHeight(), heightA + TQXMEdit_PageControl::ExtraHeight);

    // Installed after the first layout, so it counts only what the page change causes.
    TPageResizeCounter resizes(pages->GetPanel());
    // The tab widget signals the change within this call, so the checks follow at once without
    // processing events.
    control->setCurrentIndex(1);
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_B");
    EXPECT_EQ(nested->GetCurrentKey(), FrameKey(u"TestEditB", u"PAGE_B"));
    // The container's host is moved to the page now shown; no second container is made for it.
    EXPECT_EQ(nested->GetHostControl()->parentWidget(), control->widget(1));
    ASSERT_NE(Nested(*pages, u"Count:"), nullptr);
    EXPECT_TRUE(Nested(*pages, u"Count:")->IsActive());
    // Only the shown page's frame is searched, so the first page's editor is no longer found.
    EXPECT_EQ(Nested(*pages, u"Title:"), nullptr);

    const std::int32_t heightB = nested->GetContentHeight();
    EXPECT_LT(heightB, heightA) << "one editor against two";
    EXPECT_EQ(pages->GetHeight(), heightB + TQXMEdit_PageControl::ExtraHeight);
    EXPECT_EQ(pages->GetPanel()->height(), pages->GetHeight());
    // Height and panel are both updated by the switch, but the panel must change its size in one
    // go, not once for the nested and again for the outer layout.
    EXPECT_EQ(resizes.Count, 1) << "the outer frame is laid out once";

    QWidget* page = control->widget(1);
    auto* outerHost = dynamic_cast<Qxm_ctrls::TQXMEditorHostFrame*>(Container->GetHostControl());
    ASSERT_NE(outerHost, nullptr);
    // The page may be larger than its content but not smaller, or the nested frame would be cut
    // off.
    EXPECT_GE(page->height(), heightB);
    EXPECT_GE(page->width(), outerHost->GetClientWidth());

    control->setCurrentIndex(0);
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_A");
    // Back on the first page the height is exactly the old one, so nothing adds up over repeated
    // switches.
    EXPECT_EQ(pages->GetHeight(), heightA + TQXMEdit_PageControl::ExtraHeight);
}

TEST_F(EditorContainerPageControlTest, AMissingFrameGivesAnEmptyPageAndANumberAnUnnamedOne)
{
    TQXMEdit_PageControl* pages = Show(u"PAGES_MORE");
    ASSERT_NE(pages, nullptr);
    QTabWidget* control = pages->GetPageControl();
    Qxm_ctrls::TQXMEditorContainer* nested = pages->FindPagesContainer();
    ASSERT_TRUE(control && nested);
    // An entry without a usable frame still gets its page, which keeps the tab indexes in step
    // with the list: the third tab is the missing PAGE_C and the fourth the number.
    EXPECT_EQ(PageNames(*control), (std::vector<UString>{u"PAGE_A", u"PAGE_B", u"PAGE_C", u""}));
    // Without a frame there is no caption to take, so "PAGE_C" shows its name. The entry given as
    // a number has neither name nor caption.
    EXPECT_EQ(Captions(*control),
              (std::vector<UString>{u"First page", u"Second page", u"PAGE_C", u""}));

    control->setCurrentIndex(2);
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_C");
    EXPECT_EQ(nested->GetCurrentFrame(), nullptr);
    EXPECT_EQ(nested->GetContentHeight(), 0);
    // With a content height of 0 only the fixed extra remains, so an empty page shrinks the editor
    // and does not keep the height of the page before.
    EXPECT_EQ(pages->GetHeight(), TQXMEdit_PageControl::ExtraHeight);

    control->setCurrentIndex(3);
    EXPECT_EQ(nested->GetFrameName(), u"");
    EXPECT_EQ(Nested(*pages, u"Title:"), nullptr);
}

TEST_F(EditorContainerPageControlTest, APageNamingTheFrameThatHoldsItStaysEmpty)
{
    TQXMEdit_PageControl* pages = Show(u"PAGE_LOOP");
    ASSERT_NE(pages, nullptr);
    QTabWidget* control = pages->GetPageControl();
    Qxm_ctrls::TQXMEditorContainer* nested = pages->FindPagesContainer();
    ASSERT_TRUE(control && nested);
    // The name is taken over although its frame is refused, so the container still tells which
    // page is chosen.
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_LOOP");
    EXPECT_EQ(nested->GetCurrentFrame(), nullptr) << "refused: shown by the outer container";
    // The refusal has to come before the frame is built. Building it would make another page
    // control whose first page names the same frame, and so on without end.
    EXPECT_EQ(nested->GetFrames().count(FrameKey(u"TestEditB", u"PAGE_LOOP")), 0u)
        << "not even built";

    // The refusal concerns the first page only; the same container shows the second one as usual.
    control->setCurrentIndex(1);
    EXPECT_EQ(nested->GetCurrentKey(), FrameKey(u"TestEditB", u"PAGE_B"));
    EXPECT_NE(Nested(*pages, u"Count:"), nullptr);
}

TEST_F(EditorContainerPageControlTest, OverSeveralObjectsThePageNamingTheOuterFrameStaysEmpty)
{
    (void)Source.AddChecked(u"TestEditB", u"Hall", false);
    // The source lists its objects anew only for another context.
    (void)Source.SetContext(nullptr, false, nullptr);
    Source.Attach();
    Container->SetFrameName(u"PAGE_LOOP");
    // The new context may have switched the container on already.
    (void)Container->SetActive(true);
    // 4 is the index of the object added above. Together with B1 it makes a selection of two
    // objects of the same class.
    Source.Select({B1, 4});
    Qxm_ctrls::TQXMEditorGUIFrame* outer = Current();
    ASSERT_NE(outer, nullptr);
    // The outer frame is a generic one here, so the nested container must recognise the repeated
    // frame name without a class frame around it.
    EXPECT_EQ(dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(outer), nullptr) << "generic";
    TQXMEdit_PageControl* pages = FindPageControl(outer->GetRootED());
    ASSERT_NE(pages, nullptr);
    Qxm_ctrls::TQXMEditorContainer* nested = pages->FindPagesContainer();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetFrameName(), u"PAGE_LOOP");
    EXPECT_EQ(nested->GetCurrentFrame(), nullptr);

    pages->GetPageControl()->setCurrentIndex(1);
    // Another page works over several objects as well, which shows that the empty first page comes
    // from the repeated name and not from the selection.
    ASSERT_NE(nested->GetCurrentFrame(), nullptr);
    EXPECT_NE(Nested(*pages, u"Count:"), nullptr);
}

TEST_F(EditorContainerPageControlTest, TheNestedFrameWritesAndFollowsTheSelection)
{
    TQXMEdit_PageControl* pages = Show(u"PAGES");
    ASSERT_NE(pages, nullptr);
    auto* muted = dynamic_cast<Qxm_ctrls::TQXMEdit_CheckBox*>(Nested(*pages, u"Muted"));
    ASSERT_NE(muted, nullptr);
    QCheckBox* box = muted->GetCheckBox();
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(Source.Muted(B1));
    // The nested editor writes through the shared master, so its change lands as one step in the
    // same undo list as the outer frame's changes.
    EXPECT_EQ(Testing::UndoStepCount(Source.Undo), 1u);

    // Leaving for an object of a class without the frame puts the nested frame away.
    Source.Select({A1});
    // Fails only if the old editor is still active and the current frame still holds a page
    // control. Reading the old pointer relies on the outer container keeping the frame it has put
    // away.
    EXPECT_FALSE(pages->IsActive() && Current() && FindPageControl(Current()->GetRootED()));
    Source.Select({B1});
    // Searched again instead of reusing the first pointer, since the test does not require the
    // frame to be the same one as before.
    TQXMEdit_PageControl* again = FindPageControl(Current() ? Current()->GetRootED() : nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsActive());
    ASSERT_NE(again->FindPagesContainer(), nullptr);
    EXPECT_TRUE(again->FindPagesContainer()->IsActive());
}

TEST_F(EditorContainerPageControlTest, WithoutAFrameShownTheEditorMeasuresOnlyItsExtras)
{
    // The editor is made directly and without a frame. The unique_ptr owns it and lets it go while
    // the fixture's window still exists.
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> editor(
        TQXMEdit_PageControl::CreateEditor(nullptr, &Window, &Source, u"PAGE_A"));
    auto* pages = dynamic_cast<TQXMEdit_PageControl*>(editor.get());
    ASSERT_NE(pages, nullptr);
    // No container exists to be measured, so the size consists of the editor's own extras alone,
    // 20 by 35.
    EXPECT_TRUE(pages->CalcSize());
    EXPECT_EQ(pages->FindPagesContainer(), nullptr) << "measuring makes no container";
    EXPECT_EQ(pages->GetWidth(), 20);
    EXPECT_EQ(pages->GetHeight(), 35);
}

TEST_F(EditorContainerPageControlTest, TheRowAndTheDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    // The loop does not stop at a match, so if the type name occurred twice, the later row would
    // be taken.
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_PageControl")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    // Comparing the function pointers shows that the row creates this editor type, without
    // building one.
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_PageControl::CreateEditor);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_PageControl::GetClassDocInfo();
    ASSERT_NE(row->DocFunc, nullptr);
    EXPECT_EQ(row->DocFunc(), record);
    EXPECT_EQ(UStringView(record->Name), u"PageControl");
    // The texts are compared letter for letter, so a new wording in the record has to be carried
    // over here.
    EXPECT_EQ(UStringView(record->Text), u"Ist ein Textfeld mit dem der Inhalt einer Property "
                                         u"(Variable) dargestellt oder verändert werden kann.");
    // Asserted and not just expected, because the lines below read the children by index and would
    // run past the end of a shorter list.
    ASSERT_EQ(record->ChildCount, 6);
    const char16_t* names[] = {u"data", u"options", u"enabled", u"visible", u"align", u"margins"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(UStringView(record->Children[i].Name), names[i]);
    EXPECT_EQ(UStringView(record->Children[0].Text),
              u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt");
    ASSERT_EQ(record->Children[0].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[0].Children[0].Name), u"guiframe name");
    EXPECT_EQ(UStringView(record->Children[1].Text), u"Unterstüte Options");
    ASSERT_EQ(record->Children[1].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[1].Children[0].Name), u"PickProperty");
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(UStringView(record->Children[i].Text), u"Siehe ...");
}

TEST_F(EditorContainerPageControlTest, TwoPagesGolden)
{
    ASSERT_NE(Show(u"PAGES"), nullptr);
    (void)QTest::qWaitForWindowExposed(&Window);
    // A focused control may draw a focus frame or a blinking cursor, which would make the picture
    // differ from run to run.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Lets pending layout and paint events finish, including the repaint after the focus was
    // cleared, before the picture is taken.
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*Container->GetHostControl(), "container_page_control");
}

}  // namespace

}  // namespace ContainerTests
