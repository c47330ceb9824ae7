// The logic link editors over project objects with logic-id properties of their own; every
// action lands in the recording controller, which still runs the property changes.

#include "../AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditLogicIDs.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/TestSupport/RecordingDataController.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qxm_ctrls::TQXMEdit_LogicLink;
using Qxm_ctrls::TQXMEdit_LogicLinkMulti;

/// A project object whose logic-id properties are the names it is made with.
class TLogicItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TLogicItem")

    explicit TLogicItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        SetGroupIndex(u"Main", 1);
    }
    void AddLogics(std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttyp(u"QV5_LOGICID", this, nullptr),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        }
    }
    Qvd_ns::TLogicID* Logic(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject())
                                             : nullptr;
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    Platform::UString GetTypeText() const override { return u"LogicItem"; }
};

class QXMEditLogicIDsTest : public AudioFrmFixture
{
protected:
    QXMEditLogicIDsTest()
    {
        Qxm_ctrls::RegisterProductEditors();
        First = dynamic_cast<TLogicItem*>(LogicItems.Insert(Bo_ns::END));
        Second = dynamic_cast<TLogicItem*>(LogicItems.Insert(Bo_ns::END));
        EXPECT_TRUE(First && Second);
        First->AddLogics({u"A", u"C"});
        Second->AddLogics({u"A"});
        Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller.SetContext(&LogicItems, true, nullptr);
        (void)Controller.SelectIndex(0);
        EditorHost.resize(500, 200);
    }
    ~QXMEditLogicIDsTest() override { Editor.reset(); }

    template <class TEditor>
    TEditor& Make(const char16_t* data)
    {
        auto* editor = new TEditor(&GUIFrame, &EditorHost, &Controller, data);
        Editor.reset(editor);
        editor->SetLabelText(u"Logic");
        EXPECT_TRUE(editor->SetActive(true));
        editor->EndUpdate();
        return *editor;
    }
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    LogicDrag(std::initializer_list<Qvd_ns::TLogicID*> ids)
    {
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        for (Qvd_ns::TLogicID* id : ids)
            drag->AddSrcObject(id->AsEditObject());
        return drag;
    }
    std::vector<std::string> RowNames(TQXMEdit_LogicLinkMulti& editor)
    {
        std::vector<std::string> names;
        for (const Platform::UString& name : editor.GetProperties())
            names.push_back(Platform::UStringToUtf8(name));
        return names;
    }

    Bo_ns::TBOVector<TLogicItem> LogicItems{&Device, 10, u"LogicItems", 0};
    TLogicItem* First = nullptr;
    TLogicItem* Second = nullptr;
    TRecordingDataController Controller;
    Qxm_ctrls::TQXMEditorContainer Container{0, &Host, nullptr, &App.Provider};
    Qxm_ctrls::TQXMEditorGUIFrame GUIFrame{&Container, u"LogicIDsTest"};
    QWidget EditorHost;
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> Editor;
};

TEST_F(QXMEditLogicIDsTest, TheAliasesMakeBothEditors)
{
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> single(
        Qxm_ctrls::CreateEditorByName(u"LogicLink", &GUIFrame, &EditorHost, &Controller, u"A"));
    EXPECT_NE(dynamic_cast<TQXMEdit_LogicLink*>(single.get()), nullptr);
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> multi(Qxm_ctrls::CreateEditorByName(
        u"LogicLinkMulti", &GUIFrame, &EditorHost, &Controller, u"A,C"));
    EXPECT_NE(dynamic_cast<TQXMEdit_LogicLinkMulti*>(multi.get()), nullptr);
}

TEST_F(QXMEditLogicIDsTest, ALogicDroppedOnTheLinkIsOneUndoableChange)
{
    First->Logic(u"A")->ReInit(0x01000900);
    auto& editor = Make<TQXMEdit_LogicLink>(u"A");
    ASSERT_NE(editor.GetLink(), nullptr);
    EXPECT_EQ(editor.GetLink()->GetLogicID(), First->Logic(u"A"));
    Qvd_ns::TLogicID dropped(0x01000920, 0);
    editor.GetLink()->AssignLogicID(&dropped, true);
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(First->Logic(u"A")->GetValue(), 0x01000920u);
    Project.Undo.Undo();
    // The undo may bring the item back as a new object.
    auto* restored = dynamic_cast<TLogicItem*>(LogicItems[0]);
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->Logic(u"A"), nullptr);
    EXPECT_EQ(restored->Logic(u"A")->GetValue(), 0x01000900u);
}

