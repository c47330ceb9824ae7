// The hardware-parts tree: what it lists from the database, the compatible-parts filter, the
// row heights and drawing, the pictures drawn tick by tick, its actions and its drags.

#include "PartsTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Ui/Action.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TCtrlHWPartData;
using Qvlogic_ns::TCtrlHWPartsTree;
using Qvlogic_ns::TPartIDModeID;

namespace {

// Part type ids the tests look up in the database. Their numeric order matters: the picture test
// expects the queue to be drawn as 10, 11, 27.
constexpr std::uint32_t CoreType = 10;
constexpr std::uint32_t CardType = 11;
constexpr std::uint32_t LevelsType = 27;

// A null node becomes "?", so a gap in the tree shows up as a readable mismatch in the compared
// list instead of a crash.
std::vector<std::string> Captions(const std::vector<TCtrlHWPartData*>& nodes)
{
    std::vector<std::string> captions;
    for (const TCtrlHWPartData* node : nodes)
        captions.push_back(node ? Platform::UStringToUtf8(node->GetCaption()) : "?");
    return captions;
}

// Works out the expected node key from a dotted path of ids apart from the tree, as the CRC-32 of
// the path's UTF-16 little-endian text.
std::uint32_t KeyOfPath(const char16_t* path)
{
    return Platform::Crc32Utf16Le(path);
}

}  // namespace

class CtrlHWPartsTreeTest : public PartsTreeFixture
{
protected:
    /// The rows the tree shows of the elements, in element order, as their captions.
    static std::vector<std::string> Visible(TCtrlHWPartsTree& tree)
    {
        // Asks the tree about each node on its own, so a child is listed by its own answer even if
        // its parent were hidden.
        std::vector<std::string> shown;
        for (TCtrlHWPartData* node : Nodes(tree)) {
            if (tree.IsElementVisible(node))
                shown.push_back(Platform::UStringToUtf8(node->GetCaption()));
        }
        return shown;
    }
    // Builds an entry for the compatible list the way a part is listed by default: type, default
    // function block bits as mode, and the part itself. For a type the database does not know, the
    // mode falls back to 1 and the part is null.
    TPartIDModeID Pair(std::uint32_t type)
    {
        Hwinfo_ns::IHWPartInfo* part = Database->GetPart(type);
        return {type, part ? part->GetDefaultFctBlockBits() : 1, part};
    }
    // The height comes back through the reference argument. It starts at 0, so a call that sets
    // nothing would show as 0 and not as a plausible row height. No canvas is passed, so measuring
    // must work without one.
    static std::int32_t Height(TCtrlHWPartsTree& tree, TCtrlHWPartData* node)
    {
        std::int32_t height = 0;
        tree.MeasureElement(node, nullptr, height);
        return height;
    }
};

