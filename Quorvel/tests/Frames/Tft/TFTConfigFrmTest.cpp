/*
 * Drives the frame that edits a device's TFT views, from the container frame down to the lists,
 * drawing surface and property editor of its inner frame. A typical test points the fake navigator
 * at the device's scheme, adds views and controls, makes the container and then works on the inner
 * frame through its widgets and controllers. Selection is the thread through it: a selected view
 * supplies the surface, the element list and the settings, and selected elements supply the editor
 * and the highlighted types. What the frame reads when it is made has to be in place before that.
 * Image comparisons come last, once drawing has settled.
 */
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Loop/EventLoop.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TFTRenderServices.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Factory/QVLogicTypes.h>
#include <QXMQVLogic/Keys/CtrlFlexKeyPositions.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>
#include <QXMQVLogic/Views/CtrlItemIDProvider.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Tft/FlexKeyPosFrm.h>
#include <Quorvel/Frames/Tft/TFTCfgCtnFrm.h>
#include <Quorvel/Frames/Tft/TFTConfigFrame.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace Testing {

using Quorvel_ns::TTFTCfgCtnFrm;
using Quorvel_ns::TTFTConfigFrm;

// Adds to the device fixture the selections the frame starts from and the waiting that an image
// comparison needs. The helpers with ASSERT in them return void, and a failed ASSERT leaves just
// the helper: the calling test runs on, already marked as failed.
class TFTConfigFrmTest : public DeviceFrameFixture
{
protected:
    /// The visualizer factory the frame's lists are built with, for as long as it lives.
    struct TVisualizers
    {
        // The factory is installed and removed by scope. The tests declare this object as their
        // first local, so it is destroyed after the frame, and the lists in the frame do not
        // outlive the factory they were built with.
        TVisualizers() { Qxm_ctrls::InstallVisualizerFactory(); }
        ~TVisualizers() { Qxm_ctrls::UninstallVisualizerFactory(); }
        // A copy would run the destructor a second time and uninstall the factory while the first
        // object still stands for it.
        TVisualizers(const TVisualizers&) = delete;
        TVisualizers& operator=(const TVisualizers&) = delete;
    };

    // The surface draws through the program's render services. Each test's application
    // stops them when it shuts down, after the test's members are gone, so they outlive it.
    TFTConfigFrmTest()
    {
        // One static instance serves the whole process, built by the first test that gets here,
        // while the registration is repeated because each test has its own application. The check
        // is an EXPECT since an ASSERT returns from its function, which a constructor does not
        // allow.
        static Testing::TTFTRenderServices services;
        EXPECT_TRUE(services.RegisterWith(App));
    }

