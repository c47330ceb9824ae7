/*
 * Checks the walk that upgrades a tree of objects and the sum of item counts over children.
 * TUpgradeItem answers with preset values and notes in Asked each version pair it was asked about.
 * TUpgradeVector either claims the upgrade for itself, which keeps its elements from being asked,
 * or declines and leaves it to them. The captured log and the Asked lists together show who was
 * asked and who upgraded.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

class TUpgradeItem : public TQVObject
{
public:
    TUpgradeItem(IBlockObject* parent, std::uint32_t id, bool upgrades, std::int32_t items)
        : TQVObject(parent, id, false, 0)
        , Upgrades(upgrades)
        , Items(items)
    {}
    Platform::UString GetTypeText() const override { return u"Part"; }
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override
    {
        // Noted before answering, so an item that declines still shows that it was asked.
        Asked.emplace_back(from, to);
        return Upgrades;
    }
    std::int32_t GetOwnItemCount() const override { return Items; }

    bool Upgrades;
    std::int32_t Items;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Asked;
};

// A vector that upgrades as a whole, or leaves it to its elements.
class TUpgradeVector : public TQVObjectVec
{
public:
    TUpgradeVector(IBlockObject* parent, std::uint32_t id, const char16_t* name, bool whole)
        : TQVObjectVec(nullptr, parent, id, name, 0)
        , Whole(whole)
    {}
    bool UpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/) override { return Whole; }
    TUpgradeItem& Add(std::uint32_t id, bool upgrades, std::int32_t items)
    {
        // The reference stays usable as long as the vector keeps the element; the tests use it to
        // look at Asked after the walk.
        auto* item = new TUpgradeItem(this, id, upgrades, items);
        InsertElem(Size(), item, true);
        return *item;
    }

    bool Whole;
};

class QVObjectUpgradeTest : public Testing::TQXMDataTest
{};

TEST_F(QVObjectUpgradeTest, UpgradeTreeLogsWhatUpgraded)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    TQVObject root(nullptr, 1, false, 0);
    TUpgradeItem yes(&root, 2, true, 0);
    TUpgradeItem no(&root, 3, false, 0);
    ASSERT_TRUE(yes.SetLabel(u"Yes"));
    TUpgradeVector whole(&root, 4, u"Whole", true);
    TUpgradeItem& skipped = whole.Add(1, true, 0);
    TUpgradeVector single(&root, 5, u"Single", false);
    single.Add(1, false, 0);
    TUpgradeItem& second = single.Add(2, true, 0);
    ASSERT_TRUE(second.SetLabel(u"Two"));

    root.UpgradeTree(0x08000000, 0x08020000);

    std::vector<std::string> lines = log.TailsFrom("Updated object:");
    // Sorting keeps the test independent of the order in which children are visited. An item's
    // line has type text, number and label: "Part 0 Yes" is outside a vector, "Part 2 Two" is at
    // index 1. A vector's line has its name.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Updated object: Part 0 Yes", "Updated object: Part 2 Two",
                                        "Updated object: Whole"}));
    EXPECT_TRUE(skipped.Asked.empty());
    ASSERT_EQ(second.Asked.size(), 1u);
    EXPECT_EQ(second.Asked[0], std::make_pair(0x08000000u, 0x08020000u));
    EXPECT_EQ(no.Asked.size(), 1u);
}

TEST_F(QVObjectUpgradeTest, SumChildItemCountsGoesOneLevelDeep)
{
    TQVObject root(nullptr, 1, false, 0);
    EXPECT_EQ(root.SumChildItemCounts(), 0);
    TUpgradeItem child(&root, 2, false, 3);
    TUpgradeItem grandChild(&child, 1, false, 100);
    TUpgradeVector vector(&root, 4, u"Items", false);
    vector.Add(1, false, 5);
    vector.Add(2, false, 7);
    // The child gives 3 and the vector's elements 5 + 7, together 15. The grandchild's 100 would
    // stand out at once if it were counted.
    EXPECT_EQ(root.SumChildItemCounts(), 15);
}

}  // namespace
