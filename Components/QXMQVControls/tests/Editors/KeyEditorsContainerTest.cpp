// The key editors as a property-editor container builds them: the container follows a
// recording controller over a fixture key whose class frame in the compiled-in database names
// the colour and label grids, the logic link editors and the key preview. The grids' buttons
// and drops reach the controller as the actions they stand for; a logic dropped on the link is
// one step of the project's undo history.

#include "KeyColorsFixture.h"
#include "ProductContainerFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMQVControls/Editors/QXMEditEncoderFunctions.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyColors.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyPreview.h>
#include <Components/QXMQVControls/Editors/QXMEditLogicIDs.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawCtrl.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVLogic/Keys/CtrlFEFunctionSet.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

/// The fixture key as an object of the database class "TestEditKey", all of its values part of
/// its image for the undo.
class TFramedKey : public TListKey, public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TFramedKey")

    using TListKey::TListKey;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
            (void)filter->DoIOPropertyList(*this);
        }
        TListKey::DoIOObject(filter);
    }

    /// A key of no class of its own: the database's key colours are the ones it supports.
    Platform::UString GetXMLClassName() const override { return {}; }

    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    Platform::UString GetClassName(bool /*shortName*/) const override { return u"TestEditKey"; }
    std::int32_t SetClassName(Platform::UStringView /*name*/) override { return 0; }
    void Reset() override {}

    Qvd_ns::TLogicID* Logic(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject())
                                             : nullptr;
    }
};

/// An object of another class than the key's, for the outer page of the encoder function set:
/// a nested container refuses the frame its outer container shows.
class TFramedFunction : public TFramedKey
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TFramedFunction")

    using TFramedKey::TFramedKey;

    Platform::UString GetClassName(bool /*shortName*/) const override { return u"TestEditLinks"; }
};

/// The encoder function set controller listing its context's objects as the framework does:
/// the editor's layout is under test, not the list of a key's buses.
class TListedFunctions : public Qvlogic_ns::TEditControllerFEFunctionSet
{
public:
    using TEditControllerFEFunctionSet::TEditControllerFEFunctionSet;

    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        Qvlogic_ns::TEditControllerQVBOBase::FillElementList(list, parent, level);
    }
};

class KeyEditorsContainerTest : public ProductContainerFixture
{
protected:
    KeyEditorsContainerTest()
    {
        Key = dynamic_cast<TFramedKey*>(Keys.Insert(Bo_ns::END));
        EXPECT_NE(Key, nullptr);
        if (Key) {
            Key->MakeLists(2, 1);
            Key->AddLabel(u"Talk");
        }
        (void)Functions.Insert(Bo_ns::END);
        Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller.SetContext(&Keys, true, nullptr);
        ShowFirst(Controller);
    }
    ~KeyEditorsContainerTest() override { Container.reset(); }

    /// The key now in the list: an undo may bring it back as a new object.
    TFramedKey* Current() { return dynamic_cast<TFramedKey*>(Keys[0]); }

    /// A controller's drag object carrying the logic.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> Carrying(Qvd_ns::TLogicID& logic)
    {
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            PlatformQt::ToControlHandle(nullptr), nullptr);
        drag->AddSrcObject(logic.AsEditObject());
        return drag;
    }

    Bo_ns::TBOVector<TFramedKey> Keys{&Device, 9, u"Keys", 0};
    Bo_ns::TBOVector<TFramedFunction> Functions{&Device, 10, u"Functions", 0};
    TFramedKey* Key = nullptr;
    TRecordingDataController Controller;
};

TEST_F(KeyEditorsContainerTest, TheKeyFrameHoldsTheGridsTheLinksAndThePreview)
{
    auto* colours = Editor<Qxm_ctrls::TQXMEdit_KeyColors>(u"Colours");
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(dynamic_cast<Qxm_ctrls::TQXMEdit_KeyLabels*>(colours), nullptr);
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_KeyLabels>(u"Labels"), nullptr);
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_LogicLink>(u"Logic"), nullptr);
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_LogicLinkMulti>(u"Logics"), nullptr);
    auto* preview = Editor<Qxm_ctrls::TQXMEdit_KeyPreview>(u"Preview");
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetKeyDraw(), nullptr);
    EXPECT_EQ(preview->GetKeyDraw()->GetKeyText(), u"Talk");
}

TEST_F(KeyEditorsContainerTest, TheGridsAddButtonsIssueTheirAddActions)
{
    struct TCase
    {
        const char16_t* Label;
        std::int32_t Action;
    };
    for (const TCase& c : {TCase{u"Colours", Qxm_ctrls::TQXMEdit_KeyColors::ActionAddColor},
                           TCase{u"Labels", Qxm_ctrls::TQXMEdit_KeyColors::ActionAddLabel}}) {
        SCOPED_TRACE(c.Action);
        Controller.Actions.clear();
        auto* grid = Editor<Qxm_ctrls::TQXMEdit_KeyColors>(c.Label);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->GetAddButton(), nullptr);
        ASSERT_TRUE(grid->GetAddButton()->isEnabled()) << "the frame's options enable adding";
        grid->GetAddButton()->click();
        EXPECT_EQ(Controller.IDs(), (std::vector<std::int32_t>{c.Action}));
    }
}

