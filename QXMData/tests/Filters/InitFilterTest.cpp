/*
 * Tests the filter that walks an object's members to clear values or reset sub objects, without
 * reading or writing a stream. Two tests reach it through ClearValues and Reset of a node and
 * check what changes and what stays. The others build the filter directly and check that block
 * calls have no effect and that the base class state has its expected start values.
 */
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

using namespace Bo_ns;
using Testing::TValueNode;

namespace {

class InitFilterTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(InitFilterTest, ClearValuesZeroesValuesAndDropsOptionalMembers)
{
    TValueNode node(nullptr, 3);
    // The 7 ends up in the sub object's word, which lets the test see below that clearing did not
    // touch it.
    node.Fill(9, 7);
    node.ClearValues();
    EXPECT_EQ(node.FNumber, 0u);
    EXPECT_FALSE(node.FFlag);
    EXPECT_EQ(node.FBig, 0);
    EXPECT_EQ(node.FChar, 0);
    EXPECT_EQ(node.FSub, nullptr);        // dropped from the walk ...
    EXPECT_EQ(node.FSubOwner->FWord, 7);  // ... not destroyed, not visited
    EXPECT_EQ(node.GetID(), 3u);
}

TEST_F(InitFilterTest, ResetChildrenResetsSubObjectsOnly)
{
    TValueNode node;
    node.FNumber = 9;
    node.AddSub();
    node.Reset();
    EXPECT_EQ(node.FSubOwner->ResetCount, 1);
    EXPECT_EQ(node.FNumber, 9u);
    TInitFilter filter(ioResetChildren);
    EXPECT_EQ(filter.GetFilterKind(), fkInitFilter);
    EXPECT_EQ(filter.GetFilterName(), u"InitFilter");
}

TEST_F(InitFilterTest, HasNoBlocksToPeekSkipOrSeek)
{
    TInitFilter filter(ioClearValues);
    EXPECT_EQ(filter.PeekBlockID(), 0u);
    // With no stream there is nothing to move over, so skipping and a failed seek must both leave
    // the result at frOk.
    filter.SkipBlock(0, false);
    EXPECT_FALSE(filter.SeekToBlock(1));
    EXPECT_EQ(filter.GetResult(), frOk);
}

TEST_F(InitFilterTest, IsAWalkingFilterOnTheBase)
{
    TInitFilter filter(ioClearValues);
    // Compared with the plain number, so a changed value of the constant shows here.
    EXPECT_EQ(filter.GetFilterKind(), 5);
    EXPECT_EQ(filter.GetFilterName(), u"InitFilter");
    EXPECT_EQ(filter.GetFlags(), 0x10);
    EXPECT_EQ(filter.GetIOState(), ioClearValues);
    EXPECT_EQ(filter.GetStream(), nullptr);
    EXPECT_EQ(filter.GetDepth(), 0u);
    // At depth 0 no object name has been added yet, so the context is the bare separator.
    EXPECT_EQ(filter.GetContextText(), u":");
    EXPECT_NE(dynamic_cast<TBlockFilterBase*>(&filter), nullptr);
}
