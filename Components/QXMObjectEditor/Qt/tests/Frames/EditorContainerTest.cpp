/*
 * Tests the editor container alone and with a frame inside: how it names itself, which widget it
 * uses as host and who owns that widget, and which layout requests reach the current frame. The
 * layout tests select A1 and update an XML frame so that its editors exist, then look at the panel
 * of the Settings group. Two of them move that panel out of place, so its geometry tells whether a
 * request laid the frame out. The resize test changes the window and makes no request.
 */
#include "FrameFixture.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorHostFrame.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EdtSimple.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorContainerTestAccess.h>

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <string>

namespace FrameTests {

namespace {

using Qxm_ctrls::TQXMEditorContainer;

class EditorContainerTest : public FrameFixture
{
protected:
    /// The settings group's panel, which a layout gives the host's client width.
    QWidget* SettingsPanel(Qxm_ctrls::TQXMEditorGUIFrame& frame)
    {
        Qxm_ctrls::TQXMEditorBase* settings =
            Testing::FindEditorByLabel(frame.GetRootED(), u"Settings");
        // Null when the tree has no such group; the tests assert on the result before they use the
        // panel.
        return settings ? settings->GetPanel() : nullptr;
    }
};

bool StartsWith(const UString& text, UStringView start)
{
    // substr cuts the count to the length of the text, so a text shorter than start compares
    // unequal instead of reading past its end.
    return UStringView(text).substr(0, start.size()) == start;
}

TEST_F(EditorContainerTest, TheNameTellsTheParentControlAndTheContainer)
{
    const UString& name = Container.GetName();
    EXPECT_TRUE(StartsWith(name, u"EDC_PanelRight(0x")) << Platform::UStringToUtf8(name);
    EXPECT_EQ(name.back(), u')');
    // At least 26 characters: 17 up to and including 0x, eight digits and the closing bracket.
    // More digits pass too, as a wider address would give.
    EXPECT_GE(name.size(), std::u16string_view(u"EDC_PanelRight(0x12345678)").size());

    TQXMEditorContainer alone(0x01120003, nullptr, nullptr, &Provider);
    EXPECT_TRUE(StartsWith(alone.GetName(), u"EDC(0x"));
    EXPECT_NE(alone.GetName(), name);
    QWidget other;
    other.setObjectName(u"PanelLeft");
    EXPECT_TRUE(alone.SetParentControl(&other));
    // The answer tells whether the parent changed, so setting the same one again gives false.
    EXPECT_FALSE(alone.SetParentControl(&other));
    EXPECT_TRUE(StartsWith(alone.GetName(), u"EDC_PanelLeft(0x")) << "the name is made again";
    EXPECT_EQ(alone.GetHostControl()->parentWidget(), &other);
    // The widget other is declared last and so destroyed first, and a QWidget deletes its
    // children, the host among them. The parent is therefore cleared while both still exist.
    EXPECT_TRUE(alone.SetParentControl(nullptr));
}

TEST_F(EditorContainerTest, AnOwnHostFillsTheParentControlAndScrolls)
{
    QWidget* host = Container.GetHostControl();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Container.OwnsHost());
    EXPECT_EQ(host->objectName(), u"Frame_EDC_PanelRight");
    EXPECT_EQ(host->parentWidget(), &Window);
    EXPECT_EQ(host->geometry(), Window.rect());
    Window.resize(200, 150);
    // No events are processed after the resize, so the host has to follow within the call itself.
    EXPECT_EQ(host->geometry(), Window.rect());
    auto* frameHost = dynamic_cast<Qxm_ctrls::TQXMEditorHostFrame*>(host);
    ASSERT_NE(frameHost, nullptr);
    EXPECT_TRUE(frameHost->GetVertScrollBar()->hasTracking());
    EXPECT_TRUE(frameHost->GetHorzScrollBar()->hasTracking());