    /// The project tree shows the device's TFT scheme.
    void SelectScheme()
    {
        // Call this before the frame is made. Both the node and the selected object are set to the
        // same block, so the navigator gives one answer whichever of the two is asked.
        Qvd_ns::ITFTScheme* scheme = Device->GetTFTScheme();
        ASSERT_NE(scheme, nullptr);
        Bo_ns::IBlockObject* block = scheme->AsQVO()->AsBO();
        App.FakeNavigator.Node = block;
        App.FakeNavigator.Selected = block;
    }
    void SelectNothing()
    {
        // All three are cleared, the selected device as well as the navigator's two, so that no
        // device is left to be found by another way.
        App.FakeNavigator.Node = nullptr;
        App.FakeNavigator.Selected = nullptr;
        App.SelectedDevice = nullptr;
    }
    /// A view of the full type: the scheme's bare view has no type yet, which the views
    /// controller gives every view it adds, so no element type would suit it.
    Qvd_ns::ITFTView* AddView(const char16_t* label)
    {
        // The results of setting the label and the type are dropped, so a refused value shows up
        // later, in what the calling test expects of the view. The label is set through the edit
        // object, the type through the property manager.
        Qvd_ns::ITFTView* view = Device->GetTFTScheme()->AddView();
        (void)view->AsQVO()->AsEditObject()->SetLabel(label);
        (void)view->AsQVO()->AsPropertyManager()->SetPropValue(u"ViewType", 1);
        return view;
    }
    /// Waits until the surface drew the state the frame holds now and no frame asks for a
    /// further one (a fading selection does until its fade is over), with every message of
    /// the frame delivered: a grab then shows that state, however slowly the frames come.
    static testing::AssertionResult WaitUntilDrawn(Basecontrol::TQXMBaseControl& surface)
    {
        // The cast gives null both when the surface has no renderer and when it has one of another
        // kind; either ends the wait as a failure instead of going on without a request count.
        auto* renderer = dynamic_cast<Basecontrol::TQXMBaseControlRenderer*>(surface.GetRenderer());
        if (!renderer)
            return testing::AssertionFailure() << "the surface has no renderer";
        // Two queues have to be emptied: the platform layer's messages and Qt's posted events. The
        // platform messages go first, so that events posted while they are handled are sent in the
        // same call.
        const auto deliver = [] {
            Platform::ProcessMessages();
            QCoreApplication::sendPostedEvents();
        };
        // A round is one frame; the longest fade of a selection takes a few hundred.
        for (int round = 0; round < 2000; ++round) {
            deliver();
            // The count is taken after the delivery, so requests raised by old messages are
            // already in it. It is compared again after the wait and a second delivery. If it
            // reads 7 here and a fade asks for another frame meanwhile, it reads 8 below and
            // another round starts; a round that begins and ends with 8 is the settled one.
            const std::uint64_t requests = renderer->RequestCount();
            if (!renderer->WaitIdle(600000))
                return testing::AssertionFailure() << "a frame was never drawn";
            deliver();
            if (renderer->RequestCount() == requests) {
                // In Qt repaint() paints at once, where update() would merely schedule it. The
                // viewport therefore shows the last drawn frame by the time success is returned.
                surface.viewport()->repaint();
                return testing::AssertionSuccess();
            }
        }
        // Reached after 2000 rounds that each brought a new request. The cap turns a surface that
        // never settles into a failed assertion rather than an endless test.
        return testing::AssertionFailure() << "the surface kept asking for frames";
    }
    /// The view's first element is selected with it; only the elements are to be looked at.
    static void DeselectAndDraw(TTFTConfigFrm& inner)
    {
        // What selecting the view left to come, from the messages or the frame it asked for,
        // arrives first, so that nothing selects after this.
        auto* renderer =
            dynamic_cast<Basecontrol::TQXMBaseControlRenderer*>(inner.GetSurface()->GetRenderer());
        // Checked at once because the renderer is used directly below, before WaitUntilDrawn makes
        // its own check.
        ASSERT_NE(renderer, nullptr);
        // Messages, posted events, the pending frame, then the events which that frame posted:
        // this order empties what the view's selection set going. Clearing the selection earlier
        // would let a late message select the element again.
        Platform::ProcessMessages();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(renderer->WaitIdle(600000));
        QCoreApplication::sendPostedEvents();
        (void)inner.GetElementsController().ClearSelection(true);
        // Brings the visualizer in line with the cleared selection before the repaint is
        // triggered, so the frame drawn next is one without selection.
        inner.GetElementsController().UpdateVisualizer();
        // The frame's timer repaints the surface.
        inner.RepaintTimerTimer();
        ASSERT_TRUE(WaitUntilDrawn(*inner.GetSurface()));
        // The selection is held in two places, the elements controller and the surface's own
        // controls. Both have to be empty, or a selection mark could still get into the image.
        ASSERT_EQ(inner.GetElementsController().GetSelectedCount(), 0u);
        ASSERT_TRUE(inner.GetSurface()->GetSelectedControls().empty());
    }
    static bool AllDisabled(QWidget* panel)
    {
        // True when the panel itself and every widget below it are disabled. findChildren searches
        // the whole subtree, so widgets nested in inner panels count too; a disabled panel without
        // children also gives true.
        if (panel->isEnabled())
            return false;
        for (QWidget* child : panel->findChildren<QWidget*>())
            if (child->isEnabled())
                return false;
        return true;
    }
};

TEST_F(TFTConfigFrmTest, TheContainerIsTitledAfterTheDeviceAndEnablesTheInnerFrame)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    EXPECT_EQ(frame->GetCaption(), Quorvel_ns::DeviceFrameCaption(*Device) + u", TFT Views");
    // The device's name stands in quotes, so the closing quote has to come directly before the
    // suffix. This checks the text itself, which the comparison above leaves to
    // DeviceFrameCaption.
    EXPECT_NE(frame->GetCaption().find(u"\", TFT Views"), Platform::UString::npos);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    EXPECT_TRUE(inner.IsInitialized());
    EXPECT_EQ(inner.GetConstantsSource(), Device->AsQVO());
    EXPECT_TRUE(inner.GetRepaintTimer().Enabled());
    // The frame is given an object first and is then left. DisableFrame has to reach the inner
    // frame too: it is no longer initialized and its repaint timer stops.
    frame->SelectObject(Device->AsQVO()->AsBO());
    frame->DisableFrame();
    EXPECT_FALSE(inner.IsInitialized());
    // No repaint is asked for once the frame is left.
    EXPECT_FALSE(inner.GetRepaintTimer().Enabled());
}

TEST_F(TFTConfigFrmTest, WithoutADeviceTheInnerFrameStaysDisabled)
{
    SelectNothing();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    // With no device there is nothing to be titled after, so the caption is empty as a whole,
    // without the ", TFT Views" suffix standing alone.
    EXPECT_TRUE(frame->GetCaption().empty());
    EXPECT_FALSE(frame->GetConfigFrame().IsInitialized());
    EXPECT_FALSE(frame->GetConfigFrame().GetRepaintTimer().Enabled());
}

