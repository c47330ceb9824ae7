// The five floating source pickers on the function frames' project: their looks, the
// placement kept in the settings, Escape, the picker settings re-read at activation and the
// destinations let go when a window closes.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/KeyFunctions/QXMFunctionFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>
#include <Components/QXMQVControls/PotFrm/QXMPotFrm.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/SourceToolWindows.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace Testing {

using Quorvel_ns::SourcePickers;
using Quorvel_ns::TQXMAudioSources;
using Quorvel_ns::TQXMFctForm;
using Quorvel_ns::TQXMLogicSources;
using Quorvel_ns::TQXMPorts;
using Quorvel_ns::TQXMPotSourceFrm;

class SourceToolWindowsTest : public FunctionFrameFixture
{
protected:
    // Members are built in declaration order before this body runs, so Config already exists when
    // App.Config is pointed at it. Any window made by a test finds the settings there.
    SourceToolWindowsTest()
    {
        // One monitor of 1024 by 768 at the origin stands for the whole desktop. The off-screen
        // test computes its expected position from these two numbers, so both must change
        // together.
        Platform::Ui::SetMonitors({{0, 0, 1024, 768}});
        App.Config = Config.get();
    }
    ~SourceToolWindowsTest() override
    {
        // This body runs before the members are destroyed. Clearing App.Config here keeps it from
        // pointing at a configuration that the unique_ptr is about to delete.
        App.Config = nullptr;
        Platform::Ui::SetMonitors({});
    }

    void SetSetting(const char16_t* name, bool on) { (void)Config->SetPropValue(name, on ? 1 : 0); }

    // Declared ahead of Config, so the registry folder is in place when the configuration is
    // constructed and is given up after the configuration has been destroyed.
    TCleanRegistryFolder Registry;
    std::unique_ptr<Quorvel_ns::TQVConfig> Config = std::make_unique<Quorvel_ns::TQVConfig>();
};

TEST_F(SourceToolWindowsTest, EachWindowHasItsCaptionStyleAndFrame)
{
    struct TCase
    {
        std::unique_ptr<QWidget> Window;
        const char* Caption;
        const char* FrameName;
        bool OnTop;
    };
    // The order of the rows matters: the size checks after the loop pick windows by index, 0 for
    // audio, 2 for logic and 4 for the pot window. All five windows exist at the same time until
    // the test ends.
    TCase cases[] = {
        {std::make_unique<TQXMAudioSources>(), "Audio Sources", "QXMAudioFrm", true},
        {std::make_unique<TQXMFctForm>(), "Key Functions", "FunctionFrm", true},
        {std::make_unique<TQXMLogicSources>(), "Logic Sources", "QXMLogicFrame", true},
        {std::make_unique<TQXMPorts>(), "Select link source", "QXMPortsFrm", true},
        {std::make_unique<TQXMPotSourceFrm>(), "Potentiometers/Encoders", "PotFrm", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.Window->windowTitle().toStdString(), c.Caption);
        EXPECT_EQ(c.Window->windowType(), Qt::Tool);
        // The pot window is the one row with false here; the other four must carry the stay-on-top
        // hint.
        EXPECT_EQ(c.Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.OnTop);
        EXPECT_FALSE(c.Window->isVisible());
        // The lookup goes by Qt object name and stops at direct children, so a picker frame nested
        // inside another widget would fail here even under the right name.
        EXPECT_NE(c.Window->findChild<QWidget*>(c.FrameName, Qt::FindDirectChildrenOnly), nullptr);
    }
    // The placed windows take the placement's defaults; the pot window keeps its own size.
    EXPECT_EQ(cases[0].Window->geometry(), QRect(100, 100, 250, 450));
    EXPECT_EQ(cases[4].Window->size(), QSize(268, 540));
    EXPECT_EQ(cases[0].Window->findChild<QWidget*>("QXMAudioFrm")->minimumSize(), QSize(242, 300));
    EXPECT_EQ(cases[2].Window->findChild<QWidget*>("QXMLogicFrame")->minimumSize(),
              QSize(240, 200));
}

