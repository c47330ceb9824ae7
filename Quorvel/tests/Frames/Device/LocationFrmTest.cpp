// The locations: the label of the selected one and the units moved between the two lists.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <PlatformQt/ActionBinder.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVLogic/ProjectData/EditControllerLocation.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocated.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsUnlocated.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Device/LocationFrm.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace Testing {

using Quorvel_ns::TLocationFrm;

// Keeps a shown and enabled TLocationFrm for each test, together with the action binder its
// buttons work through. AddLocation gives a test a selected location; without it the frame starts
// with none.
class LocationFrmTest : public TControllerFixture
{
protected:
    void SetUp() override
    {
        TControllerFixture::SetUp();
        Qxm_ctrls::InstallVisualizerFactory();
        // The buttons run the controllers' actions through the program's binder.
        Platform::Ui::SetActionBinder(&Binder);
        Frame.reset(
            dynamic_cast<TLocationFrm*>(Quorvel_ns::FrameClass_TLocationFrm.Create(nullptr)));
        Frame->resize(700, 400);
        // The frame is shown and its events are handled before it is enabled, so enabling meets
        // widgets that are already visible.
        Frame->show();
        QApplication::processEvents();
        Frame->EnableFrame();
    }
    void TearDown() override
    {
        // The frame is destroyed while its binder is still set; the binder is a member here, so
        // the global pointer to it has to be cleared before the test object ends.
        Frame.reset();
        Platform::Ui::SetActionBinder(nullptr);
        Qxm_ctrls::UninstallVisualizerFactory();
        TControllerFixture::TearDown();
    }
    /// A new location, selected.
    void AddLocation()
    {
        // Adds through the controller's own action rather than the button, so it needs neither
        // focus nor a click. The ASSERT macros require the helper to return void.
        ASSERT_TRUE(Frame->GetLocations().PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        const std::int32_t count = Frame->GetLocations().GetElementCount(nullptr, false, true);
        ASSERT_GT(count, 0);
        (void)Frame->GetLocations().ClearSelection(false);
        // Relies on the new location being listed last: with one location the count is 1 and index
        // 0 is selected. The old selection is cleared first so that only the new one remains.
        ASSERT_TRUE(Frame->GetLocations().SelectIndex(count - 1));
    }

    PlatformQt::TQtActionBinder Binder;
    std::unique_ptr<TLocationFrm> Frame;
};

TEST_F(LocationFrmTest, WithoutALocationTheLabelIsDisabledAndEmpty)
{
    EXPECT_FALSE(Frame->GroupBoxLNDetail->isEnabled());
    EXPECT_TRUE(Frame->LocationLabel->text().isEmpty());
    // The frame has no caption of its own making here; it passes on that of the locations
    // controller.
    EXPECT_EQ(Frame->GetCaption(), Frame->GetLocations().GetCaption());
}

TEST_F(LocationFrmTest, ASelectedLocationEnablesItsLabelAndNoneDisablesIt)
{
    AddLocation();
    EXPECT_TRUE(Frame->GroupBoxLNDetail->isEnabled());
    // The new location's label is shown: "(LOC 1)" until it is named.
    EXPECT_EQ(Frame->LocationLabel->text(), QStringLiteral("(LOC 1)"));
    (void)Frame->GetLocations().ClearSelection(true);
    EXPECT_FALSE(Frame->GroupBoxLNDetail->isEnabled());
    EXPECT_TRUE(Frame->LocationLabel->text().isEmpty());
}

TEST_F(LocationFrmTest, AnUnnamedLocationTakesTheFocusIntoItsLabelANamedOneLeavesIt)
{
    Frame->activateWindow();
    // focusWidget gives a widget only while a window of the program is active, so the focus checks
    // below have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    // Puts the focus on a known widget outside the label, so that its arrival in the label must
    // come from the selection.
    Frame->btnAdd->setFocus();
    // A new location has no label of its own yet; it shows its default text.
    AddLocation();
    Bo_ns::IQXMEditObject* location = Frame->GetLocations().GetFirstSelected();
    ASSERT_NE(location, nullptr);
    ASSERT_NE(location->GetLabelValue(), nullptr);
    // The location's own text is empty although the edit shows "(LOC 1)"; the empty value, not the
    // shown text, is what makes it unnamed.
    ASSERT_TRUE(location->GetLabelValue()->GetText().empty());
    EXPECT_TRUE(Frame->GroupBoxLNDetail->isEnabled());
    EXPECT_EQ(Frame->LocationLabel->text(), QStringLiteral("(LOC 1)"));
    EXPECT_EQ(QApplication::focusWidget(), Frame->LocationLabel);
    // The default text is selected as a whole, so the first key typed replaces it.
    EXPECT_EQ(Frame->LocationLabel->selectedText(), QStringLiteral("(LOC 1)"));

    (void)location->GetLabelValue()->SetText(u"Studio A");
    // Focus goes back to the button and the selection is cleared, so selecting the same location
    // again is a real change that runs the focus decision a second time, now with a name.
    Frame->btnAdd->setFocus();
    (void)Frame->GetLocations().ClearSelection(true);
    ASSERT_TRUE(Frame->GetLocations().Select(location, true));
    EXPECT_EQ(Frame->LocationLabel->text(), QStringLiteral("Studio A"));
    // The edit shows the name but the focus stays where it was, unlike in the unnamed case above.
    EXPECT_EQ(QApplication::focusWidget(), Frame->btnAdd);
}

TEST_F(LocationFrmTest, AssignMovesAUnitFromTheUnlocatedListToTheLocatedOne)
{
    AddLocation();
    Qvlogic_ns::TEditControllerUnitsUnlocated& unlocated = Frame->GetUnlocated();
    Qvlogic_ns::TEditControllerUnitsLocated& located = Frame->GetLocated();
    // Both lists hold the device with its units below it.
    const std::int32_t before = unlocated.GetElementCount(nullptr, true, true);
    // The located list may already have rows, the device's among them, so both counts are checked
    // as differences.
    const std::int32_t placed = located.GetElementCount(nullptr, true, true);
    // At least the device at index 0 and one unit at index 1, which is the row selected next.
    ASSERT_GE(before, 2);
    (void)unlocated.ClearSelection(false);
    ASSERT_TRUE(unlocated.SelectIndex(1));
    Bo_ns::IQXMEditObject* unit = unlocated.GetFirstSelected();
    ASSERT_NE(unit, nullptr);
    // Taken before the click, as the unit leaves this list with the assignment and is then looked
    // up by its label in the other.
    const Platform::UString name = unit->GetLabel();
    ASSERT_TRUE(Frame->btnAssign->isEnabled());
    Frame->btnAssign->click();
    EXPECT_EQ(unlocated.GetElementCount(nullptr, true, true), before - 1);
    // Fatal on a wrong count, because the loop below asks for exactly placed + 1 rows.
    ASSERT_EQ(located.GetElementCount(nullptr, true, true), placed + 1);
    bool listed = false;
    for (std::int32_t index = 0; index < placed + 1; ++index)
        listed = listed || located.GetElementObject(nullptr, index)->GetLabel() == name;
    EXPECT_TRUE(listed);
}

}  // namespace Testing