TEST_F(TFTConfigFrmTest, TheFormHasItsSurfaceColoursAndTabs)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    ASSERT_NE(inner.GetSurface(), nullptr);
    // The surface is the scroll box's content widget itself, with no widget in between, so the
    // scroll bars move the surface directly.
    EXPECT_EQ(inner.ScrollBoxTFT->widget(), inner.GetSurface());
    EXPECT_EQ(inner.ActionTabBar->count(), 3);
    EXPECT_EQ(inner.ActionTabBar->tabText(2), QStringLiteral("Flexible Keys"));
    EXPECT_EQ(inner.mnu_Pool.size(), 15u);
    EXPECT_EQ(inner.ViewLabel->maxLength(), 16);
    EXPECT_EQ(inner.edtViewGroup->text(), QStringLiteral("0"));
    // The elements controller is the master of the editors: the property editor follows the
    // selected elements, not the selected views.
    EXPECT_EQ(inner.GetEditors().GetMaster(), &inner.GetElementsController());
    // The drag object names the element list as its control. The insert test below relies on the
    // frame handing out this same object when a drag starts.
    EXPECT_EQ(inner.GetElementTypeDrag()->Control(),
              PlatformQt::ToControlHandle(inner.ElementList));
    EXPECT_EQ(inner.GetKeysController().GetECSelect(), &inner.GetElementsController());
}

TEST_F(TFTConfigFrmTest, WithoutAViewTheDragPanelIsDisabledAndTheSurfaceEmpty)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    // An empty selection is passed on purpose: SelectViews has to cope with a list of no views by
    // disabling the whole panel, taking the view off the surface and emptying the label field.
    Bo_ns::TObjectsList none;
    inner.SelectViews(none);
    EXPECT_TRUE(AllDisabled(inner.DragPanel));
    EXPECT_EQ(inner.GetSurface()->GetTFTView(), nullptr);
    EXPECT_TRUE(inner.ViewLabel->text().isEmpty());
}

TEST_F(TFTConfigFrmTest, AViewFillsItsSettingsAndTheGroupStaysInItsRange)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    Qvd_ns::ITFTView* view = AddView(u"Faders");
    Bo_ns::TObjectsList selection;
    selection.Add(Bo_ns::TListObject(view->AsQVO()->AsEditObject()));
    inner.SelectViews(selection);
    EXPECT_TRUE(inner.DragPanel->isEnabled());
    EXPECT_TRUE(inner.ViewLabel->isEnabled());
    EXPECT_EQ(inner.ViewLabel->text(), QStringLiteral("Faders"));
    EXPECT_EQ(inner.edtViewGroup->text(), QStringLiteral("0"));
    // The upper limit comes from the device's constants and is not fixed in the form, so the test
    // reads it from the spin box and compares it with the same lookup.
    const int maximum = inner.udGroupID->maximum();
    EXPECT_EQ(maximum, Device->AsQVO()->GetConst(u"MAX_TFT_VIEWGROUPS", nullptr, 255));
    // QSpinBox clamps what it is given. With a maximum of 255, setting 256 leaves 255, and the
    // edit beside it has to show that clamped number, not the one asked for.
    inner.udGroupID->setValue(maximum + 1);
    EXPECT_EQ(inner.udGroupID->value(), maximum);
    EXPECT_EQ(inner.edtViewGroup->text(), QString::number(maximum));
    // A text that is no number stands for group 0.
    inner.edtViewGroup->setText(QStringLiteral("x"));
    EXPECT_EQ(inner.udGroupID->value(), 0);
}

// The display types a view may take are named by the database's texts, not by their keys.
TEST_F(TFTConfigFrmTest, TheDisplayTypesOfAViewAreNamedByTheirTexts)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    Qvd_ns::ITFTView* view = AddView(u"Faders");
    Bo_ns::TObjectsList selection;
    selection.Add(Bo_ns::TListObject(view->AsQVO()->AsEditObject()));
    inner.SelectViews(selection);
    // An ASSERT, because the loop below would pass without checking anything if the box had no
    // entries.
    ASSERT_GT(inner.cbDesignType->count(), 0);
    // findText gives -1 for a text that is not there, so an index of 0 or more means the entry was
    // found.
    EXPECT_GE(inner.cbDesignType->findText(QStringLiteral("Wide screen, full view")), 0);
    for (int index = 0; index < inner.cbDesignType->count(); ++index)
        EXPECT_FALSE(
            inner.cbDesignType->itemText(index).startsWith(QStringLiteral("TFT_PREVIEW_TYPES.")))
            << index;
}

TEST_F(TFTConfigFrmTest, TheFlexibleKeysTabHidesTheElementsAndTheEditor)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    // The frame has to be shown before visibility is checked: isVisible() is false for a widget
    // whose window is hidden, whatever the tab page asks for.
    frame->show();
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    EXPECT_TRUE(inner.DragPanel->isVisible());
    EXPECT_FALSE(inner.PanelEditCtrl->isVisible());
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabElementConfiguration);
    EXPECT_FALSE(inner.DragPanel->isVisible());
    EXPECT_TRUE(inner.PanelEditCtrl->isVisible());
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabFlexibleKeys);
    EXPECT_FALSE(inner.DragPanel->isVisible());
    EXPECT_FALSE(inner.PanelEditCtrl->isVisible());
    // Being out of sight is not enough; the editors have to be inactive as well while the tab of
    // the flexible keys is open.
    EXPECT_FALSE(inner.GetEditors().IsActive());
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabViewOptions);
    EXPECT_TRUE(inner.DragPanel->isVisible());
    // Back on the first tab the element types take the views controller as their selecting one
    // again, so the list follows the selected view.
    EXPECT_EQ(inner.GetElementTypesController().GetECSelect(), inner.GetViewsController());
}