TEST_F(QXMEditLogicIDsTest, TheButtonShowsThePickerAndTheFocusedButtonPreparesIt)
{
    auto& editor = Make<TQXMEdit_LogicLink>(u"A");
    editor.GetSelectButton()->click();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, 1128u);
    EXPECT_EQ(shown[0].WParam,
              reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(editor.GetLink())));
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(
                                   static_cast<Qvd_ns::ILogicID*>(First->Logic(u"A"))));

    editor.RestoreFocus();
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT).empty());
    EditorHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    EditorHost.activateWindow();
    editor.GetSelectButton()->setFocus();
    ASSERT_TRUE(editor.GetSelectButton()->hasFocus());
    editor.RestoreFocus();
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT).size(), 1u);
}

TEST_F(QXMEditLogicIDsTest, BothEditorsReleaseThePickerFromTheirLinkOnDestruction)
{
    Make<TQXMEdit_LogicLink>(u"A");
    Editor.reset();
    Make<TQXMEdit_LogicLinkMulti>(u"A,C");
    Editor.reset();
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER, 1141u);
    EXPECT_EQ(released[0].LParam, 2);
    EXPECT_EQ(released[1].LParam, 2);
}

TEST_F(QXMEditLogicIDsTest, TheListLeavesOutTheNamesTheObjectLacks)
{
    auto& editor = Make<TQXMEdit_LogicLinkMulti>(u"A, B ,C");
    EXPECT_EQ(RowNames(editor), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(editor.GetTree()->RootNodeCount(), 2u);
    EXPECT_EQ(editor.GetTree()->NodeDataSize(), 16u);
    EXPECT_EQ(editor.GetTree()->ColumnText(0), u"Logic");
    EXPECT_EQ(editor.GetTree()->ColumnText(1), u"Source");
    EXPECT_EQ(editor.GetRememberedRow(), 0);
    EXPECT_TRUE(editor.GetSelectButton()->isEnabled());
}

TEST_F(QXMEditLogicIDsTest, AfterAClearFewerRowsFallBackToTheFirst)
{
    auto& editor = Make<TQXMEdit_LogicLinkMulti>(u"A,C");
    auto* tree = editor.GetTree();
    Virtualtrees::PVirtualNode second = tree->GetChildAt(nullptr, 1);
    tree->SelectNode(second);
    tree->SetFocusedNode(second);
    editor.DoClear();
    EXPECT_EQ(editor.GetRememberedRow(), 1);
    EXPECT_EQ(tree->RootNodeCount(), 0u);
    (void)Controller.SelectIndex(1);
    editor.Update();
    EXPECT_EQ(RowNames(editor), (std::vector<std::string>{"A"}));
    EXPECT_EQ(editor.GetRememberedRow(), 0);
    EXPECT_EQ(editor.GetLink()->GetLogicID(), Second->Logic(u"A"));
}

TEST_F(QXMEditLogicIDsTest, ADropOfTwoLogicsIsRefusedAndOneIsWrittenToTheRow)
{
    auto& editor = Make<TQXMEdit_LogicLinkMulti>(u"A,C");
    Virtualtrees::PVirtualNode row = editor.GetTree()->GetChildAt(nullptr, 1);
    Qvd_ns::TLogicID one(0x01000930, 0);
    Qvd_ns::TLogicID two(0x01000940, 0);
    auto both = LogicDrag({&one, &two});
    EXPECT_FALSE(editor.AcceptsDrop(row, both.get()));
    editor.DropOnRow(row, both.get());
    EXPECT_TRUE(Controller.Actions.empty());
    auto single = LogicDrag({&one});
    EXPECT_TRUE(editor.AcceptsDrop(row, single.get()));
    editor.DropOnRow(row, single.get());
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"C"}));
}

TEST_F(QXMEditLogicIDsTest, TheListButtonShowsThePickerForTheFocusedRow)
{
    auto& editor = Make<TQXMEdit_LogicLinkMulti>(u"A,C");
    editor.OnSelectClick();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(
                                   static_cast<Qvd_ns::ILogicID*>(First->Logic(u"A"))));
}

TEST_F(QXMEditLogicIDsTest, GoldenListWithTwoRows)
{
    First->Logic(u"A")->ReInit(0x01000901);
    auto& editor = Make<TQXMEdit_LogicLinkMulti>(u"A,C");
    Qxm_ctrls::TQXMPanel* panel = editor.GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = editor.GetRect();
    EditorHost.resize(rect.Right - rect.Left + 10, rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "logic_link_multi_two_rows");
}

}  // namespace
}  // namespace Testing
