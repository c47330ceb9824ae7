/*
 * Checks how a controller's elements appear in a combo box and how choices made there come back as
 * the controller's selection. The fixture fills the list through ListMixers, and a test then
 * changes the selection and calls RebuildView, or sends keys to the control and reads Selection().
 * Further tests cover an exception in the middle of a rebuild, focus messages, a view cut off from
 * its controller and the painted drop-down.
 */
#include "ListViewFixture.h"

#include <Components/QXMObjectEditor/Qt/Visualizers/CBVisualizer.h>
#include <Testing/Qt/GoldenImage.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QTest>

namespace ListViewTests {

using Qxm_ctrls::TCBVisualizer;

class CBVisualizer : public ListViewFixture<QComboBox>
{
protected:
    // The small width matters to the test of the drop-down, whose minimum width depends on it.
    CBVisualizer() { Control.resize(60, 21); }

    // Gives null when the controller has a visualizer of another type; the first test asserts that
    // it has this one.
    TCBVisualizer* Visualizer() const
    {
        return dynamic_cast<TCBVisualizer*>(Controller->GetVisualizer());
    }
    Bo_ns::IQXMEditObject* ItemObject(int index) const
    {
        // The item stores an untyped pointer, so it has to be read back as the very interface type
        // it was stored as. Casting straight to the element class could give a wrong address.
        return static_cast<Bo_ns::IQXMEditObject*>(Control.itemData(index).value<void*>());
    }
};

TEST_F(CBVisualizer, AnEmptyListLeavesTheComboBoxEmptyAndDisabled)
{
    ASSERT_NE(Visualizer(), nullptr);
    ListMixers(0);
    EXPECT_EQ(Control.count(), 0);
    EXPECT_FALSE(Control.isEnabled());
    EXPECT_EQ(Control.currentIndex(), -1);
    EXPECT_EQ(Visualizer()->GetViewCount(), 0u);
}

TEST_F(CBVisualizer, EachElementIsAnItemWithItsLabelAndNoneIsShownWithoutSelection)
{
    ListMixers(3);
    ASSERT_EQ(Control.count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Control.itemText(i), QStringLiteral("Mixer %1").arg(i + 1));
        // The element is converted to the interface before the comparison, as its address as that
        // base may differ from its own.
        EXPECT_EQ(ItemObject(i), static_cast<Bo_ns::IQXMEditObject*>(Element(i)));
    }
    EXPECT_TRUE(Control.isEnabled());
    EXPECT_EQ(Control.currentIndex(), -1);
    EXPECT_EQ(Visualizer()->GetViewCount(), 3u);
    EXPECT_TRUE(Controller->TextReads.empty()) << "the labels are the elements' own";
    // The drop-down is as wide as its widest text or the combo box.
    const int widest = QFontMetrics(Control.font()).horizontalAdvance("Mixer 3");
    // If the text is narrower than the box of 60 pixels, the expected minimum is 65.
    EXPECT_EQ(Control.view()->minimumWidth(), std::max(widest, Control.width()) + 5);
}

TEST_F(CBVisualizer, TheFirstSelectedElementsItemIsShown)
{
    ListMixers(3);
    ASSERT_TRUE(Controller->SelectIndex(2));
    // The selection is changed on the controller, and the rebuild brings it into the combo box.
    Controller->RebuildView();
    EXPECT_EQ(Control.currentIndex(), 2);
    ASSERT_TRUE(Controller->ClearSelection(false));
    Controller->RebuildView();
    EXPECT_EQ(Control.currentIndex(), -1);
}

TEST_F(CBVisualizer, ChoosingAnItemSelectsItsElement)
{
    ListMixers(3);
    Control.show();
    // Nothing is shown at first, so the first Down goes from index -1 to 0 and the second to 1.
    QTest::keyClick(&Control, Qt::Key_Down);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{0}));
    QTest::keyClick(&Control, Qt::Key_Down);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1}));
    // The view's own changes are no choice.
    Control.setCurrentIndex(2);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1}));
}