// The Flexible Keys tab lists the selected view's positions; choosing one that shows a
// button selects that button among the view's elements.
TEST_F(TFTConfigFrmTest, TheFlexibleKeysTabListsThePositionsAndSelectsTheirButtons)
{
    // The lists of the running program.
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Faders");
    Qvd_ns::ITFTControl* button = view->AddControl(2, {0, 0, 2, 2}, -1);
    ASSERT_NE(button, nullptr);
    // A position refers to its button by item ID. Writing the button's ID into "FlexKey1" is what
    // ties the first of the three positions to it; the other two stay without a button.
    Bo_ns::IItemIDProvider* provider = button->AsItemIDProviding()->GetItemIDProvider();
    auto* references = dynamic_cast<Qvd_ns::IQVObject*>(view->GetFlexKeyPosButtonRefs());
    ASSERT_NE(references, nullptr);
    // A result of 0 or more counts as success here. If the reference were refused, the selection
    // checks further down would fail for a reason hard to see.
    ASSERT_GE(references->AsPropertyManager()->SetPropValue(u"FlexKey1", provider->GetIDValue()),
              0);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    frame->show();
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    Bo_ns::TObjectsList selection;
    selection.Add(Bo_ns::TListObject(view->AsQVO()->AsEditObject()));
    inner.SelectViews(selection);
    // SelectViews is called directly here, not through the views controller, so the test sets the
    // elements controller's context itself. Tests that select by way of the views controller find
    // that context already set.
    inner.GetElementsController().SetContext(view->AsQVO()->AsBO(), true, nullptr);
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabFlexibleKeys);
    Quorvel_ns::TFlexKeyPosFrm& flexKeys = inner.GetFlexKeys();
    EXPECT_TRUE(flexKeys.isVisible());
    EXPECT_FALSE(inner.DragPanel->isVisible());
    auto& positions = flexKeys.GetController();
    ASSERT_EQ(positions.GetContext(), view->AsQVO()->AsBO());
    // The list has a row for each position, used or not, so three are counted although just one
    // shows a button.
    EXPECT_EQ(positions.GetElementCount(nullptr, false, true), 3);
    EXPECT_EQ(flexKeys.VSTFlexKeyPosBtns->ColumnText(1), u"TFT Button");
    (void)inner.GetElementsController().ClearSelection(true);
    // The elements start with nothing selected, so the single selected button found below can come
    // only from choosing the position.
    inner.GetElementsController().UpdateVisualizer();
    ASSERT_TRUE(positions.SelectIndex(0));
    EXPECT_EQ(inner.GetElementsController().GetSelectedCount(), 1u);
    EXPECT_EQ(inner.GetElementsController().GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(button->AsQVO()->AsEditObject()));
    WaitForFrame(*frame);
    EXPECT_EQ(flexKeys.VSTFlexKeyPosBtns->RootNodeCount(), 3u);
    // The three positions, the first showing its button.
    const QImage list = GrabImage(flexKeys);
    // The crop is limited to the grabbed size, because QImage::copy fills the part beyond the
    // image with blank pixels. A list 300 wide is compared at 300, a wider one at 420; the empty
    // area below the rows is left out.
    ExpectMatchesGolden(list.copy(0, 0, std::min(list.width(), 420), std::min(list.height(), 100)),
                        "tft_flex_keys");
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabViewOptions);
    EXPECT_FALSE(flexKeys.isVisible());
}

TEST_F(TFTConfigFrmTest, OnlyControlsOfTheOwnViewMayBeDroppedOnTheElementList)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    // A second surface that belongs to no frame serves as the foreign source. The two drag objects
    // differ only in the control they name, so the first refusal below is about where the drag
    // comes from.
    Qxmtftgui::TTFTConfigCtrl other;
    Qxmtftgui::TQXMTFTCtrlDragObject foreign(PlatformQt::ToControlHandle(&other));
    Qxmtftgui::TQXMTFTCtrlDragObject own(PlatformQt::ToControlHandle(inner.GetSurface()));
    const auto over = [&](Platform::Ui::TDragControlObject* source) {
        std::uint32_t effect = 0;
        // Starts as true, so that a false result is the handler's own refusal and not an untouched
        // default. The removal test below starts from false for the opposite reason.
        bool accept = true;
        inner.ElementList->OnDragOver(inner.ElementList, source, {}, Platform::Ui::dsDragMove,
                                      QPoint(5, 5), Virtualtrees::TDropMode::dmNowhere, effect,
                                      accept);
        return accept;
    };
    EXPECT_FALSE(over(&foreign));
    // The view-elements controller has no view, so removing is not enabled.
    EXPECT_FALSE(over(&own));
}

