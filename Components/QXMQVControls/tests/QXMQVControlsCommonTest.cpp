/*
 * Checks the shared menu, tree and edit helpers against real Qt widgets. The menu tests build a
 * TObjectsList, let FillPartsMenu or FillObjectMenu turn it into actions, and read back caption,
 * object name, enabled state and the list entry behind an action. A part's caption comes from the
 * hardware database passed in, so the tests choose between a database without parts and one that
 * knows a single part. The remaining tests cover the freeing of menu items, the visibility of a
 * tree node through its parents and the look of a link edit.
 */
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <string>
#include <vector>

namespace Testing {
namespace {

namespace Common = Qxmqvcontrolscommon;

// Keeps the order of the menu, so a comparison with an expected vector checks the positions as
// well as the names.
std::vector<std::string> Names(const QMenu& menu)
{
    std::vector<std::string> names;
    for (const QAction* item : menu.actions())
        names.push_back(item->objectName().toStdString());
    return names;
}

// A separator appears here with its text "-", so it can be compared like the other items.
std::vector<std::string> Texts(const QMenu& menu)
{
    std::vector<std::string> texts;
    for (const QAction* item : menu.actions())
        texts.push_back(item->text().toStdString());
    return texts;
}

TEST(QXMQVControlsCommonTest, APartsListGivesSeparatorsAndSkipsMissingParts)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("mnuParts"));
    Bo_ns::TObjectsList list(u"Parts", nullptr);
    list.Add(
        Bo_ns::TListObject(static_cast<std::int32_t>(Qvlogic_ns::PartsMenuSeparatorID), u"", 0));
    // The database finds no part for 0x1234, so this entry gives no action, even though it has a
    // caption of its own.
    list.Add(Bo_ns::TListObject(0x1234, u"Missing", 2));
    TNullHWInfoDB database;
    // The three null arguments are the click handler, the user pointer and the item callback; a
    // fill has to work without them.
    Common::FillPartsMenu(menu, nullptr, nullptr, nullptr, list, &database);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_TRUE(menu.actions()[0]->isSeparator());
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"-"}));
    // A separator carries no list entry, so code that handles a click must expect null here.
    EXPECT_EQ(Common::MenuItemListObject(menu.actions()[0]), nullptr);
    EXPECT_EQ(Names(menu), (std::vector<std::string>{"mnuParts_00000001"}));
    // One separator is enough to leave the menu enabled; an empty list disables it, as a later
    // test shows.
    EXPECT_TRUE(menu.isEnabled());
}

/// A database that knows one part, without modes.
class TOnePartDB : public TNullHWInfoDB
{
public:
    TOnePartDB() { Part.SetName(u"TestCore"); }
    Hwinfo_ns::IHWPartInfo* GetPart(std::uint32_t typeID) override
    {
        // Hands out the address of a member, so the part lives exactly as long as the database
        // object.
        return typeID == 0x1234 ? &Part : nullptr;
    }
    Hwinfo_ns::THWPartInfo Part{nullptr};
};

/// The part definition is a block object: the data framework runs.
class QXMQVControlsPartsMenuTest : public TQXMDataTest
{};

TEST_F(QXMQVControlsPartsMenuTest, APartItemAsksTheCallbackWithAllBitsWithoutItsMode)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("mnuParts"));
    Bo_ns::TObjectsList list(u"Parts", nullptr);
    // The entry has no caption, so the item's text has to come from the part's name.
    list.Add(Bo_ns::TListObject(0x1234, u"", 2));
    TOnePartDB database;
    std::vector<std::uint32_t> bits;
    const auto callback = [&](Bo_ns::TListObject& entry, std::uint32_t fctBits, void* user,
                              int& image, bool& enabled) {
        // The callback sees the list entry itself, and the user pointer arrives unchanged; the
        // database's address serves here merely as a recognisable value.
        EXPECT_EQ(entry.GetID(), 0x1234);
        EXPECT_EQ(user, &database);
        bits.push_back(fctBits);
        // Both are output references: the image number ends up in the action's "qxmImageIndex"
        // property, and the flag becomes its enabled state.
        image = 3;
        enabled = false;
    };
    int clicks = 0;
    Common::FillPartsMenu(
        menu, [&](QAction*) { ++clicks; }, &database, callback, list, &database);
    ASSERT_EQ(menu.actions().size(), 1);
    QAction* item = menu.actions()[0];
    // A part without modes leads to one call with all 32 bits set, not to one call per mode.
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{0xFFFFFFFF}));
    // The caption is the part's name followed by a space, and that space is part of the expected
    // text.
    EXPECT_EQ(item->text(), "TestCore ");
    // In a parts menu the number in the name is the entry's ID as eight hex digits; an object menu
    // uses the position instead.
    EXPECT_EQ(item->objectName(), "mnuParts_00001234");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->property("qxmImageIndex").toInt(), 3);
    ASSERT_NE(Common::MenuItemListObject(item), nullptr);
    EXPECT_EQ(Common::MenuItemListObject(item)->GetData(), 2);
    // QAction ignores trigger() while it is disabled, and the callback has just disabled this
    // item.
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST(QXMQVControlsCommonTest, AnEmptyListLeavesTheMenuDisabled)
{
    QMenu menu;
    // An item from before the fill, to show that even an empty list clears the menu first.
    menu.addAction(QStringLiteral("old"));
    const Bo_ns::TObjectsList list(u"Nothing", nullptr);
    Common::FillObjectMenu(menu, nullptr, nullptr, nullptr, list, false);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.isEnabled());
    TNullHWInfoDB database;
    // The menu is already disabled by the first fill, so this checks that a parts fill with an
    // empty list does not enable it again.
    Common::FillPartsMenu(menu, nullptr, nullptr, nullptr, list, &database);
    EXPECT_FALSE(menu.isEnabled());
}