// Compares two orders of the same content. The nodes run depth first, each group followed by its
// children, while the listed parts run level by level. Core is the last node but the first listed
// part, because it sits directly under the root.
TEST_F(CtrlHWPartsTreeTest, ListsTheGroupsAndPartsOfTheRootKeywordLevelByLevel)
{
    auto tree = MakeTree();
    EXPECT_EQ(tree->GetControllerTypeID(), 0x01120050u);
    EXPECT_EQ(tree->GetRootKeyword(), u"UnitTreeRoot");
    const std::vector<TCtrlHWPartData*> nodes = Nodes(*tree);
    const std::string core = Platform::UStringToUtf8(Database->GetPart(CoreType)->GetLabel());
    const std::string card = Platform::UStringToUtf8(Database->GetPart(CardType)->GetLabel());
    const std::string levels = Platform::UStringToUtf8(Database->GetPart(LevelsType)->GetLabel());
    // A term that names no part is a group with the database's text of the term.
    EXPECT_EQ(Captions(nodes),
              (std::vector<std::string>{"HWTREE_CARDS", card, levels, "PARTTYPE.OUTERGROUP",
                                        "PARTTYPE.INNERGROUP", card, core}));
    // Stops the test here if the count is wrong, since the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[0]->GetPartDefinition(), nullptr);
    // A plain group has type id 0, which also serves as its id in the node key paths of its
    // children.
    EXPECT_EQ(nodes[0]->GetPartTypeID(), 0u);
    EXPECT_EQ(nodes[0]->GetTermName(), u"HWTREE_CARDS");
    EXPECT_EQ(nodes[0]->GetItemStatus(), TCtrlHWPartData::NoItemStatus);
    EXPECT_EQ(nodes[1]->GetPartDefinition(), Database->GetPart(CardType));
    EXPECT_EQ(nodes[1]->GetMode(), Database->GetPart(CardType)->GetDefaultFctBlockBits());
    // A part type without a part keeps its id and holds the terms of its own keyword.
    EXPECT_EQ(nodes[3]->GetPartTypeID(), OuterGroupType);
    EXPECT_EQ(nodes[3]->GetPartDefinition(), nullptr);
    std::int32_t textIndex = 0;
    EXPECT_EQ(tree->GetElementText(nodes[1], 0, textIndex), nodes[1]->GetCaption());
    EXPECT_TRUE(tree->CanExpandElement(nodes[0]));

    // Every part found, in the order the levels were read: a list before the lists below it.
    std::vector<std::uint32_t> listed;
    // The card is listed twice because it hangs below two groups; the list keeps one entry per
    // place, not one per type.
    for (const TPartIDModeID& entry : tree->GetListedParts())
        listed.push_back(entry.TypeID);
    EXPECT_EQ(listed, (std::vector<std::uint32_t>{CoreType, CardType, LevelsType, CardType}));
}

TEST_F(CtrlHWPartsTreeTest, ANewRootKeywordBuildsTheTreeAgainAndWithoutDatabaseNothingShows)
{
    auto tree = MakeTree();
    // Setting the keyword the tree already has changes nothing and returns false; only a different
    // keyword returns true and rebuilds.
    EXPECT_FALSE(tree->SetRootKeyword(u"UnitTreeRoot"));
    EXPECT_TRUE(tree->SetRootKeyword(u"HWTREE_CARDS"));
    std::vector<std::uint32_t> types;
    for (const TCtrlHWPartData* node : Nodes(*tree))
        types.push_back(node->GetPartTypeID());
    // The root keyword itself gets no row. With the cards group as root, its two parts move up to
    // the top level.
    EXPECT_EQ(types, (std::vector<std::uint32_t>{CardType, LevelsType}));
    EXPECT_EQ(tree->GetListedParts().size(), 2u);

    // A link without a database is a valid context: the tree ends up with no database, no nodes
    // and no listed parts.
    Bo_ns::THWInfoDBLinkBO unlinked;
    tree->SetContext(&unlinked, true, nullptr);
    EXPECT_EQ(tree->GetDatabase(), nullptr);
    EXPECT_TRUE(Nodes(*tree).empty());
    EXPECT_TRUE(tree->GetListedParts().empty());
    // Once there, the database is the painter's too.
    EXPECT_EQ(std::count(Pictures.Calls.begin(), Pictures.Calls.end(), "SetDataBase"), 1);
}

// The key hashes the ids of the parents only. The card's own id, 11, is not in its path "3.7", so
// the key tells where a node hangs, not which part it is.
TEST_F(CtrlHWPartsTreeTest, TheNodeKeyNamesTheParentsPathOfIds)
{
    auto tree = MakeTree();
    const std::vector<TCtrlHWPartData*> nodes = Nodes(*tree);
    ASSERT_EQ(nodes.size(), 7u);
    // The card below the inner group sits on level 2, below ids 3 and 7.
    EXPECT_EQ(nodes[5]->GetNodeKey(), KeyOfPath(u"3.7"));
    EXPECT_EQ(nodes[4]->GetNodeKey(), KeyOfPath(u"3"));
    // The parent here is the plain group with type id 0, so the path is "0". That differs from a
    // top-level node, which has no parents and has the key 0.
    EXPECT_EQ(nodes[1]->GetNodeKey(), KeyOfPath(u"0"));
    EXPECT_EQ(nodes[0]->GetNodeKey(), 0u);
    // The same card in another place is another node.
    EXPECT_FALSE(nodes[5]->IsSame(nodes[1]));
}