TEST_F(SourceToolWindowsTest, ThePickersArePublishedWhileTheirWindowsExist)
{
    {
        // The inner braces bound the windows' lifetime. Inside them the shared picker table must
        // point at the frames of these very windows; once they are destroyed, each of the three
        // entries must be null again, so that no caller reaches a deleted frame.
        TQXMAudioSources audio;
        TQXMLogicSources logic;
        TQXMPorts ports;
        EXPECT_EQ(SourcePickers().Audio, audio.QXMAudioFrm);
        EXPECT_EQ(SourcePickers().Logic, logic.QXMLogicFrame);
        EXPECT_EQ(SourcePickers().Ports, ports.QXMPortsFrm);
    }
    EXPECT_EQ(SourcePickers().Audio, nullptr);
    EXPECT_EQ(SourcePickers().Logic, nullptr);
    EXPECT_EQ(SourcePickers().Ports, nullptr);
}

TEST_F(SourceToolWindowsTest, EscapeEndsTheSearchFirstAndHidesTheWindowSecond)
{
    TQXMAudioSources window;
    window.show();
    Vtfilterablestringtree::TVTFilterableStringTree* tree = window.QXMAudioFrm->VST;
    tree->StartSearchMode();
    // Without a running search the first Escape would already hide the window, and the test would
    // prove nothing about the order. Hence the fatal assertion.
    ASSERT_TRUE(tree->IsSearchModeActive());
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(tree->IsSearchModeActive());
    EXPECT_TRUE(window.isVisible());
    // With the search ended by the first key press, the same key sent to the same tree now hides
    // the window.
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SourceToolWindowsTest, AWindowOnARemovedScreenComesBackAtActivation)
{
    TQXMFctForm window;
    window.show();
    window.move(3000, 2000);
    // The handler is called directly, so the outcome does not depend on the platform delivering a
    // real activation. The window is brought back with its top left corner half its own size short
    // of the screen's far corner: at 250 by 450 that is 1024 - 125 = 899 and 768 - 225 = 543.
    window.FormActivate();
    EXPECT_EQ(window.pos(), QPoint(1024 - window.width() / 2, 768 - window.height() / 2));

    TQXMLogicSources maximised;
    maximised.show();
    maximised.move(3000, 2000);
    maximised.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(maximised.isMaximized());
    // Read after maximising, because the state change itself may move the window. The comparison
    // then covers FormActivate alone, which must leave a maximised window where it is.
    const QPoint before = maximised.pos();
    maximised.FormActivate();
    EXPECT_EQ(maximised.pos(), before);
}

TEST_F(SourceToolWindowsTest, HidingAndShowingKeepsPositionAndSize)
{
    // The placement goes through the settings, so a configuration without a store could not give
    // it back.
    ASSERT_TRUE(Config->HasStore());
    TQXMAudioSources window;
    window.show();
    window.setGeometry(120, 80, 300, 500);
    window.hide();
    // Changed while hidden, this geometry must be lost: hiding has stored (120, 80, 300, 500), and
    // showing applies the stored values over (10, 10, 250, 450).
    window.setGeometry(10, 10, 250, 450);
    window.show();
    EXPECT_EQ(window.geometry(), QRect(120, 80, 300, 500));
}

TEST_F(SourceToolWindowsTest, HidingEndsTheSearch)
{
    TQXMLogicSources window;
    window.show();
    window.QXMLogicFrame->VST->StartSearchMode();
    // Here the search ends without Escape, through hiding alone, so the window does not come back
    // with an old search still running.
    window.hide();
    EXPECT_FALSE(window.QXMLogicFrame->VST->IsSearchModeActive());
}