TEST_F(TFTConfigFrmTest, AControlOfTheOwnViewDroppedOnTheElementListIsRemoved)
{
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Faders");
    Qvd_ns::ITFTControl* button = view->AddControl(2, {0, 0, 2, 2}, -1);
    ASSERT_NE(button, nullptr);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    Bo_ns::TObjectsList selection;
    selection.Add(Bo_ns::TListObject(view->AsQVO()->AsEditObject()));
    inner.SelectViews(selection);
    inner.GetElementsController().SetContext(view->AsQVO()->AsBO(), true, nullptr);
    Qxmtftgui::TQXMTFTCtrlDragObject own(PlatformQt::ToControlHandle(inner.GetSurface()));
    // The drag carries the button as its source object; the handlers learn from this list which
    // control is to go.
    own.GetSrcObjects().Add(Bo_ns::TListObject(button->AsQVO()->AsEditObject()));
    std::uint32_t effect = 0;
    bool accept = false;
    inner.ElementList->OnDragOver(inner.ElementList, &own, {}, Platform::Ui::dsDragMove,
                                  QPoint(5, 5), Virtualtrees::TDropMode::dmNowhere, effect, accept);
    // An ASSERT, since a drop is only meaningful after the drag was accepted; the effect set while
    // dragging over is handed on to the drop.
    ASSERT_TRUE(accept);
    const std::uint32_t before = view->GetControls().Size();
    inner.ElementList->OnDragDrop(inner.ElementList, &own, nullptr, {}, {}, QPoint(5, 5), effect,
                                  Virtualtrees::TDropMode::dmNowhere);
    EXPECT_EQ(view->GetControls().Size(), before - 1);
}

TEST_F(TFTConfigFrmTest, AnElementTypeDraggedFromTheListOntoTheViewInsertsAControl)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    ASSERT_NE(inner.GetViewsController(), nullptr);
    ASSERT_TRUE(inner.AddMasterView1->isEnabled());
    // The menu action adds the view and leaves it selected, which is why it can be fetched as the
    // first selected object right after. No separate selection is needed for the element types to
    // get their context.
    inner.AddMasterView1->trigger();
    Bo_ns::IQXMEditObject* added = inner.GetViewsController()->GetFirstSelected();
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(added);
    ASSERT_NE(view, nullptr);
    // The list offers the element types of the view's kind; the generic type that stands in
    // for a pasted element suits no view.
    Qvlogic_ns::TCtrlItemIDProvider& types = inner.GetElementTypesController();
    ASSERT_EQ(types.GetContext(), view->AsQVO()->AsBO());
    // The controller and the visible list are counted separately: the first shows that the types
    // were filtered to the view, the second that the list was filled from them.
    EXPECT_EQ(types.GetElementCount(nullptr, false, true), 6);
    EXPECT_EQ(inner.ElementList->RootNodeCount(), 6u);
    Bo_ns::IQXMEditObject* button = types.FindListObjectWhere(
        [](Bo_ns::TListObject* entry) {
            return entry->GetID() == Qvlogic_ns::TEditControllerTFTViewElems::ButtonType;
        },
        nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(types.Select(button, true));

    // The drag the list starts is the frame's, and the surface turns it into an insert.
    Qxm_ctrls::TQXMEditCtrlDragObject* drag = nullptr;
    // The pointer is set by the call and refers to the drag object the frame owns, so the test
    // must not delete it. It carries the one type selected above.
    types.OnDragStart(drag);
    ASSERT_EQ(drag, inner.GetElementTypeDrag());
    ASSERT_EQ(drag->GetSrcObjects().Count(), 1u);
    inner.GetElementsController().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    const std::uint32_t before = view->GetControls().Size();
    Qxmtftgui::TTFTConfigCtrl* surface = inner.GetSurface();
    bool accept = false;
    // The calls follow the order of a real drag: enter, move, drop. The move and the drop share
    // the position 12, 12, and acceptance is checked at both steps before anything is dropped.
    surface->DoHandleDragOver(drag, 8, 8, Basecontrol::dsDragEnter, accept);
    EXPECT_TRUE(accept);
    surface->DoHandleDragOver(drag, 12, 12, Basecontrol::dsDragMove, accept);
    EXPECT_TRUE(accept);
    surface->DoHandleDragDrop(drag, 12, 12);
    ASSERT_EQ(view->GetControls().Size(), before + 1);
    // The new control is appended, so the count from before the drop is its index: with 0 controls
    // before, it is found at index 0.
    auto* control =
        dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().AsVector()->GetByIndex(before));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->AsQVO()->AsPropertyManager()->GetPropValue<unsigned int>(u"ElemType", false),
              Qvlogic_ns::TEditControllerTFTViewElems::ButtonType);
    // The list of the element types the view takes.
    frame->resize(760, 440);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    WaitForFrame(*frame);
    ExpectMatchesGolden(*inner.ElementList, "tft_element_types");
}