TEST_F(CtrlHWPartsTreeTest, OnlyPartsListedOnceInTheCompatibleListAreShown)
{
    auto tree = MakeTree();
    const std::string card = Platform::UStringToUtf8(Database->GetPart(CardType)->GetLabel());
    const std::string levels = Platform::UStringToUtf8(Database->GetPart(LevelsType)->GetLabel());
    // The levels part is entered twice and therefore hidden, just like core, which is not in the
    // list. The groups stay because each has a shown card beneath it.
    tree->SetCompatibleParts({Pair(CardType), Pair(LevelsType), Pair(LevelsType)});
    EXPECT_EQ(Visible(*tree), (std::vector<std::string>{"HWTREE_CARDS", card, "PARTTYPE.OUTERGROUP",
                                                        "PARTTYPE.INNERGROUP", card}));

    // A pair of another mode is another part.
    TPartIDModeID otherMode = Pair(CardType);
    // Type and part pointer stay equal and only the mode differs, so the card can disappear only
    // if the mode takes part in the match.
    otherMode.ModeID += 1;
    tree->SetCompatibleParts({otherMode});
    const std::vector<std::string> shown = Visible(*tree);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), card), 0);

    // With the filter off the list no longer counts, and all seven nodes show although the list
    // still holds just the one unmatched pair.
    tree->SetCompatibleOnly(false);
    EXPECT_EQ(Visible(*tree).size(), 7u);
}

TEST_F(CtrlHWPartsTreeTest, AnEmptyCompatibleListHidesEveryRowAndSaysSoOnce)
{
    // The capture starts before the tree is made, so the message is counted no matter when it is
    // written.
    TCapturedFormatter trace{u"-debug:0x20005"};
    auto tree = MakeTree();
    EXPECT_TRUE(tree->GetCompatibleOnly());
    EXPECT_TRUE(Visible(*tree).empty());
    // Seven rows were asked for their visibility above, yet the line appears once and not once per
    // row.
    EXPECT_EQ(trace.LinesWith(u"TCtrlHWPartsTree -> NO Compat parts.").size(), 1u);
}

TEST_F(CtrlHWPartsTreeTest, RowsAreTallerWithDescriptionsAndTallestWithAPicture)
{
    auto tree = MakeTree();
    TCtrlHWPartData* group = Nodes(*tree)[0];
    TCtrlHWPartData* card = NodeOf(*tree, CardType);
    TCtrlHWPartData* levels = NodeOf(*tree, LevelsType);
    // The compatible list is still empty, so with the filter on the card would be hidden and its
    // picture would never be queued.
    tree->SetCompatibleOnly(false);
    EXPECT_EQ(Height(*tree, group), 18);
    EXPECT_EQ(Height(*tree, card), 36);

    std::int32_t flags = 1;
    // Asking for the image index is what queues the picture. The answer is -1 until a timer tick
    // has drawn it.
    EXPECT_EQ(tree->GetElementImageIndex(card, 0, flags), -1);
    // The row takes the full picture height as soon as the picture is queued, so it does not jump
    // when the picture arrives.
    EXPECT_EQ(Height(*tree, card), 120);  // pending
    AdvanceMs(100);
    EXPECT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_EQ(tree->GetPictureIndex(CardType), 0);

    tree->SetShowDescriptions(false);
    // The picture height wins over the description setting: the card stays at 120, while the
    // levels row without a picture drops from 36 to 18.
    EXPECT_EQ(Height(*tree, card), 120);
    EXPECT_EQ(Height(*tree, levels), 18);
    EXPECT_EQ(Height(*tree, group), 18);
}