TEST_F(SourceToolWindowsTest, TheSettingsReachThePickersAtTheirNextActivation)
{
    // Stored before the windows are made, so both pickers start out with the value false and a
    // later true can come from nowhere but a re-read.
    SetSetting(u"HideUnlabeled", false);
    SetSetting(u"AutoSelectNext", false);
    TQXMAudioSources audio;
    TQXMLogicSources logic;
    EXPECT_FALSE(audio.QXMAudioFrm->IsHideUnlabeled());
    EXPECT_FALSE(logic.QXMLogicFrame->Settings().HideUnlabeled);
    SetSetting(u"HideUnlabeled", true);

    // Hidden, the logic picker waits; the audio picker waits for the focus.
    logic.FormActivate();
    EXPECT_FALSE(logic.QXMLogicFrame->Settings().HideUnlabeled);
    // The audio window is still hidden and without focus, so the direct call must not pick up the
    // new value either.
    audio.FormActivate();
    EXPECT_FALSE(audio.QXMAudioFrm->IsHideUnlabeled());

    audio.show();
    audio.activateWindow();
    // The audio picker re-reads on real focus, which arrives asynchronously. Asserting the wait
    // separates a platform that gives no focus from a picker that ignores it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&audio));
    EXPECT_TRUE(audio.QXMAudioFrm->IsHideUnlabeled());
    logic.show();
    // For the logic picker being visible is enough: the same direct call that did nothing while
    // hidden now takes the setting over.
    logic.FormActivate();
    EXPECT_TRUE(logic.QXMLogicFrame->Settings().HideUnlabeled);
}

TEST_F(SourceToolWindowsTest, ClosingLetsTheDestinationGo)
{
    TQXMAudioSources audio;
    QLineEdit destination;
    // The picker holds a handle to a widget it does not own. The destination is destroyed before
    // the audio window at the end of the scope, so the picker must have let go of it by then.
    audio.QXMAudioFrm->SetDestination({PlatformQt::ToControlHandle(&destination)});
    ASSERT_EQ(audio.QXMAudioFrm->DestinationObject(), &destination);
    audio.show();
    EXPECT_TRUE(audio.close());
    EXPECT_EQ(audio.QXMAudioFrm->DestinationObject(), nullptr);

    TQXMLogicSources logic;
    logic.QXMLogicFrame->SetDestination({PlatformQt::ToControlHandle(&destination)});
    ASSERT_EQ(logic.QXMLogicFrame->DestinationObject(), &destination);
    // The logic window is never shown; its close query is asked directly. It must both allow the
    // close by returning true and drop the destination.
    EXPECT_TRUE(logic.FormCloseQuery());
    EXPECT_EQ(logic.QXMLogicFrame->DestinationObject(), nullptr);
}

TEST_F(SourceToolWindowsTest, ClosingThePotWindowSwitchesItsTreeOff)
{
    TQXMPotSourceFrm window;
    Qvlogic_ns::TCtrlPotSourceTree* tree = window.PotFrm->Tree();
    ASSERT_NE(tree, nullptr);
    window.PotFrm->SetEnabled(true);
    // Establishes that the tree was editing, so that cmOff after the close is a change made by
    // closing and not the state the tree started in.
    ASSERT_EQ(tree->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(tree->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
}

TEST_F(SourceToolWindowsTest, ThePortsWindowLeavesEscapeToItsDialog)
{
    TQXMPorts window;
    window.show();
    // The same key sent to the audio picker's tree without a search hides its window; here the
    // window must stay open.
    QTest::keyClick(window.QXMPortsFrm->VST, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SourceToolWindowsTest, TheProgramMakesTheFiveWindowsHiddenAndShowsThemOnRequest)
{
    // These windows are looked up by class name, not held by the test. Creating them must not show
    // them, so each lookup has to give an existing but invisible window.
    Quorvel_ns::CreateToolWindows();
    for (const char16_t* name : {u"TQXMLogicSources", u"TQXMPorts", u"TQXMFctForm",
                                 u"TQXMPotSourceFrm", u"TQXMAudioSources"}) {
        QWidget* window = Quorvel_ns::FindToolWindow(name);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible());
    }
    Quorvel_ns::ShowToolWindow(u"TQXMAudioSources");
    EXPECT_TRUE(Quorvel_ns::FindToolWindow(u"TQXMAudioSources")->isVisible());
    // Freed inside the test, ahead of the fixture's destructor, which takes App.Config away.
    // Afterwards the name lookup gives null and the audio picker is no longer published.
    Quorvel_ns::FreeToolWindows();
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TQXMAudioSources"), nullptr);
    EXPECT_EQ(SourcePickers().Audio, nullptr);
}

}  // namespace Testing
