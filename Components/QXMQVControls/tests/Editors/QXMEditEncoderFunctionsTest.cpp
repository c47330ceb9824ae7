// The encoder function editor over a recording data controller: which function-set
// controller it shows, what that controller follows, and when its list is bound.

#include "KeyColorsFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMQVControls/Editors/QXMEditEncoderFunctions.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/Keys/CtrlFEFunctionSet.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace Testing {
namespace {

using Qxm_ctrls::TQXMEdit_EncoderFunctions;

// Show builds the editor over whichever controller a test passes in. Whether the editor can create
// a function-set controller of its own depends on App.Provider.ControllerFactory, which stays
// unset unless a test points it to Factory.
class QXMEditEncoderFunctionsTest : public KeyColorsFixture
{
protected:
    QXMEditEncoderFunctionsTest() { Qxm_ctrls::InstallVisualizerFactory(); }
    ~QXMEditEncoderFunctionsTest() override
    {
        // The editor goes first, while both factories are still in place. The provider's pointer
        // is then cleared because Factory is a member of this fixture and is destroyed before App.
        Functions.reset();
        App.Provider.ControllerFactory = nullptr;
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    /// The editor over the data source, active and through its first update.
    TQXMEdit_EncoderFunctions& Show(Qxm_ctrls::TQXMEditControllerBase& dataSource)
    {
        // The editor keeps using the data source, so a test that passes a local controller has to
        // reset Functions before that controller goes out of scope.
        Functions =
            std::make_unique<TQXMEdit_EncoderFunctions>(&GUIFrame, &EditorHost, &dataSource, u"");
        EXPECT_TRUE(Functions->SetActive(true));
        Functions->BeginUpdate();
        return *Functions;
    }

    // True only if the linked controller has a visualizer and that visualizer's control is this
    // editor's list. A missing controller, visualizer or list gives false, not a crash.
    static bool ShowsTheList(TQXMEdit_EncoderFunctions& editor)
    {
        Qxm_ctrls::TQXMEditControllerBase* own = editor.GetLinkedController();
        const Qxm_ctrls::IVisualizer* view = own ? own->GetVisualizer() : nullptr;
        return view && editor.GetFunctionList()
               && view->GetControl() == PlatformQt::ToControlHandle(editor.GetFunctionList());
    }

    Qvlogic_ns::TQVCtrlFactory Factory;
    std::unique_ptr<TQXMEdit_EncoderFunctions> Functions;
};

TEST_F(QXMEditEncoderFunctionsTest, TheAliasMakesTheEditor)
{
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(
        Qxm_ctrls::CreateEditorByName(u"EncoderFctnSet", &GUIFrame, &EditorHost, &Controller, u""));
    EXPECT_NE(dynamic_cast<TQXMEdit_EncoderFunctions*>(made.get()), nullptr);
}

TEST_F(QXMEditEncoderFunctionsTest, TheListAndThePanelLieOneAboveTheOther)
{
    Qvlogic_ns::TEditControllerFEFunctionSet own(nullptr, nullptr);
    TQXMEdit_EncoderFunctions& editor = Show(own);
    ASSERT_NE(editor.GetFunctionList(), nullptr);
    ASSERT_NE(editor.GetDetailPanel(), nullptr);
    EXPECT_EQ(editor.GetFunctionList()->geometry(), QRect(3, 3, 400, 200));
    EXPECT_EQ(editor.GetFunctionList()->DefaultNodeHeight(), 20);
    // The list starts at 3 and is 200 high, so it ends at 203 and the panel follows after a gap of
    // 2.
    EXPECT_EQ(editor.GetDetailPanel()->y(), 205);
    EXPECT_EQ(editor.GetDetailPanel()->width(), 400);
    EXPECT_EQ(editor.GetNestedContainer()->GetHostControl(), editor.GetDetailPanel());
    EXPECT_EQ(editor.GetNestedContainer()->GetParentContainer(), &Container);
    // The local controller is destroyed before the fixture's destructor runs, so the editor has to
    // be released here.
    Functions.reset();
}

TEST_F(QXMEditEncoderFunctionsTest, AnInactiveEditorLeavesTheListUnbound)
{
    Qvlogic_ns::TEditControllerFEFunctionSet own(nullptr, nullptr);
    TQXMEdit_EncoderFunctions& editor = Show(own);
    // The data source is itself a function-set controller, so the editor links to it directly and
    // neither creates nor owns one.
    EXPECT_EQ(editor.GetLinkedController(), &own);
    EXPECT_FALSE(editor.OwnsFunctionSetController());
    EXPECT_TRUE(ShowsTheList(editor));
    EXPECT_TRUE(editor.GetNestedContainer()->IsActive());
    EXPECT_EQ(editor.GetNestedContainer()->GetMaster(), &own);

    ASSERT_TRUE(editor.SetActive(false));
    // Deactivating takes the visualizer off a controller the editor does not own, and activating
    // again puts it back. Destroying the active editor has to do the same, as the controller lives
    // on.
    EXPECT_EQ(own.GetVisualizer(), nullptr);
    EXPECT_FALSE(editor.GetNestedContainer()->IsActive());

    ASSERT_TRUE(editor.SetActive(true));
    EXPECT_TRUE(ShowsTheList(editor));
    Functions.reset();
    EXPECT_EQ(own.GetVisualizer(), nullptr);
}

TEST_F(QXMEditEncoderFunctionsTest, WithARelatedKeyControllerTheListFollowsItsSelection)
{
    App.Provider.ControllerFactory = &Factory;
    Qvlogic_ns::TEditControllerKeys keys(nullptr, nullptr);
    // Linking the key controller to the data source is what lets the editor find it as a related
    // controller.
    keys.LinkToMaster(&Controller, true, Qxm_ctrls::surExecActions, {});
    TQXMEdit_EncoderFunctions& editor = Show(Controller);
    Qxm_ctrls::TQXMEditControllerBase* own = editor.GetLinkedController();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(editor.OwnsFunctionSetController());
    EXPECT_EQ(own->GetControllerTypeID(), 0x0112006Du);
    // The selection comes from the key controller, although the editor was given Controller as its
    // data source.
    EXPECT_EQ(own->GetECSelect(), &keys);
    EXPECT_TRUE(ShowsTheList(editor));
    // The editor is released before the key controller it follows, and that one is unlinked before
    // it leaves scope, so Controller keeps no link to a dead object.
    Functions.reset();
    keys.LinkToMaster(&Controller, false, Qxm_ctrls::surExecActions, {});
}

TEST_F(QXMEditEncoderFunctionsTest, WithoutAKeyControllerTheListFollowsTheDataSource)
{
    App.Provider.ControllerFactory = &Factory;
    TQXMEdit_EncoderFunctions& editor = Show(Controller);
    ASSERT_NE(editor.GetLinkedController(), nullptr);
    EXPECT_EQ(editor.GetLinkedController()->GetECSelect(), &Controller);
}

TEST_F(QXMEditEncoderFunctionsTest, WithoutAnyControllerTheControlsStayEmptyAndUnbound)
{
    // No ControllerFactory is set and Controller is no function-set controller, so there is
    // nothing to link to; the controls are created all the same.
    TQXMEdit_EncoderFunctions& editor = Show(Controller);
    EXPECT_EQ(editor.GetLinkedController(), nullptr);
    ASSERT_NE(editor.GetFunctionList(), nullptr);
    ASSERT_NE(editor.GetDetailPanel(), nullptr);
    EXPECT_EQ(editor.GetNestedContainer()->GetMaster(), nullptr);
    (void)editor.CalcSize();
    // Without a master the detail panel has nothing to show, and the size calculation gives it no
    // height.
    EXPECT_EQ(editor.GetDetailPanel()->height(), 0);
}

}  // namespace
}  // namespace Testing