// Selecting controls on the surface highlights their element types in the list, each once.
TEST_F(TFTConfigFrmTest, SelectedControlsHighlightTheirElementTypes)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    (void)AddView(u"Faders");
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    ASSERT_NE(inner.GetViewsController(), nullptr);
    (void)inner.GetViewsController()->SelectIndex(0);
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(inner.GetViewsController()->GetFirstSelected());
    ASSERT_NE(view, nullptr);
    // Type 1 makes a label and type 2 a button. The three rectangles leave gaps between them, so
    // no control covers another.
    Qvd_ns::ITFTControl* label = view->AddControl(1, {0, 0, 2, 2}, -1);
    Qvd_ns::ITFTControl* button = view->AddControl(2, {4, 0, 6, 2}, -1);
    Qvd_ns::ITFTControl* second = view->AddControl(2, {8, 0, 10, 2}, -1);
    ASSERT_TRUE(label && button && second);
    Qvlogic_ns::TCtrlItemIDProvider& types = inner.GetElementTypesController();
    ASSERT_EQ(types.GetContext(), view->AsQVO()->AsBO());
    ASSERT_GT(types.GetElementCount(nullptr, false, true), 0);
    Qvlogic_ns::TEditControllerTFTViewElems& elements = inner.GetElementsController();
    ASSERT_EQ(elements.GetContext(), view->AsQVO()->AsBO());
    // The controls were added after the controller had taken the view as its context, so its list
    // is brought up to date before any of them is selected.
    elements.UpdateObjectsList();
    // Converts to the interface type that the controller's selection is returned as, so both sides
    // of the comparisons are pointers of one type.
    const auto typeOf = [](Qvd_ns::ITFTControl* control) {
        return static_cast<Bo_ns::IQXMEditObject*>(control->GetTypeInfo()->AsEditObject());
    };
    Bo_ns::TObjectsList chosen;
    chosen.Add(Bo_ns::TListObject(button->AsQVO()->AsEditObject()));
    chosen.Add(Bo_ns::TListObject(second->AsQVO()->AsEditObject()));
    ASSERT_TRUE(elements.SelectObjects(&chosen, nullptr, true));
    ASSERT_EQ(types.GetSelectedCount(), 1u) << "two buttons, one type";
    EXPECT_EQ(types.GetFirstSelected(), typeOf(button));
    // The label's type joins; the buttons' goes once no button is selected.
    Bo_ns::TObjectsList labels;
    labels.Add(Bo_ns::TListObject(label->AsQVO()->AsEditObject()));
    // The first list is selected and the second one released in the same call. The elements go
    // from two buttons to one label, and the types from the button type to the label type, with
    // one type selected before and after.
    ASSERT_TRUE(elements.SelectObjects(&labels, &chosen, true));
    ASSERT_EQ(types.GetSelectedCount(), 1u);
    EXPECT_EQ(types.GetFirstSelected(), typeOf(label));
}

// On the "Element Configuration" tab the selected element's page sets its place and size.
TEST_F(TFTConfigFrmTest, TheElementConfigurationShowsThePlaceAndSizeOfTheSelectedElement)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    // The editors of the database's classes, as the program's application gives them.
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Hwinfo_ns::GlobalHWInfoDB()->AsXMLDefinitionProvider();
    SelectScheme();
    (void)AddView(u"Faders");
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    frame->show();
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    ASSERT_NE(inner.GetViewsController(), nullptr);
    inner.GetViewsController()->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    (void)inner.GetViewsController()->SelectIndex(0);
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(inner.GetViewsController()->GetFirstSelected());
    ASSERT_NE(view, nullptr);
    // The rectangle is left, top, right, bottom, while the editor shows width and height: {4, 6,
    // 24, 16} gives 24 - 4 = 20 and 16 - 6 = 10. The four numbers differ, so none can stand in for
    // another.
    Qvd_ns::ITFTControl* button = view->AddControl(2, {4, 6, 24, 16}, -1);
    ASSERT_NE(button, nullptr);
    Qvlogic_ns::TEditControllerTFTViewElems& elements = inner.GetElementsController();
    elements.UpdateObjectsList();
    Bo_ns::TObjectsList chosen;
    chosen.Add(Bo_ns::TListObject(button->AsQVO()->AsEditObject()));
    ASSERT_TRUE(elements.SelectObjects(&chosen, nullptr, true));
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabElementConfiguration);
    ASSERT_TRUE(inner.GetEditors().IsActive());
    std::vector<int> values;
    // The place and size; a button's empty label is no number.
    for (QLineEdit* edit : inner.PanelEditCtrl->findChildren<QLineEdit*>())
        if (edit->isVisible() && !edit->text().isEmpty())
            values.push_back(edit->text().toInt());
    // findChildren does not follow the layout, so the values are sorted: 4, 6, 20, 10 becomes 4,
    // 6, 10, 20. A further visible field with text would add a value, with 0 for a text that is no
    // number, and fail the comparison.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{4, 6, 10, 20}));
}

