/*
 * Checks a table of named properties that are read and set either as ordinals or by the names of
 * their values. Lookups ignore case, and a set that cannot be done returns false.
 */
#include <Platform/Ui/PublishedProps.h>

#include <gtest/gtest.h>

namespace {

using Platform::Ui::TPropKind;
using Platform::Ui::TPublishedPropsTable;

TEST(PublishedPropsTest, FindsByNameWhateverTheCase)
{
    TPublishedPropsTable props;
    props.AddInteger(u"ItemIndex", 3);
    props.AddBoolean(u"Checked", true);
    EXPECT_EQ(props.Find(u"itemindex"), TPropKind::Integer);
    // A boolean is held as an enumeration whose value names are False and True; an integer has no
    // value names and gives an empty one.
    EXPECT_EQ(props.Find(u"CHECKED"), TPropKind::Enumeration);
    EXPECT_EQ(props.Find(u"Caption"), TPropKind::Missing);
    EXPECT_EQ(props.GetOrd(u"ITEMINDEX"), 3);
    EXPECT_EQ(props.GetEnumName(u"checked"), u"True");
    EXPECT_EQ(props.GetEnumName(u"ItemIndex"), u"");
}

TEST(PublishedPropsTest, SetsOrdinalsAndValueNames)
{
    TPublishedPropsTable props;
    props.AddBoolean(u"Enabled", true);
    props.AddInteger(u"ItemIndex", -1);
    EXPECT_TRUE(props.SetEnumName(u"enabled", u"false"));
    EXPECT_EQ(props.GetEnumName(u"Enabled"), u"False");
    EXPECT_EQ(props.GetOrd(u"Enabled"), 0);
    EXPECT_FALSE(props.SetEnumName(u"Enabled", u"Maybe"));
    // The refused name left the earlier value in place.
    EXPECT_EQ(props.GetEnumName(u"Enabled"), u"False");
    EXPECT_FALSE(props.SetEnumName(u"ItemIndex", u"True"));
    EXPECT_TRUE(props.SetOrd(u"itemindex", 4));
    EXPECT_EQ(props.GetOrd(u"ItemIndex"), 4);
    EXPECT_FALSE(props.SetOrd(u"Caption", 1));
    EXPECT_FALSE(props.SetEnumName(u"Caption", u"True"));
}

}  // namespace
