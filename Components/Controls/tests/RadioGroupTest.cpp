/*
 * Checks a radio group whose items each have a text, an optional object pointer and a QRadioButton
 * of their own, all found by the same index. Adding, inserting, replacing and deleting must keep
 * the three in step, and an index outside the list reads as empty. The group arranges the buttons
 * itself, in columns below its caption, and BeginUpdate and EndUpdate put that off until a batch
 * is complete.
 */
#include <Components/Controls/RadioGroup/RadioGroup.h>

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

using Controls::TRadioGroup;

std::vector<QString> RadioGroupTexts(const TRadioGroup& group)
{
    std::vector<QString> texts;
    for (int i = 0; i < group.Count(); ++i)
        texts.push_back(group.ItemText(i));
    return texts;
}

TEST(RadioGroupTest, ItemsCarryTheirObjectsThroughInsertAndDelete)
{
    TRadioGroup group;
    int a = 0;
    int b = 0;
    int c = 0;
    EXPECT_EQ(group.AddItem("A", &a), 0);
    EXPECT_EQ(group.AddItem("C", &c), 1);
    group.InsertItem(1, "B", &b);
    group.InsertItem(7, "D");  // beyond the end: appended
    EXPECT_EQ(RadioGroupTexts(group), (std::vector<QString>{"A", "B", "C", "D"}));
    EXPECT_EQ(group.ItemObject(1), &b);
    EXPECT_EQ(group.IndexOfObject(&c), 2);
    // D was added without an object, so a search for null finds it at 3; null doesn't stand for
    // "absent", which is -1.
    EXPECT_EQ(group.IndexOfObject(nullptr), 3);

    group.DeleteItem(0);
    EXPECT_EQ(RadioGroupTexts(group), (std::vector<QString>{"B", "C", "D"}));
    EXPECT_EQ(group.IndexOfObject(&a), -1);
    // Counted without running the event loop, so the button has to be deleted at once; one left to
    // deleteLater would still be found.
    EXPECT_EQ(group.findChildren<QRadioButton*>().size(), 3) << "the button went with its item";

    group.DeleteItem(3);  // outside: nothing
    EXPECT_EQ(group.ItemText(5), QString());
    EXPECT_EQ(group.ItemObject(-1), nullptr);
    EXPECT_EQ(group.Button(3), nullptr);
}

TEST(RadioGroupTest, SetItemKeepsTheButtonAndItsCheck)
{
    TRadioGroup group;
    int a = 0;
    int b = 0;
    group.AddItem("A", &a);
    group.AddItem("B", &b);
    group.SetItemIndex(1);
    QRadioButton* button = group.Button(1);
    group.SetItem(1, "Bee", &a);
    EXPECT_EQ(group.Button(1), button);
    EXPECT_EQ(group.ItemText(1), "Bee");
    EXPECT_EQ(group.ItemObject(1), &a);
    EXPECT_EQ(group.GetItemIndex(), 1);
}

TEST(RadioGroupTest, ItemIndexChecksOneButtonOrNone)
{
    struct TCase
    {
        int Set;
        int Expected;
    };
    // -1 follows 2 so that a checked button has to be cleared, which Qt refuses to a plain
    // setChecked(false) in an exclusive group. 1 comes last because the deletion after the loop
    // needs that item checked.
    const TCase cases[] = {{0, 0}, {2, 2}, {-1, -1}, {5, -1}, {1, 1}};
    TRadioGroup group;
    for (const char* text : {"A", "B", "C"})
        group.AddItem(text);
    EXPECT_EQ(group.GetItemIndex(), -1) << "a new group has none checked";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Set);
        group.SetItemIndex(c.Set);
        EXPECT_EQ(group.GetItemIndex(), c.Expected);
        int checked = 0;
        for (int i = 0; i < group.Count(); ++i)
            checked += group.Button(i)->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, c.Expected < 0 ? 0 : 1);
    }
    // Deleting the checked item leaves none checked.
    group.DeleteItem(1);
    EXPECT_EQ(group.GetItemIndex(), -1);
}

TEST(RadioGroupTest, AClickChecksTheItemAndTellsOnClick)
{
    TRadioGroup group;
    group.resize(120, 80);
    for (const char* text : {"A", "B"})
        group.AddItem(text);
    int clicks = 0;
    group.OnClick = [&clicks] { ++clicks; };
    group.show();
    // A QRadioButton takes clicks only on its indicator and text. The button is far wider than its
    // one letter, so the default click in the middle could miss; 6 pixels from the left hits the
    // indicator.
    QTest::mouseClick(group.Button(1), Qt::LeftButton, {},
                      QPoint(6, group.Button(1)->height() / 2));
    EXPECT_EQ(group.GetItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    group.SetItemIndex(0);
    EXPECT_EQ(clicks, 1) << "only the user's choice is told";
}

TEST(RadioGroupTest, ButtonsAreSpreadBelowTheCaptionAndArrangedOnceAfterAnUpdate)
{
    TRadioGroup group;
    group.resize(120, 100);
    group.BeginUpdate();
    for (const char* text : {"A", "B", "C"})
        group.AddItem(text);
    EXPECT_FALSE(group.updatesEnabled());
    EXPECT_EQ(group.Button(2)->y(), 0) << "nothing arranged inside the bracket";
    // The group is never shown, so no later event arranges the buttons: EndUpdate has to do it
    // before it returns.
    group.EndUpdate();
    EXPECT_TRUE(group.updatesEnabled());
    const int top = group.Button(0)->y();
    EXPECT_GT(top, 0);
    const int step = group.Button(1)->y() - top;
    EXPECT_GT(step, 0);
    EXPECT_EQ(group.Button(2)->y() - group.Button(1)->y(), step);
    EXPECT_EQ(group.Button(0)->height(), step);
    EXPECT_LE(group.Button(2)->geometry().bottom(), group.height());
    EXPECT_EQ(group.Button(0)->x(), 8);
    EXPECT_EQ(group.Button(0)->width(), 120 - 16);
}

TEST(RadioGroupTest, ColumnsAreFilledTopToBottomOneAfterTheOther)
{
    TRadioGroup group;
    group.resize(216, 60);
    for (const char* text : {"A", "B", "C"})
        group.AddItem(text);
    // Three items in two columns need two rows, so A and B fill the first column and C starts the
    // second. The margins of 8 leave 216 - 16 = 200 pixels, 100 for each column.
    group.SetColumns(2);
    EXPECT_EQ(group.Button(0)->x(), 8);
    EXPECT_EQ(group.Button(1)->x(), 8) << "two rows: the second item below the first";
    EXPECT_GT(group.Button(1)->y(), group.Button(0)->y());
    EXPECT_EQ(group.Button(2)->x(), 8 + 100);
    EXPECT_EQ(group.Button(2)->y(), group.Button(0)->y());
    EXPECT_EQ(group.Button(2)->width(), 100);
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    EXPECT_EQ(group.Button(2)->x(), 8);
}

}  // namespace
