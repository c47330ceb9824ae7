#include <Platform/Text/StringList.h>

#include <gtest/gtest.h>

TEST(StringListTest, LinesCarryTheirObjectsAndBracketsTellOnce)
{
    Platform::TStringList list;
    int changes = 0;
    list.SetOnChange([&] { ++changes; });
    int first = 0;
    int second = 0;
    EXPECT_EQ(list.Add(u"one", &first), 0u);
    EXPECT_EQ(changes, 1);  // outside a bracket every change is told

    list.BeginUpdate();
    list.BeginUpdate();
    list.Clear();
    list.Add(u"two", &second);
    list.Add(u"three");
    list.EndUpdate();
    EXPECT_EQ(changes, 1);  // the outer bracket is still open
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list.GetUpdateCount(), 0);
    list.EndUpdate();  // one too many: nothing
    EXPECT_EQ(list.GetUpdateCount(), 0);

    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Strings(0), u"two");
    EXPECT_EQ(list.Objects(0), &second);
    EXPECT_EQ(list.Objects(1), nullptr);

    list.BeginUpdate();
    list.EndUpdate();  // a bracket without change tells nothing
    EXPECT_EQ(changes, 2);
}