TEST(QXMQVControlsCommonTest, ObjectItemsAreCaptionedAndNamedByTheirMenu)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("mnuFav"));
    Bo_ns::TObjectsList list(u"Favourites", nullptr);
    list.Add(Bo_ns::TListObject(7, u"Desk", 0));
    list.Add(Bo_ns::TListObject(9, u"", 0));
    list.Add(Bo_ns::TListObject(11, u"Hidden", 0));
    std::vector<QAction*> clicked;
    // The callback is entered with image -1 and enabled true, so one that changes nothing leaves
    // an enabled item without an image number.
    const auto disableEleven = [](Bo_ns::TListObject& entry, void*, int& image, bool& enabled) {
        EXPECT_EQ(image, -1);
        EXPECT_TRUE(enabled);
        enabled = entry.GetID() != 11;
    };
    // With true as the last argument, items the callback disables are left out: three entries, of
    // which ID 11 is disabled, give two actions.
    Common::FillObjectMenu(
        menu, [&](QAction* item) { clicked.push_back(item); }, nullptr, disableEleven, list, true);
    // An entry without a caption shows "NO_TYPE-" and its ID in decimal, so ID 9 becomes
    // "NO_TYPE-9".
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Desk", "NO_TYPE-9"}));
    // The number is the item's position counted from 1, not the ID: the entries 7 and 9 become 1
    // and 2.
    EXPECT_EQ(Names(menu), (std::vector<std::string>{"mnuFav_00000001", "mnuFav_00000002"}));
    ASSERT_NE(Common::MenuItemListObject(menu.actions()[1]), nullptr);
    EXPECT_EQ(Common::MenuItemListObject(menu.actions()[1])->GetID(), 9);
    menu.actions()[0]->trigger();
    EXPECT_EQ(clicked, (std::vector<QAction*>{menu.actions()[0]}));
    // The same list with false keeps the disabled entry as a greyed item. A count of 3 and not 5
    // also shows that the refill removed the two earlier items.
    Common::FillObjectMenu(menu, nullptr, nullptr, disableEleven, list, false);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_FALSE(menu.actions()[2]->isEnabled());
}

TEST(QXMQVControlsCommonTest, ClearMenuFreesTheItems)
{
    QMenu menu;
    Bo_ns::TObjectsList list(u"One", nullptr);
    list.Add(Bo_ns::TListObject(1, u"Only", 0));
    Common::FillObjectMenu(menu, nullptr, nullptr, nullptr, list, false);
    // A QPointer turns null when its object is destroyed, which tells a deleted action from one
    // merely taken out of the menu. No event loop runs before the check, so the deletion has to be
    // immediate.
    QPointer<QAction> item = menu.actions()[0];
    Common::ClearMenu(menu);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(item.isNull());
}

TEST(QXMQVControlsCommonTest, ANodeUnderAHiddenParentIsNotVisible)
{
    Virtualtrees::TVirtualStringTree tree;
    // Nodes are set up through callbacks. A null parent means a top-level node, and that one alone
    // announces children, so the tree ends after the second level.
    tree.OnInitNode = [](Virtualtrees::TVirtualStringTree*, Virtualtrees::PVirtualNode parent,
                         Virtualtrees::PVirtualNode, std::uint32_t& states) {
        if (!parent)
            states |= Virtualtrees::ivsHasChildren;
    };
    tree.OnInitChildren = [](Virtualtrees::TVirtualStringTree*, Virtualtrees::PVirtualNode,
                             std::uint32_t& count) { count = 1; };
    tree.SetRootNodeCount(1);
    const Virtualtrees::PVirtualNode parent = tree.GetFirst();
    const Virtualtrees::PVirtualNode child = tree.GetFirstChild(parent);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(Common::IsNodePathVisible(tree, child));
    // Hides the parent and leaves the child's own flag alone, so the next result can come only
    // from the walk up the path.
    tree.SetVisible(parent, false);
    EXPECT_FALSE(Common::IsNodePathVisible(tree, child));
    // A null node counts as visible.
    EXPECT_TRUE(Common::IsNodePathVisible(tree, nullptr));
}

TEST(QXMQVControlsCommonTest, TheLinkEditStyleIsFlatOnButtonFace)
{
    QLineEdit edit;
    Common::ApplyLinkEditStyle(edit);
    EXPECT_FALSE(edit.hasFrame());
    // Rules out plain white and names no exact colour, since the button face depends on the
    // platform's palette.
    EXPECT_NE(edit.palette().color(QPalette::Base), QColor(Qt::white));
}

}  // namespace
}  // namespace Testing
