/*
 * Checks the order in which the tree shows its top-level nodes, by automatic sorting, an explicit
 * sort or a compare handler. A node stores the place it was made at when it is initialised, and
 * its text is looked up in a list by that place, so moving a row does not change what it reads.
 * The tests change the list, the options or the node count and then compare the texts read row by
 * row with the expected order.
 */
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Text/CaseMapping.h>

#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include <algorithm>
#include <vector>

namespace {

using namespace Virtualtrees;
using Platform::UString;

/// An owner that reads each top-level node's text by the place the node was made at, as the
/// program's trees read their elements.
struct TSortedTree
{
    TVirtualStringTree Tree;
    std::vector<UString> Texts;

    TSortedTree()
    {
        Tree.SetNodeDataSize(sizeof(std::uint32_t));
        Tree.AutoOptions |= toAutoSort;
        // ReinitNode runs this handler again, so the rebuild below holds only if NodeIndex still
        // gives the made place after a sort, not the row shown.
        Tree.OnInitNode = [this](TVirtualStringTree* sender, PVirtualNode, PVirtualNode node,
                                 std::uint32_t&) {
            *static_cast<std::uint32_t*>(sender->GetNodeData(node)) = sender->NodeIndex(node);
        };
        Tree.OnGetText = [this](TVirtualStringTree* sender, PVirtualNode node, TColumnIndex,
                                TVSTTextType, UString& text) {
            const auto place = *static_cast<std::uint32_t*>(sender->GetNodeData(node));
            // A list that has shrunk below a stored place yields an empty text instead of a read
            // past its end.
            text = place < Texts.size() ? Texts[place] : UString();
        };
    }

    /// The texts in the order the view shows the rows.
    std::vector<UString> Shown()
    {
        std::vector<UString> shown;
        const QAbstractItemModel* model = Tree.model();
        for (int row = 0; row < model->rowCount({}); ++row)
            shown.push_back(
                Tree.Text(Tree.GetChildAt(nullptr, static_cast<std::uint32_t>(row)), NoColumn));
        return shown;
    }
};

TEST(VirtualStringTreeSortTest, NodesAddedOutOfOrderAreShownSortedCaseIgnored)
{
    TSortedTree sorted;
    sorted.Texts = {u"pan", u"Gain", u"aux", u"delay"};
    for (std::size_t i = 0; i < sorted.Texts.size(); ++i) {
        (void)sorted.Tree.AddChild(nullptr);
        std::vector<UString> expected(sorted.Texts.begin(),
                                      sorted.Texts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        // Case must be ignored here too. After three nodes the order is aux, Gain, pan, while a
        // plain code unit compare would put Gain first.
        std::sort(expected.begin(), expected.end(), [](const UString& a, const UString& b) {
            return Platform::CompareTextIgnoreCase(a, b) < 0;
        });
        EXPECT_EQ(sorted.Shown(), expected) << "after node " << i;
    }
}

TEST(VirtualStringTreeSortTest, WithoutTheOptionNodesKeepTheirPlaces)
{
    TSortedTree sorted;
    sorted.Tree.AutoOptions &= ~toAutoSort;
    sorted.Texts = {u"c", u"a", u"b"};
    sorted.Tree.SetRootNodeCount(3);
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"c", u"a", u"b"}));
    // An explicit sort works without the automatic option.
    sorted.Tree.SortTree(NoColumn, TSortDirection::sdDescending);
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"c", u"b", u"a"}));
}

TEST(VirtualStringTreeSortTest, AnUpdateSortsOnceAtItsEndAndARebuildReadsTheMadePlaces)
{
    TSortedTree sorted;
    sorted.Texts = {u"c", u"a", u"b"};
    sorted.Tree.BeginUpdate();
    sorted.Tree.SetRootNodeCount(3);
    sorted.Tree.EndUpdate();
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"a", u"b", u"c"}));
    PVirtualNode first = sorted.Tree.GetFirst();
    sorted.Tree.SetSelected(first, true);

    // The owner's list changes and shrinks: each node is read again at the place it was made
    // at, the last made one goes, and the rest come into order again.
    sorted.Texts = {u"d", u"c"};
    // The rows stand as places 1, 2, 0. Dropping the last made node takes place 2 from the middle
    // of the view; place 0 then reads "d" and place 1 reads "c".
    sorted.Tree.BeginUpdate();
    sorted.Tree.SetRootNodeCount(2);
    sorted.Tree.ReinitNode(nullptr, true);
    sorted.Tree.EndUpdate();
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"c", u"d"}));
    EXPECT_TRUE(sorted.Tree.Selected(first));  // "a" was made second: now "c", still selected
    EXPECT_EQ(sorted.Tree.Text(first, NoColumn), u"c");

    sorted.Tree.SortDirection = TSortDirection::sdDescending;
    // Neither text changes here; reinitialising one node is enough to put the level into the new
    // direction.
    sorted.Tree.ReinitNode(first, false);
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"d", u"c"}));
}

TEST(VirtualStringTreeSortTest, ACompareHandlerDecidesTheOrder)
{
    TSortedTree sorted;
    sorted.Texts = {u"10", u"9", u"100"};
    sorted.Tree.OnCompareNodes = [](TVirtualStringTree* sender, PVirtualNode a, PVirtualNode b,
                                    TColumnIndex column, int& result) {
        // Orders by length, 1, 2 and 3 characters, where a text compare would put "9" last.
        result = sender->Text(a, column).size() < sender->Text(b, column).size()   ? -1
                 : sender->Text(a, column).size() > sender->Text(b, column).size() ? 1
                                                                                   : 0;
    };
    sorted.Tree.SetRootNodeCount(3);
    EXPECT_EQ(sorted.Shown(), (std::vector<UString>{u"9", u"10", u"100"}));
}

}  // namespace
