#include <QXMData/Properties/XMLClassDef.h>

#include <gtest/gtest.h>

using namespace Bo_ns;

TEST(XMLClassDefTest, GroupsAreEqualByTheirListElements)
{
    TXMLPropGroup plain;
    plain.Name = u"A";
    TXMLPropGroup other;
    other.Name = u"B";
    other.Options = xpgInline;
    EXPECT_TRUE(plain == other);  // neither is a list

    TXMLPropGroup list;
    list.Options = xpgList;
    list.ElemClass = u"Byte";
    list.ElemName = u"CH";
    EXPECT_FALSE(plain == list);
    TXMLPropGroup sameList = list;
    sameList.Name = u"Other";
    EXPECT_TRUE(list == sameList);
    sameList.ElemName = u"CX";
    EXPECT_FALSE(list == sameList);
    sameList.ElemName = u"CH";
    sameList.ElemClass = u"Word";
    EXPECT_FALSE(list == sameList);
}

TEST(XMLClassDefTest, APropertyKnowsItsParts)
{
    TXMLPropDef def;
    EXPECT_FALSE(def.HasStorage());
    EXPECT_FALSE(def.HasCondition());
    EXPECT_FALSE(def.HasEventText());
    def.Storage = u"BITS";
    def.Condition = u"MODE=1";
    def.AfterChange = u"X=1";
    EXPECT_TRUE(def.HasStorage());
    EXPECT_TRUE(def.HasCondition());
    EXPECT_TRUE(def.HasEventText());
}