    TQXMEditorContainer alone(0x01120003, nullptr, nullptr, &Provider);
    EXPECT_EQ(alone.GetHostControl()->objectName(), u"Frame_EDC_NOPARENT");
    EXPECT_EQ(alone.GetInfoControllerType(), 0x01120003u);
    EXPECT_EQ(alone.GetProvider(), &Provider);
    EXPECT_EQ(alone.GetFrameName(), u"GENERIC_GUI_FRAME");
    EXPECT_FALSE(alone.IsActive());
}

TEST_F(EditorContainerTest, AHostFromTheEventIsUsedAndLeftToItsMaker)
{
    auto supplied = std::make_unique<QWidget>();
    // The plain pointer goes to the container while the unique_ptr keeps ownership, so a container
    // that deleted its host would cause a double delete here.
    QWidget* handed = supplied.get();
    {
        TQXMEditorContainer container(
            0x01120003, &Window, nullptr, &Provider,
            [handed](TQXMEditorContainer&, QWidget*& host) { host = handed; });
        EXPECT_EQ(container.GetHostControl(), handed);
        EXPECT_FALSE(container.OwnsHost());
    }
    EXPECT_EQ(supplied->objectName(), QString()) << "still alive and unnamed";
}

TEST_F(EditorContainerTest, TheMessageEditorIsOneReadOnlyEditorOnTheHost)
{
    Qxm_ctrls::TQXMEditorBase* message = Container.GetMessageEditor();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Container.GetMessageEditor(), message);
    EXPECT_EQ(Container.FindMessageEditor(), message);
    EXPECT_NE(dynamic_cast<Qxm_ctrls::TQXMEdt_Simple*>(message), nullptr);
    EXPECT_TRUE(message->IsExternallyOwned());
    EXPECT_TRUE(message->GetPropertyName().empty());
    EXPECT_EQ(message->GetPanel()->parentWidget(), Container.GetHostControl());
}

TEST_F(EditorContainerTest, ALayoutRequestLaysTheShownFrameOutAgain)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    QWidget* panel = SettingsPanel(*frame);
    ASSERT_NE(panel, nullptr);
    frame->UpdateBounds();
    const QRect placed = panel->geometry();
    // The shift of 300 is a marker: the panel gets back to the placed rectangle only if a layout
    // runs. The request that is ignored leaves the shift in place for the next one.
    panel->move(placed.x(), placed.y() + 300);
    Container.RequestLayout(&Container);
    EXPECT_NE(panel->geometry(), placed) << "asked by itself: nothing";
    Container.RequestLayout(nullptr);
    EXPECT_EQ(panel->geometry(), placed);

    (void)frame->SetActivated(false, false);
    // The answered request undid the shift, so the panel is moved again before the inactive frame
    // is tried.
    panel->move(placed.x(), placed.y() + 300);
    Container.RequestLayout(nullptr);
    EXPECT_NE(panel->geometry(), placed) << "an inactive frame is not laid out";
}

TEST_F(EditorContainerTest, ANestedContainerAsksTheOutermostOne)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    QWidget* panel = SettingsPanel(*frame);
    ASSERT_NE(panel, nullptr);
    frame->UpdateBounds();
    const QRect placed = panel->geometry();

    QWidget inner;
    TQXMEditorContainer nested(0x01120003, &inner, nullptr, &Provider);
    EXPECT_TRUE(nested.SetParentContainer(&Container));
    EXPECT_FALSE(nested.SetParentContainer(&Container));
    EXPECT_EQ(nested.GetParentContainer(), &Container);
    panel->move(placed.x(), placed.y() + 300);
    // The argument names the container that asked. A request that came from the outer container
    // must not be sent back to it, while one with no sender travels up from the nested container
    // and lays out the outer frame.
    nested.RequestLayout(&Container);
    EXPECT_NE(panel->geometry(), placed) << "not back to the container that asked";
    nested.RequestLayout(nullptr);
    EXPECT_EQ(panel->geometry(), placed);
}

TEST_F(EditorContainerTest, AResizedHostLaysItsFrameOutAtTheNewWidth)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    QWidget* panel = SettingsPanel(*frame);
    ASSERT_NE(panel, nullptr);
    auto* host = dynamic_cast<Qxm_ctrls::TQXMEditorHostFrame*>(Container.GetHostControl());
    ASSERT_NE(host, nullptr);
    Window.resize(Window.width() + 300, Window.height());
    EXPECT_EQ(panel->width(), host->GetClientWidth());
    // The comparison with the client width alone would also pass if both were too narrow, so a
    // fixed lower bound is checked as well.
    EXPECT_GE(panel->width(), 600);
}

}  // namespace

}  // namespace FrameTests
