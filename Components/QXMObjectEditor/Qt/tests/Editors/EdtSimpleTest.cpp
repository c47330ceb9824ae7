#include "NamedSource.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EdtSimple.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <memory>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::UStringView;

using TNameSource = EditorTests::TNamedSource;

class EdtSimpleTest : public Testing::TQXMDataTest
{
protected:
    static void SetUpTestSuite() { (void)RegisterGenericEditors(); }

    std::unique_ptr<TQXMEditorBase> Create(UStringView label, UStringView property)
    {
        std::unique_ptr<TQXMEditorBase> editor(
            CreateEditorByName(u"stringro", nullptr, &Host, &Source, property));
        EXPECT_NE(dynamic_cast<TQXMEdt_Simple*>(editor.get()), nullptr);
        editor->SetLabelText(label);
        (void)editor->SetActive(true);
        return editor;
    }

    QWidget Host;
    TNameSource Source;
};

TEST_F(EdtSimpleTest, TheCaptionIsTheLabelATabAndTheValue)
{
    struct TCase
    {
        const char16_t* Label;
        const char16_t* Value;
        bool Locked;
        const char16_t* Caption;
    };
    const TCase cases[] = {
        {u"Name", u"Mixer 1", false, u"Name\tMixer 1"},
        {u"", u"Mixer 1", false, u"Mixer 1"},
        {u"Name", u"Mixer 1", true, u"Name\t"},
        {u"Name", u"", false, u"Name\t<EMPTY \"Name\">"},
    };
    for (const TCase& c : cases) {
        Source.Element.SetText(u"Name", c.Value);
        if (c.Locked)
            Source.LockGUI();
        auto editor = Create(c.Label, u"Name");
        EXPECT_EQ(editor->GetLabel()->text().toStdU16String(), UString(c.Caption))
            << UString(c.Caption).size();
        if (c.Locked)
            Source.UnlockGUI();
    }
}

TEST_F(EdtSimpleTest, AMissingPropertyShowsTheEmptyMarkAndAClearEmptiesTheCaption)
{
    auto editor = Create(u"", u"Missing");
    EXPECT_EQ(editor->GetLabel()->text(), "<EMPTY \"Missing\">");
    (void)editor->SetActive(false);
    EXPECT_TRUE(editor->GetLabel()->text().isEmpty());
}

TEST_F(EdtSimpleTest, ItsSizeFollowsTheCaptionPlusSlack)
{
    Source.Element.SetText(u"Name", u"Mixer 1");
    auto editor = Create(u"Name", u"Name");
    QLabel* label = editor->GetLabel();
    const int text =
        label->fontMetrics().size(Qt::TextExpandTabs | Qt::TextSingleLine, label->text()).width();
    EXPECT_EQ(label->width(), text + 50);
    EXPECT_EQ(editor->GetWidth(), label->x() + label->width());
    EXPECT_EQ(editor->GetHeight(), label->y() + label->height());
}

TEST_F(EdtSimpleTest, ItsTextsAndDocumentation)
{
    Source.Element.SetText(u"Name", u"Mixer 1");
    auto editor = Create(u"Name", u"Name");
    const UString debug = editor->GetDebugInfo();
    EXPECT_EQ(debug.find(u"ED_SimpleRO(Name) - DS("), 0u) << Platform::UStringToUtf8(debug);
    EXPECT_NE(debug.find(u", GUI-Init(YES) Visible(YES) Enabled(YES)"), UString::npos)
        << Platform::UStringToUtf8(debug);
    EXPECT_EQ(editor->GetDefinitionInfo().find(u"Name\tMixer 1\nEditor Definition ID/ChildID("),
              0u);
    const TQXMClassDocInfo* info = TQXMEdt_Simple::GetClassDocInfo();
    EXPECT_EQ(info, TQXMEdt_Simple::GetClassDocInfo());
    EXPECT_EQ(UString(info->Name), u"StringRO");
    ASSERT_EQ(info->ChildCount, 6);
    const char16_t* names[] = {u"data", u"options", u"enabled", u"visible", u"align", u"margins"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(UString(info->Children[i].Name), names[i]);
    ASSERT_EQ(info->Children[0].ChildCount, 1);
    EXPECT_EQ(UString(info->Children[0].Children[0].Name), u"String");
    EXPECT_EQ(UString(info->Children[0].Text), u"Folgende Typen werden unterstützt");
    EXPECT_EQ(UString(info->Children[1].Text), u"Zur Zeit nicht unterstützt");
    EXPECT_EQ(info->Children[1].ChildCount, 0);
    EXPECT_EQ(UString(info->Children[5].Text), u"Siehe ...");
}

}  // namespace
