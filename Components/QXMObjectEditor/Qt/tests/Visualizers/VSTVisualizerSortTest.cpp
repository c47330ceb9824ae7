#include "VSTFixture.h"

#include <QScrollBar>

#include <vector>

namespace VSTTests {

/// A tree mode list made out of order: "Channel" (Gain, Delay, Bus), then "Aux", on a tree
/// that keeps its siblings sorted.
class VSTSorting : public VSTFixture
{
protected:
    VSTSorting()
    {
        Tree.AutoOptions |= Virtualtrees::toAutoSort;
        Channel = Controller->Elements.Add(u"Channel");
        (void)Channel->AddChild(u"Gain");
        (void)Channel->AddChild(u"Delay");
        (void)Channel->AddChild(u"Bus");
        (void)Controller->Elements.Add(u"Aux");
        Controller->GetOptions()->Include(Qxm_ctrls::ecoTreeMode);
        Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible
                                                    | Qxm_ctrls::ViewOptionTree);
    }

    /// The texts of the children in the order the tree shows them; each node's record holds
    /// the element its text names.
    std::vector<UString> Shown(PVirtualNode parent)
    {
        std::vector<UString> shown;
        for (PVirtualNode node = Tree.GetFirstChild(parent); node;
             node = Tree.GetNextSibling(node)) {
            shown.push_back(Tree.Text(node, Virtualtrees::NoColumn));
            EXPECT_EQ(TViewController::LabelOf(Record(node)->EditObject()), shown.back());
        }
        return shown;
    }

    Testing::TTestElement* Channel = nullptr;
};

TEST_F(VSTSorting, ElementsListedOutOfOrderAreShownSortedOnEveryLevel)
{
    Controller->Rebuild();
    EXPECT_EQ(Shown(nullptr), (std::vector<UString>{u"Aux", u"Channel"}));
    EXPECT_EQ(Shown(Node(1)), (std::vector<UString>{u"Bus", u"Delay", u"Gain"}));
    EXPECT_TRUE(Tree.Expanded(Node(1)));
}

TEST_F(VSTSorting, ElementsAddedLaterTakeTheirPlacesAtTheNextRebuild)
{
    Controller->Rebuild();
    (void)Controller->Elements.Add(u"Bus master");
    (void)Channel->AddChild(u"Anchor");
    Controller->Rebuild();
    EXPECT_EQ(Shown(nullptr), (std::vector<UString>{u"Aux", u"Bus master", u"Channel"}));
    EXPECT_EQ(Shown(Node(2)), (std::vector<UString>{u"Anchor", u"Bus", u"Delay", u"Gain"}));
}

TEST_F(VSTSorting, WithoutTheOptionTheListsOrderStays)
{
    Tree.AutoOptions &= ~Virtualtrees::toAutoSort;
    Controller->Rebuild();
    EXPECT_EQ(Shown(nullptr), (std::vector<UString>{u"Channel", u"Aux"}));
    EXPECT_EQ(Shown(Node(0)), (std::vector<UString>{u"Gain", u"Delay", u"Bus"}));
}

TEST_F(VSTSorting, OutsideTreeModeAnElementIsStillShownWhereTheSortPutIt)
{
    Controller->GetOptions()->Exclude(Qxm_ctrls::ecoTreeMode);
    Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible);
    AddMixers(40);
    Controller->Rebuild();
    EXPECT_EQ(Tree.Text(Node(0), Virtualtrees::NoColumn), u"Aux");
    // "Aux" is element 1; the node at place 1 holds another element.
    Tree.verticalScrollBar()->setValue(Tree.verticalScrollBar()->maximum());
    Controller->GetVisualizer()->ShowElement(1);
    EXPECT_EQ(Tree.verticalScrollBar()->value(), 0);
}

}  // namespace VSTTests
