#include "LayoutFixture.h"
#include "NamedSource.h"

#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EdtSimple.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using EditorTests::ActivateTree;
using EditorTests::LayOut;
using EditorTests::TEditorDefinition;
using EditorTests::TLayoutFrame;
using EditorTests::TSizedEditor;

constexpr int TreeTop = 1;
constexpr int TreeLeft = 3;

/// Hand-built trees on a shown host, as a frame builds them from definitions.
class EditorTreeGolden : public Testing::TQXMDataTest
{
protected:
    static void SetUpTestSuite() { (void)RegisterGenericEditors(); }

    EditorTreeGolden()
        : Root(&Frame, &Host, nullptr, TQXMEDGroupKind::gkRoot)
    {
        Frame.SetRoot(&Root);
        Source.Element.SetText(u"Name", u"Mixer 1");
        Source.Element.SetText(u"Kind", u"Console");
        Source.Element.SetText(u"Site", u"Studio 2");
    }
    TEditorDefinition* Define(int align, const char16_t* margins, const char16_t* options = u"")
    {
        auto& definition = Definitions.emplace_back(std::make_unique<TEditorDefinition>());
        definition->SetNumber(u"Align", align);
        definition->SetText(u"Margins", margins);
        definition->SetText(u"Options", options);
        return definition.get();
    }
    TQXMEdit_EDGroup*
    AddGroup(TQXMEDGroupKind kind, const char16_t* label, const char16_t* options = u"")
    {
        auto* group = new TQXMEdit_EDGroup(&Frame, Root.GetChildHost(), &Source, kind);
        Root.AddChild(group);
        group->SetLabelText(label);
        group->SetDefinition(Define(TreeTop, u"4,4,4,0", options));
        return group;
    }
    void AddSimple(TQXMEditorBase& parent, const char16_t* label, const char16_t* property)
    {
        TQXMEditorBase* editor =
            CreateEditorByName(u"StringRO", &Frame, parent.GetChildHost(), &Source, property);
        ASSERT_NE(editor, nullptr);
        parent.AddChild(editor);
        editor->SetLabelText(label);
        editor->SetDefinition(Define(TreeTop, u"0,0,0,0"));
    }
    void Show(int width, int height)
    {
        Host.resize(width, height);
        ActivateTree(Root);
        LayOut(Root);
        Host.show();
        Testing::WaitForFrame(Host);
    }

    QWidget Host;
    TLayoutFrame Frame;
    EditorTests::TNamedSource Source;
    std::vector<std::unique_ptr<TEditorDefinition>> Definitions;
    TQXMEdit_EDGroup Root;
};

TEST_F(EditorTreeGolden, AGroupBoxHoldingTwoReadOnlyEditors)
{
    TQXMEdit_EDGroup* box = AddGroup(TQXMEDGroupKind::gkGroupBox, u"Inputs");
    AddSimple(*box, u"Name", u"Name");
    AddSimple(*box, u"Kind", u"Kind");
    Show(300, 90);
    Testing::ExpectMatchesGolden(Host, "editors_group_box");
}

TEST_F(EditorTreeGolden, ACollapsiblePanelOpenAndCollapsed)
{
    TQXMEdit_EDGroup* panel = AddGroup(TQXMEDGroupKind::gkPanel, u"Details", u"$ShowHeader:1");
    AddSimple(*panel, u"Name", u"Name");
    AddSimple(*panel, u"Kind", u"Kind");
    AddSimple(Root, u"Site", u"Site");
    Show(260, 90);
    Testing::ExpectMatchesGolden(Host, "editors_panel_open");
    panel->HeaderClick();
    Testing::WaitForFrame(Host);
    Testing::ExpectMatchesGolden(Host, "editors_panel_collapsed");
}

TEST_F(EditorTreeGolden, TwoLeftAlignedEditorsShareTheRowBelowATopAlignedOne)
{
    struct TBox
    {
        int Width;
        int Height;
        int Align;
        QColor Colour;
    };
    const TBox boxes[] = {{280, 24, TreeTop, QColor(0x40, 0x70, 0xC0)},
                          {100, 20, TreeLeft, QColor(0xC0, 0x40, 0x40)},
                          {120, 20, TreeLeft, QColor(0x40, 0xA0, 0x50)}};
    for (const TBox& box : boxes) {
        auto* editor = new TSizedEditor(&Frame, &Host, box.Width, box.Height,
                                        static_cast<std::int8_t>(box.Align), {2, 2, 2, 2});
        Root.AddChild(editor);
        QWidget* panel = editor->GetPanel();
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, box.Colour);
        panel->setPalette(palette);
    }
    Show(300, 60);
    Testing::ExpectMatchesGolden(Host, "editors_row_layout");
}

}  // namespace