TEST_F(CtrlHWPartsTreeTest, PicturesAreDrawnOnePerTickAndOnlyWhileTheTreeIsOn)
{
    auto tree = MakeTree();
    EXPECT_EQ(Pictures.Calls.front(), "Setup 60x120");
    // Drops the setup calls, so that the comparison after the first tick sees nothing but the
    // drawing of one part.
    Pictures.Calls.clear();
    Pictures.Failing = {LevelsType};
    TCtrlHWPartData* card = NodeOf(*tree, CardType);
    TCtrlHWPartData* levels = NodeOf(*tree, LevelsType);
    TCtrlHWPartData* core = NodeOf(*tree, CoreType);

    // A hidden row has no picture drawn.
    std::int32_t hiddenFlags = 0;
    EXPECT_EQ(tree->GetElementImageIndex(card, 0, hiddenFlags), -1);
    EXPECT_FALSE(tree->IsPicturePending(CardType));
    tree->SetCompatibleOnly(false);

    // Other columns and groups have no picture.
    std::int32_t flags = 0;
    EXPECT_EQ(tree->GetElementImageIndex(card, 1, flags), -1);
    EXPECT_EQ(tree->GetElementImageIndex(Nodes(*tree)[0], 0, flags), -1);
    // None of the requests so far queued anything, so the timer has not been started.
    EXPECT_FALSE(tree->GetPictureTimer().Enabled());
    // The requests come in the order 10, 27, 11 on purpose. The drawing order 10, 11, 27 below
    // then shows that the queue goes by part type and not by request.
    for (TCtrlHWPartData* node : {core, levels, card}) {
        flags = 0;
        EXPECT_EQ(tree->GetElementImageIndex(node, 0, flags), -1);
        EXPECT_EQ(flags & 1, 1);
    }
    EXPECT_TRUE(tree->GetPictureTimer().Enabled());
    // The timer runs but no time has passed, so nothing is due yet.
    EXPECT_FALSE(tree->GetPictureTimer().CheckDue());

    // The smallest part type first, one per tick.
    AdvanceMs(100);
    EXPECT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_EQ(Pictures.Calls, (std::vector<std::string>{"SetPartView 10", "PaintTo 3,3"}));
    EXPECT_EQ(tree->GetPictureIndex(CoreType), 0);
    EXPECT_TRUE(tree->IsPicturePending(CardType));
    AdvanceMs(100);
    EXPECT_TRUE(tree->GetPictureTimer().CheckDue());
    // Picture indexes follow the order of drawing: type 10 got 0, type 11 gets 1. They are not
    // derived from the type id.
    EXPECT_EQ(tree->GetPictureIndex(CardType), 1);

    // A part that cannot be drawn leaves the queue without a picture and, asked for again,
    // stays out of it: its row has the height of a row without picture.
    AdvanceMs(100);
    EXPECT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_FALSE(tree->IsPicturePending(LevelsType));
    EXPECT_EQ(tree->GetPictureIndex(LevelsType), -1);
    EXPECT_TRUE(tree->HasNoPicture(LevelsType));
    flags = 1;
    EXPECT_EQ(tree->GetElementImageIndex(levels, 0, flags), -1);
    EXPECT_FALSE(tree->IsPicturePending(LevelsType));
    EXPECT_EQ(Height(*tree, levels), 36);
    flags = 1;
    EXPECT_EQ(tree->GetElementImageIndex(core, 0, flags), 0);
    // Three parts were queued but only two pictures exist; the failed part adds no blank entry
    // that would shift later indexes.
    EXPECT_EQ(tree->GetImageList()->Count(), 2);
    EXPECT_EQ(tree->GetImageList()->GetHeight(), 120);

    // Another database may have the view: the part is drawn again.
    tree->SetContext(nullptr, true, nullptr);
    tree->SetContext(Link.get(), true, nullptr);
    EXPECT_FALSE(tree->HasNoPicture(LevelsType));
    // Changing the context rebuilds the nodes, so the pointers fetched earlier must not be used
    // any more and the node is looked up again.
    levels = NodeOf(*tree, LevelsType);
    ASSERT_NE(levels, nullptr);

    // Switched off, the queue is not drawn and the timer stops.
    flags = 1;
    (void)tree->GetElementImageIndex(levels, 0, flags);
    ASSERT_TRUE(tree->IsPicturePending(LevelsType));
    // The part is still pending at this point. The next due check must stop the timer instead of
    // painting, which the empty call list and the disabled timer confirm.
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    Pictures.Calls.clear();
    AdvanceMs(100);
    (void)tree->GetPictureTimer().CheckDue();
    EXPECT_TRUE(Pictures.Calls.empty());
    EXPECT_FALSE(tree->GetPictureTimer().Enabled());
}

