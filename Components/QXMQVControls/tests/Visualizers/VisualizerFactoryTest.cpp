/*
 * Checks which visualizer CreateVisualizer makes for a widget, judged by the widget's runtime
 * type, and what installing and uninstalling the factory changes for a bound controller. A table
 * pairs widget makers with an expected TKind; the parameterised test builds each widget, wraps it
 * in a control handle and lets IsKind compare the result by dynamic_cast. The install tests work
 * on process-wide state, so their fixture uninstalls the factory again when it is destroyed.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CBVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/TABVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VisualizerText.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/TFTViewVisualizer.h>
#include <Components/QXMQVControls/Visualizers/UPVisualizer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/Qt/GridVisualizer.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace VisualizerFactoryTests {

using Qxm_ctrls::IVisualizer;

/// A control of the product's own that is a combo box underneath.
class TDerivedComboBox : public QComboBox
{};

enum class TKind
{
    Tree,
    TFTView,
    Painter,
    Combo,
    Tabs,
    Grid,
    Text,
    // Stands for a null result: the factory makes nothing for such a control.
    None
};

struct TFactoryCase
{
    const char* Name;
    // A maker, not a widget: gtest copies the cases and a QWidget cannot be copied. Each test so
    // gets a fresh control.
    std::function<std::unique_ptr<QWidget>()> MakeControl;
    TKind Expected;
};

bool IsKind(IVisualizer* visualizer, TKind kind)
{
    // dynamic_cast of a null pointer gives null, so a missing visualizer fails every kind but
    // None. The cast also accepts classes derived from the expected one.
    switch (kind) {
    case TKind::Tree:
        return dynamic_cast<Qxm_ctrls::TVSTVisualizer*>(visualizer) != nullptr;
    case TKind::TFTView:
        return dynamic_cast<Qxm_ctrls::TTFTViewVisualizer*>(visualizer) != nullptr;
    case TKind::Painter:
        return dynamic_cast<Qxm_ctrls::TUPVisualizer*>(visualizer) != nullptr;
    case TKind::Combo:
        return dynamic_cast<Qxm_ctrls::TCBVisualizer*>(visualizer) != nullptr;
    case TKind::Tabs:
        return dynamic_cast<Qxm_ctrls::TTABVisualizer*>(visualizer) != nullptr;
    case TKind::Grid:
        return dynamic_cast<Qxm_ctrls::TGridVisualizer*>(visualizer) != nullptr;
    case TKind::Text:
        return dynamic_cast<Qxm_ctrls::TVisualizerText*>(visualizer) != nullptr;
    case TKind::None:
        return visualizer == nullptr;
    }
    return false;
}

class VisualizerFactoryBase : public Testing::TQXMDataTest
{
protected:
    // A fixture member outlives the locals of the test body, so the controller is still there when
    // a visualizer made for it is destroyed.
    Testing::TTestController Controller{nullptr, nullptr, "factory"};
};

class VisualizerFactory : public VisualizerFactoryBase,
                          public ::testing::WithParamInterface<TFactoryCase>
{};

using VisualizerFactoryNoControl = VisualizerFactoryBase;

TEST_P(VisualizerFactory, TheControlsKindPicksTheVisualizer)
{
    const TFactoryCase& c = GetParam();
    std::unique_ptr<QWidget> control = c.MakeControl();
    // Declared after control and so destroyed before it: the visualizer does not outlive its
    // widget.
    std::unique_ptr<IVisualizer> visualizer =
        Qxm_ctrls::CreateVisualizer(Controller, PlatformQt::ToControlHandle(control.get()));
    EXPECT_TRUE(IsKind(visualizer.get(), c.Expected));
    if (visualizer != nullptr) {
        EXPECT_EQ(visualizer->GetControl(), PlatformQt::ToControlHandle(control.get()));
        visualizer->DetachController();
    }
}

template <class TControl>
std::function<std::unique_ptr<QWidget>()> Make()
{
    // std::function converts the returned pointer to one that owns a QWidget; deleting through it
    // works because QWidget's destructor is virtual.
    return [] { return std::make_unique<TControl>(); };
}

// DerivedComboBox shows that a subclass is matched like its base, while Label and PlainWidget show
// that being a QWidget is not enough. QTextEdit and QPlainTextEdit share one kind although neither
// derives from the other.
INSTANTIATE_TEST_SUITE_P(
    Controls,
    VisualizerFactory,
    ::testing::Values(
        TFactoryCase{"FilterableTree", Make<Vtfilterablestringtree::TVTFilterableStringTree>(),
                     TKind::Tree},
        TFactoryCase{"TFTViewDesigner", Make<Qxmtftgui::TTFTConfigCtrl>(), TKind::TFTView},
        TFactoryCase{"UnitPainter",
                     [] {
                         return std::unique_ptr<QWidget>(
                             Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
                     },
                     TKind::Painter},
        TFactoryCase{"ComboBox", Make<QComboBox>(), TKind::Combo},
        TFactoryCase{"DerivedComboBox", Make<TDerivedComboBox>(), TKind::Combo},
        TFactoryCase{"TabBar", Make<QTabBar>(), TKind::Tabs},
        TFactoryCase{"Grid", Make<Qxmgrid::TQXMGrid>(), TKind::Grid},
        TFactoryCase{"RichText", Make<QTextEdit>(), TKind::Text},
        TFactoryCase{"Memo", Make<QPlainTextEdit>(), TKind::Text},
        TFactoryCase{"Label", Make<QLabel>(), TKind::None},
        TFactoryCase{"PlainWidget", Make<QWidget>(), TKind::None}),
    [](const ::testing::TestParamInfo<TFactoryCase>& caseInfo) {
        // Becomes the last part of the test's name, as in .../ComboBox, so the names must be
        // unique and hold only letters, digits and underscores.
        return std::string(caseInfo.param.Name);
    });

TEST_F(VisualizerFactoryNoControl, GetsNoVisualizer)
{
    EXPECT_EQ(Qxm_ctrls::CreateVisualizer(Controller, Platform::Ui::TControlHandle()), nullptr);
}

class VisualizerFactoryInstall : public Testing::TQXMDataTest
{
protected:
    // Runs also when an ASSERT ends the test early, so an installed factory does not reach later
    // tests. The first test has uninstalled it by then, so UninstallVisualizerFactory is called
    // twice there.
    ~VisualizerFactoryInstall() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    // Declared before Controller, so the tree is destroyed after the controller bound to it.
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Testing::TTestController Controller{nullptr, nullptr, "bound"};
};

TEST_F(VisualizerFactoryInstall, ABoundControllerGetsItsViewOnlyWhileTheFactoryIsInstalled)
{
    Qxm_ctrls::InstallVisualizerFactory();
    ASSERT_TRUE(Controller.SetGUIControl(PlatformQt::ToControlHandle(&Tree), false));
    EXPECT_NE(dynamic_cast<Qxm_ctrls::TVSTVisualizer*>(Controller.GetVisualizer()), nullptr);
    ASSERT_TRUE(Controller.SetGUIControl(Platform::Ui::TControlHandle(), false));

    Qxm_ctrls::UninstallVisualizerFactory();
    EXPECT_FALSE(static_cast<bool>(Qxm_ctrls::GetVisualizerFactory()));
    (void)Controller.SetGUIControl(PlatformQt::ToControlHandle(&Tree), false);
    // Only the missing view is tested here; whether the bind itself succeeds is left open by the
    // cast to void.
    EXPECT_EQ(Controller.GetVisualizer(), nullptr);
    (void)Controller.SetGUIControl(Platform::Ui::TControlHandle(), false);
}

TEST_F(VisualizerFactoryInstall, TheInstalledHookShowsAndHidesTheWidget)
{
    Qxm_ctrls::InstallVisualizerFactory();
    // A new widget is hidden until shown, and with no parent isVisible depends on this widget
    // alone.
    QWidget widget;
    Qxm_ctrls::SetControlVisible(PlatformQt::ToControlHandle(&widget), true);
    EXPECT_TRUE(widget.isVisible());
    Qxm_ctrls::SetControlVisible(PlatformQt::ToControlHandle(&widget), false);
    EXPECT_FALSE(widget.isVisible());
}

}  // namespace VisualizerFactoryTests