// A key asked to be focused stands for the TFT button it is placed on; a control stands for
// itself, anything else for nothing.
TEST_F(TFTConfigFrmTest, AKeyToFocusSelectsTheButtonItIsPlacedOn)
{
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Faders");
    Qvd_ns::ITFTControl* label = view->AddControl(1, {0, 0, 2, 2}, -1);
    Qvd_ns::ITFTControl* button = view->AddControl(2, {4, 0, 6, 2}, -1);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    Qvd_ns::IKey* key = button->GetKey();
    ASSERT_NE(key, nullptr);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    Qvlogic_ns::TEditControllerTFTViewElems& elements =
        frame->GetConfigFrame().GetElementsController();
    elements.SetContext(view->AsQVO()->AsBO(), true, nullptr);
    // Asks the controller again at each call, so every check sees the selection as it is after the
    // latest FocusObject.
    const auto selected = [&elements] { return elements.GetFirstSelected(); };
    // If the key were no block object, the cast would pass null, which FocusObject refuses, and
    // the test would stop here.
    ASSERT_TRUE(elements.FocusObject(dynamic_cast<Bo_ns::IBlockObject*>(key)));
    EXPECT_EQ(elements.GetSelectedCount(), 1u);
    EXPECT_EQ(selected(), static_cast<Bo_ns::IQXMEditObject*>(button->AsQVO()->AsEditObject()));
    ASSERT_TRUE(elements.FocusObject(label->AsQVO()->AsBO()));
    EXPECT_EQ(selected(), static_cast<Bo_ns::IQXMEditObject*>(label->AsQVO()->AsEditObject()));
    // A view is a block object but no element of itself, so it is refused just as null is. A
    // refused request leaves the selection alone: the label chosen before is still the first
    // selected.
    EXPECT_FALSE(elements.FocusObject(view->AsQVO()->AsBO()));
    EXPECT_FALSE(elements.FocusObject(nullptr));
    EXPECT_EQ(selected(), static_cast<Bo_ns::IQXMEditObject*>(label->AsQVO()->AsEditObject()));
}

TEST_F(TFTConfigFrmTest, TheScrollPositionSurvivesAResize)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    frame->resize(900, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    QScrollBar* horizontal = inner.ScrollBoxTFT->horizontalScrollBar();
    QScrollBar* vertical = inner.ScrollBoxTFT->verticalScrollBar();
    // The position 40 used below has to lie inside the range. With a shorter range the scroll bar
    // would clamp it and the test would compare something else.
    ASSERT_GT(vertical->maximum(), 40);
    // The width may leave little or nothing to scroll, so the horizontal position is cut to the
    // range and read back: with a maximum of 0 the test goes on with x = 0.
    horizontal->setValue(std::min(30, horizontal->maximum()));
    vertical->setValue(40);
    const int x = horizontal->value();
    EXPECT_EQ(inner.GetRememberedScroll(), QPoint(x, 40));
    // The window shrinks and returns to its first size, with the events handled after each step so
    // that both resizes take effect. At the old size the ranges are the old ones, and the
    // positions have to be back exactly.
    frame->resize(700, 500);
    QCoreApplication::processEvents();
    frame->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(horizontal->value(), x);
    EXPECT_EQ(vertical->value(), 40);
}

TEST_F(TFTConfigFrmTest, TheViewListShowsTheSchemesViewsAndItsMenuAddsOne)
{
    // The lists of the running program.
    const TVisualizers visualizers;
    SelectScheme();
    (void)AddView(u"Faders");
    (void)AddView(u"Master");
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    ASSERT_NE(inner.GetViewsController(), nullptr);
    // The list's context is the vector of views within the scheme, not the scheme itself, so a
    // view added to that vector is a new row of the list.
    EXPECT_EQ(inner.GetViewsController()->GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(Device->GetTFTScheme()->GetViews().AsVector()));
    EXPECT_EQ(inner.ViewList->RootNodeCount(), 2u);
    ASSERT_TRUE(inner.AddMasterView1->isEnabled());
    inner.AddMasterView1->trigger();
    // The scheme and the list are checked separately, since a view could be added to the data
    // without the list being refreshed.
    EXPECT_EQ(Device->GetTFTScheme()->GetViews().AsVector()->Size(), 3u);
    EXPECT_EQ(inner.ViewList->RootNodeCount(), 3u);
}

// The surface shows the selected view and its elements.
TEST_F(TFTConfigFrmTest, TheSurfaceShowsTheSelectedViewsElements)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Master");
    ASSERT_NE(view->AddControl(1, {1, 1, 20, 6}, -1), nullptr);
    ASSERT_NE(view->AddControl(2, {22, 1, 30, 6}, -1), nullptr);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    frame->resize(900, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    (void)inner.GetViewsController()->SelectIndex(0);
    ASSERT_EQ(inner.GetSurface()->GetTFTView(), view);
    // The selection has to be cleared before the image is taken, as selecting the view also
    // selects its first element and the mark would show.
    DeselectAndDraw(inner);
    WaitForFrame(*frame);
    ExpectMatchesGolden(*inner.GetSurface(), "tft_surface_view");
}