TEST_F(CtrlHWPartsTreeTest, APartRowShowsCaptionDescriptionAndItsItemStatusIcon)
{
    auto tree = MakeTree();
    Platform::Ui::TImageList states;
    tree->SetStateImages(&states);
    TCtrlHWPartData* card = NodeOf(*tree, CardType);
    // The description depends on the mode, so the expected text is read with the node's own mode.
    const std::uint32_t mode = card->GetMode();
    const std::string description =
        Platform::UStringToUtf8(card->GetPartDefinition()->GetDescription(&mode));
    const std::string caption = Platform::UStringToUtf8(card->GetCaption());
    struct TRow
    {
        std::uint32_t Status;
        bool Icon;
    };
    // Status 0 and 0x7FFFFFFF draw no icon. Any icon drawn uses the status as its image index, so
    // status 2 gives image 2.
    for (const TRow& row : {TRow{0, false}, TRow{0x7FFFFFFF, false}, TRow{2, true}}) {
        SCOPED_TRACE(row.Status);
        card->SetItemStatus(row.Status);
        TRecordingCellCanvas canvas;
        bool defaultDraw = true;
        // In the row from 20 to 56 the caption gets the top 18 pixels, 20 to 38. The description
        // starts 13 pixels down, at 33, and so overlaps the caption's box by 5. The icon sits 10
        // pixels above the bottom, at 46.
        tree->DrawElementText(card, &canvas, 0, u"", {10, 20, 200, 56}, defaultDraw);
        EXPECT_FALSE(defaultDraw);
        // The order is part of the contract: font and brush are put back before the icon is drawn,
        // so the next cell does not inherit italics or a clear brush.
        std::vector<std::string> expected{
            "BrushStyle(clear)",
            "FontStyle(plain)",
            "TextRect(10,20,200,38) 10,20 \"" + caption + "\" font=000000",
            "FontStyle(italic)",
            "TextRect(10,33,200,56) 10,33 \"" + description + "\" font=808080",
            "FontStyle(plain)",
            "BrushStyle(solid)"};
        if (row.Icon)
            expected.push_back("Image(2) 10,46");
        EXPECT_EQ(canvas.Calls, expected);
    }

    // Without descriptions, and for groups, the view draws the row itself.
    TRecordingCellCanvas canvas;
    // Starts as true and must still be true after both calls, which tells the view to draw the row
    // itself.
    bool defaultDraw = true;
    tree->DrawElementText(Nodes(*tree)[0], &canvas, 0, u"", {0, 0, 100, 18}, defaultDraw);
    tree->SetShowDescriptions(false);
    tree->DrawElementText(card, &canvas, 0, u"", {0, 0, 100, 18}, defaultDraw);
    EXPECT_TRUE(defaultDraw);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(CtrlHWPartsTreeTest, TheFilterActionsFollowTheirCheckMarksOnlyWhenRunFromTheAction)
{
    auto tree = MakeTree();
    Platform::Ui::TActionList* actions = tree->GetActionList();
    ASSERT_NE(actions, nullptr);
    // Finds an action by its tag and gives null if there is none. The loop below asserts that all
    // three exist before the later steps use them without a check.
    const auto action = [&](std::int32_t tag) -> Platform::Ui::TAction* {
        for (std::int32_t i = 0; i < actions->Count(); ++i) {
            if (actions->GetAction(i)->GetTag() == tag)
                return actions->GetAction(i);
        }
        return nullptr;
    };
    struct TRow
    {
        std::int32_t Tag;
        const char* Name;
        const char* Caption;
    };
    for (const TRow& row : {TRow{100, "ECA_GRP_FLTR_SHOWALL", "Show all"},
                            TRow{101, "ECA_GRP_FLTR_COMPAT", "Show only connectable to context"},
                            TRow{102, "ECA_INCLD_DESCR_ONOFF", "Show descriptions"}}) {
        SCOPED_TRACE(row.Name);
        Platform::Ui::TAction* found = action(row.Tag);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(Platform::UStringToUtf8(found->GetName()), row.Name);
        EXPECT_EQ(Platform::UStringToUtf8(found->GetCaption()), row.Caption);
    }

    // The check mark is set before the action runs because the handler reads it to decide the new
    // filter state.
    action(100)->SetChecked(true);
    EXPECT_TRUE(action(100)->Execute());
    EXPECT_FALSE(tree->GetCompatibleOnly());
    action(101)->SetChecked(true);
    EXPECT_TRUE(action(101)->Execute());
    EXPECT_TRUE(tree->GetCompatibleOnly());
    action(102)->SetChecked(false);
    EXPECT_TRUE(action(102)->Execute());
    EXPECT_FALSE(tree->GetShowDescriptions());

    // Run as element actions without the action object, they are drag steps, not filters.
    (void)tree->PerformAction(100, nullptr);
    EXPECT_TRUE(tree->GetCompatibleOnly());
}

TEST_F(CtrlHWPartsTreeTest, OnlyPartsWithADefinitionStartADrag)
{
    auto tree = MakeTree();
    auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(
        tree->GetDragObject({}, Qxm_ctrls::ecaViewDrag, true, false));
    ASSERT_NE(drag, nullptr);
    Qxm_ctrls::TQXMEditControllerAction actionID = Qxm_ctrls::ecaViewDrag;
    drag->AddSrcObject(Nodes(*tree)[0]);
    EXPECT_FALSE(tree->IsActionEnabled(actionID, drag));
    // The drag object is reused, so the group must be removed first; otherwise it would still be
    // among the sources when the card is tested.
    drag->ClearSrcObjects();
    drag->AddSrcObject(NodeOf(*tree, CardType));
    EXPECT_TRUE(tree->IsActionEnabled(actionID, drag));
    // The filter actions do not depend on a drag, so they must be enabled with no drag object at
    // all.
    for (Qxm_ctrls::TQXMEditControllerAction id : {100, 101, 102}) {
        actionID = id;
        EXPECT_TRUE(tree->IsActionEnabled(actionID, nullptr));
    }
}

TEST_F(CtrlHWPartsTreeTest, APartDraggedBackOntoTheTreeReachesTheUnitEditorAsItsSteps)
{
    auto tree = MakeTree();
    TRecordingUnitController unit;
    unit.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    unit.LinkToMaster(tree.get(), true, 0x210, Qxm_ctrls::TQXMECActionSet{100, 101, 102, 103});
    TCtrlHWPartData* card = NodeOf(*tree, CardType);
    // The drag takes its part from the selection, so the card has to be selected before the drag
    // object is requested.
    ASSERT_TRUE(tree->SelectIndex(tree->IndexOfElement(card)));
    // Its picture is known, so it becomes the drag image.
    tree->SetCompatibleParts({Pair(CardType)});
    std::int32_t flags = 1;
    (void)tree->GetElementImageIndex(card, 0, flags);
    AdvanceMs(100);
    ASSERT_TRUE(tree->GetPictureTimer().CheckDue());

    auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(
        tree->GetDragObject({}, Qxm_ctrls::ecaViewDrag, true, true));
    ASSERT_NE(drag, nullptr);
    // Fills the work values with something other than the expected results, so the 0 and -1 below
    // can only come from the start of the drag.
    drag->SetWorkValues(5, 5, 5);
    tree->DoDragStart(drag);
    EXPECT_EQ(drag->GetPart(), card->GetPartDefinition());
    EXPECT_EQ(drag->GetPartMode(), card->GetMode());
    EXPECT_EQ(drag->GetWorkValue(0), 0);
    EXPECT_EQ(drag->GetWorkValue(2), -1);
    EXPECT_NE(drag->GetDragImages(), nullptr);
    EXPECT_EQ(drag->GetLastValue(), 0);

    tree->OnDragOver(drag);
    EXPECT_TRUE(drag->GetAccept());
    EXPECT_EQ(drag->GetActionID(), 100);
    EXPECT_EQ(unit.Actions, (std::vector<Qxm_ctrls::TQXMEditControllerAction>{100}));
    tree->OnDragDrop(drag, -1);
    // Any non-null handle stands for a target that took the drop. Its address is all that is used
    // here.
    int target = 0;
    EXPECT_TRUE(tree->OnDragEnd(Platform::Ui::TControlHandle(&target)));
    // The first 100 came from dragging over the tree. Drop and end together add another 100 and
    // then 101, the step of a completed drop.
    EXPECT_EQ(unit.Actions, (std::vector<Qxm_ctrls::TQXMEditControllerAction>{100, 100, 101}));
}

TEST_F(CtrlHWPartsTreeTest, ADragGivenUpEndsAsTheNotDroppedStep)
{
    auto tree = MakeTree();
    TRecordingUnitController unit;
    unit.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    unit.LinkToMaster(tree.get(), true, 0x210, Qxm_ctrls::TQXMECActionSet{100, 101, 102, 103});
    ASSERT_TRUE(tree->SelectIndex(tree->IndexOfElement(NodeOf(*tree, CardType))));
    (void)tree->GetDragObject({}, Qxm_ctrls::ecaViewDrag, true, true);
    // An empty handle means no target took the drag, so the editor gets the single step 102
    // instead of 100 and 101.
    EXPECT_TRUE(tree->OnDragEnd({}));
    EXPECT_EQ(unit.Actions, (std::vector<Qxm_ctrls::TQXMEditControllerAction>{102}));
}

TEST_F(CtrlHWPartsTreeTest, AUnitFromThePainterIsMarkedOverTheTreeButNotAccepted)
{
    auto tree = MakeTree();
    TRecordingUnitController painterController;
    // This drag belongs to another controller and carries a unit instead of a tree node, which is
    // how it differs from the tree's own drags above.
    Qvlogic_ns::TQXMUnitDragCtrlObj drag({}, &painterController);
    Qvd_ns::TBUnitItemIdent unit(4, 0, Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, 1);
    drag.AddSrcObject(&unit);
    // Set to true beforehand, so the false below shows that the tree actively refuses the drop.
    drag.SetAccept(true);
    tree->OnDragOver(&drag);
    EXPECT_EQ(drag.GetActionID(), 103);
    EXPECT_FALSE(drag.GetAccept());
    // The target ident takes the number of the dragged unit, 4, even though the drop is refused.
    EXPECT_EQ(drag.GetTargetIdent().Unit, 4u);
}

}  // namespace Testing