// setCurrentIndex is no user choice, so the handler is called directly. With no current item it
// must leave the controller's selection at element 1.
TEST_F(CBVisualizer, ClearingTheComboBoxIndexClearsOnlyTheComboBox)
{
    ListMixers(3);
    ASSERT_TRUE(Controller->SelectIndex(1));
    Controller->RebuildView();
    Control.setCurrentIndex(-1);
    Visualizer()->OnComboSelect();
    EXPECT_EQ(Control.currentIndex(), -1);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1}));
}

TEST_F(CBVisualizer, AnElementThatFailsLeavesTheItemsSoFarAndTheUpdateClosed)
{
    ListMixers(3);
    // The element at index 1 throws after the one at index 0 was added, which leaves one item of
    // three. The update count has to return to 0 despite the exception, or the control would stay
    // frozen.
    Controller->FailAt = 1;
    EXPECT_ANY_THROW(Controller->RebuildView());
    EXPECT_EQ(Control.count(), 1);
    EXPECT_TRUE(Control.isEnabled());
    EXPECT_TRUE(Control.updatesEnabled());
    EXPECT_EQ(Visualizer()->GetUpdateCount(), 0);
}

TEST_F(CBVisualizer, TheFocusTellsTheApplicationUntilTheViewGoes)
{
    Testing::TTestApplication app;
    ListMixers(2);
    Controller->NotifyOnFocus(true);
    ASSERT_TRUE(Controller->SelectIndex(1));
    // Selecting may already have sent messages, so the focus is measured against this count.
    const std::size_t before = FocusedMessages(app).size();
    SendFocusIn(Control);
    const std::vector<Platform::TMessage> focused = FocusedMessages(app);
    ASSERT_EQ(focused.size(), before + 1);
    // The message carries the address of the element as an IBlockObject, so the cast to that base
    // has to come before the conversion to a number.
    EXPECT_EQ(focused.back().LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(Element(1))));

    // An empty handle takes the control away from the controller. The focus and key events after
    // it still reach the combo box but must change neither the messages nor the selection.
    ASSERT_TRUE(Controller->SetGUIControl(Platform::Ui::TControlHandle(), false));
    SendFocusIn(Control);
    QTest::keyClick(&Control, Qt::Key_Up);
    EXPECT_EQ(FocusedMessages(app).size(), before + 1);
    EXPECT_EQ(Controller->Selection(), (std::set<std::uint32_t>{1})) << "no handler is left";
}

TEST_F(CBVisualizer, ADetachedViewAnswersFromItsComboBoxAlone)
{
    ListMixers(2);
    QComboBox other;
    // A second view of the same controller on its own combo box, updated by hand because the
    // controller does not hold it. It is declared after the box and goes before it.
    TCBVisualizer detached(Controller.get(), &other);
    detached.UpdateView(Controller.get());
    ASSERT_EQ(other.count(), 2);
    detached.DetachController();
    other.show();
    // After the detachment the key changes the box alone. The view still counts two entries, which
    // it can take from the box without a controller.
    QTest::keyClick(&other, Qt::Key_Down);
    EXPECT_TRUE(Controller->Selection().empty());
    EXPECT_EQ(detached.GetViewCount(), 2u);
    detached.UpdateView(nullptr);
    EXPECT_EQ(other.count(), 0) << "without a controller nothing is listed";
}

TEST_F(CBVisualizer, GoldenTheListOfThreeElements)
{
    ListMixers(3);
    ASSERT_TRUE(Controller->SelectIndex(1));
    Controller->RebuildView();
    Control.resize(120, 21);
    Control.show();
    Control.showPopup();
    QWidget* popup = Control.view()->window();
    // The popup has to be a window of its own, or the picture would show the closed combo box
    // instead of the list.
    ASSERT_NE(popup, &Control);
    // Waits for the popup to be painted before its picture is compared.
    Testing::WaitForFrame(*popup);
    Testing::ExpectMatchesGolden(*popup, "cb_three_elements");
    Control.hidePopup();
}

}  // namespace ListViewTests