// On the "Element Configuration" tab the property editor shows the selected button's place
// and label, as its element class's editor frame lays them out.
TEST_F(TFTConfigFrmTest, TheElementConfigurationShowsTheSelectedButtonsProperties)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    // The editors of the database's classes, as the program's application gives them.
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
    // Takes the definition provider away again when the test ends, also when an ASSERT returns
    // early. It is declared before the frame and so destroyed after it: the editors keep their
    // definitions for as long as the frame lives.
    struct TNoDefinitions
    {
        decltype(App.Provider)& Provider;
        ~TNoDefinitions() { Provider.XMLDefinitionProvider = nullptr; }
    } noDefinitions{App.Provider};
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Master");
    Qvd_ns::ITFTControl* button = view->AddControl(2, {22, 1, 30, 6}, -1);
    ASSERT_NE(button, nullptr);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    frame->resize(760, 440);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    (void)inner.GetViewsController()->SelectIndex(0);
    Bo_ns::TObjectsList chosen;
    chosen.Add(Bo_ns::TListObject(button->AsQVO()->AsEditObject()));
    // The view's only element may be selected with the view already.
    (void)inner.GetElementsController().SelectObjects(&chosen, nullptr, true);
    // The result of SelectObjects is dropped above, so the selection itself is checked here: it
    // has to be this button, whichever call selected it.
    ASSERT_EQ(inner.GetElementsController().GetFirstSelected(),
              static_cast<Bo_ns::IQXMEditObject*>(button->AsQVO()->AsEditObject()));
    inner.ActionTabBar->setCurrentIndex(TTFTConfigFrm::TabElementConfiguration);
    EXPECT_TRUE(inner.GetEditors().IsActive());
    QCoreApplication::processEvents();
    // The fields from top to bottom.
    std::vector<std::pair<int, QString>> fields;
    // Each field is kept with its height inside the panel, because the order of findChildren says
    // nothing about the layout. Sorting the pairs puts them from top to bottom; fields at the same
    // height would be ordered by their text.
    for (QLineEdit* field : inner.PanelEditCtrl->findChildren<QLineEdit*>())
        if (field->isVisibleTo(inner.PanelEditCtrl))
            fields.emplace_back(field->mapTo(inner.PanelEditCtrl, QPoint(0, 0)).y(), field->text());
    std::sort(fields.begin(), fields.end());
    std::vector<QString> shown;
    for (const auto& field : fields)
        shown.push_back(field.second);
    std::vector<QString> expected;
    // The expected texts are read from the button's properties. For the rectangle {22, 1, 30, 6}
    // they are 22, 1, 30 - 22 = 8 and 6 - 1 = 5, followed by the empty label, so this also fixes
    // the order of the fields.
    for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height"})
        expected.push_back(QString::number(
            button->AsQVO()->AsPropertyManager()->GetPropValue<std::int32_t>(name, false)));
    expected.push_back(QString());
    EXPECT_EQ(shown, expected);
    WaitForFrame(*frame);
    const QImage editor = GrabImage(*inner.PanelEditCtrl);
    ExpectMatchesGolden(
        editor.copy(0, 0, std::min(editor.width(), 300), std::min(editor.height(), 170)),
        "tft_element_configuration");
}

// The bar's texts do not hide the palette box at the frame's usual width: the bar wraps.
TEST_F(TFTConfigFrmTest, ThePaletteBoxStaysInSightOfANarrowBar)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    // One width with plenty of room and one at which the bar has to wrap. The trace adds the width
    // to a failure message, as both passes run the same checks.
    for (const int width : {1400, 760}) {
        SCOPED_TRACE(width);
        frame->resize(width, 440);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(inner.cbPalette->isVisible());
        // isVisible() stays true for a widget that lies outside its parent's area, so the box is
        // also mapped into the panel's coordinates and has to fit there as a whole.
        const QRect box(inner.cbPalette->mapTo(inner.Panel1, QPoint(0, 0)),
                        inner.cbPalette->size());
        EXPECT_TRUE(inner.Panel1->rect().contains(box));
        EXPECT_TRUE(inner.ToolButton6->isVisible());
    }
}

// Without a view the surface shows its background alone.
TEST_F(TFTConfigFrmTest, TheFrameLooksAsDesigned)
{
    SelectScheme();
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    frame->resize(760, 440);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The surface is waited for on its own before the frame: it is drawn by its renderer, and the
    // whole frame is compared, surface included.
    ASSERT_TRUE(WaitUntilDrawn(*frame->GetConfigFrame().GetSurface()));
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "tft_cfg_ctn_frm");
}

// A selected view of the full type with a label and a button: its settings, the element
// types it takes and the view on the surface.
TEST_F(TFTConfigFrmTest, TheFrameWithAViewLooksAsDesigned)
{
    const TVisualizers visualizers;
    Qvlogic_ns::RegisterQVLogicTypes();
    SelectScheme();
    Qvd_ns::ITFTView* view = AddView(u"Master");
    ASSERT_NE(view->AddControl(1, {1, 1, 20, 6}, -1), nullptr);
    ASSERT_NE(view->AddControl(2, {22, 1, 30, 6}, -1), nullptr);
    auto frame = Make<TTFTCfgCtnFrm>(Quorvel_ns::FrameClass_TTFTCfgCtnFrm);
    TTFTConfigFrm& inner = frame->GetConfigFrame();
    // The size is fixed before the frame is shown, so the grabbed image has the same measures as
    // the stored one. It matches that of the picture without a view.
    frame->resize(760, 440);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    (void)inner.GetViewsController()->SelectIndex(0);
    ASSERT_EQ(inner.GetSurface()->GetTFTView(), view);
    // The counterpart of the test without a view: the panel that is disabled there has to be
    // usable once a view is selected.
    EXPECT_TRUE(inner.DragPanel->isEnabled());
    DeselectAndDraw(inner);
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "tft_cfg_ctn_frm_view");
}

}  // namespace Testing