TEST_F(KeyEditorsContainerTest, ALogicDroppedOnAGridRowIsItsSetLogicAction)
{
    auto* colours = Editor<Qxm_ctrls::TQXMEdit_KeyColors>(u"Colours");
    ASSERT_NE(colours, nullptr);
    colours->SelectRow(1);
    Qvd_ns::TLogicID logic(nullptr);
    logic.ReInit(0x01000A00);
    auto drag = Carrying(logic);
    Controller.Actions.clear();
    colours->DropOnGrid(drag.get(), QPoint(-1, -1));
    ASSERT_EQ(Controller.IDs(),
              (std::vector<std::int32_t>{Qxm_ctrls::TQXMEdit_KeyColors::ActionSetLogic}));
    EXPECT_EQ(Controller.Actions[0].Index, 1);
    EXPECT_EQ(Controller.Actions[0].NewLogic, logic.AsEditObject());
}

TEST_F(KeyEditorsContainerTest, ALogicDroppedOnTheLinkIsOneUndoableChange)
{
    auto* link = Editor<Qxm_ctrls::TQXMEdit_LogicLink>(u"Logic");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetLink(), nullptr);
    Qvd_ns::TLogicID dropped(0x01000920, 0);
    link->GetLink()->AssignLogicID(&dropped, true);
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"Logic0"}));
    ASSERT_NE(Current(), nullptr);
    ASSERT_NE(Current()->Logic(u"Logic0"), nullptr);
    EXPECT_EQ(Current()->Logic(u"Logic0")->GetValue(), 0x01000920u);

    Project.Undo.Undo();
    ASSERT_NE(Current(), nullptr);
    ASSERT_NE(Current()->Logic(u"Logic0"), nullptr);
    EXPECT_EQ(Current()->Logic(u"Logic0")->GetValue(), 0u);
}

TEST_F(KeyEditorsContainerTest, TheEncoderFunctionPanelTakesTheHeightOfTheSelectedFunctionsFrame)
{
    Controller.SetContext(&Functions, true, nullptr);
    ShowFirst(Controller);
    TListedFunctions functions(nullptr, nullptr);
    functions.GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
    functions.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    functions.SetContext(&Keys, true, nullptr);
    auto editor = std::make_unique<Qxm_ctrls::TQXMEdit_EncoderFunctions>(
        Container->GetCurrentFrame(), &Window, &functions, u"");
    ASSERT_TRUE(editor->SetActive(true));
    editor->BeginUpdate();
    ASSERT_NE(editor->GetDetailPanel(), nullptr);
    (void)editor->CalcSize();
    EXPECT_EQ(editor->GetDetailPanel()->height(), 0);

    Qxm_ctrls::TECIndexSet first;
    first.insert(0u);
    (void)functions.SelectIndices(first, true, false);
    Qxm_ctrls::TQXMEditorContainer* nested = editor->GetNestedContainer();
    ASSERT_NE(nested->GetCurrentFrame(), nullptr);
    EXPECT_TRUE(editor->CalcSize());
    EXPECT_GT(nested->GetContentHeight(), 0);
    EXPECT_EQ(editor->GetDetailPanel()->height(), nested->GetContentHeight());
    editor.reset();
}

TEST_F(KeyEditorsContainerTest, ASelectionInTheFunctionListRelaysTheOuterPageOut)
{
    Controller.SetContext(&Functions, true, nullptr);
    ShowFirst(Controller);
    TListedFunctions functions(nullptr, nullptr);
    functions.GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
    functions.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    functions.SetContext(&Keys, true, nullptr);
    Qxm_ctrls::TQXMEditorGUIFrame* page = Container->GetCurrentFrame();
    ASSERT_NE(page, nullptr);
    Qxm_ctrls::TQXMEditorBase* root = page->GetRootED();
    ASSERT_NE(root, nullptr);
    auto* editor =
        new Qxm_ctrls::TQXMEdit_EncoderFunctions(page, root->GetChildHost(), &functions, u"");
    root->AddChild(editor);
    ASSERT_EQ(editor->GetParentEditor(), root);
    ASSERT_TRUE(editor->SetActive(true));
    editor->BeginUpdate();
    ASSERT_NE(editor->GetDetailPanel(), nullptr);

    // No one asks the editor for its size here but the page's new layout.
    Qxm_ctrls::TECIndexSet first;
    first.insert(0u);
    (void)functions.SelectIndices(first, true, false);
    Qxm_ctrls::TQXMEditorContainer* nested = editor->GetNestedContainer();
    EXPECT_GT(nested->GetContentHeight(), 0);
    EXPECT_EQ(editor->GetDetailPanel()->height(), nested->GetContentHeight());
    EXPECT_TRUE(root->RemoveChild(editor));
}

}  // namespace
}  // namespace Testing
