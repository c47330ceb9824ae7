/*
 * Checks how a tree node gives back the block object whose pointer lies in its data bytes, and how
 * a digit filter treats typed keys. Store puts the pointer into a node, and the lookups must
 * answer that object while it lives and null once it is gone. The filter gets a line edit and a
 * key by reference and may change both, so the tests compare the key and the text after each call.
 * A key of 0 means that it was swallowed.
 */
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <Quorvel/Util/QVUtil.h>

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstring>
#include <memory>

namespace {

class QVUtilTest : public Testing::TQXMDataTest
{};

/// A block object with a tree view.
class TTreeWordNode : public Testing::TWordNode, public Bo_ns::TTreeObject
{
public:
    TTreeWordNode()
        : TWordNode(nullptr)
    {}
};

// Copies the pointer and not the object, so the node owns nothing. The parameter's type matters: a
// derived object is converted to IBlockObject* before its bytes are copied, and with several bases
// that address can differ from the object's own.
void Store(Virtualtrees::TVirtualNode& node, Bo_ns::IBlockObject* object)
{
    node.Data.resize(sizeof(object));
    std::memcpy(node.Data.data(), &object, sizeof(object));
}

TEST_F(QVUtilTest, AFreedObjectLeavesAnEmptyReferenceAndAClearedNode)
{
    Virtualtrees::TVirtualNode node;
    auto object = std::make_unique<TTreeWordNode>();
    Store(node, object.get());
    EXPECT_EQ(Quorvel_ns::GetNodeBlockObjectRef(&node), object.get());
    EXPECT_EQ(Quorvel_ns::GetNodeTreeObject(&node), object.get());
    // A block object without the tree base: it is stored like the other, but the tree lookup must
    // answer null.
    Testing::TWordNode plain(nullptr);
    Virtualtrees::TVirtualNode other;
    Store(other, &plain);
    EXPECT_EQ(Quorvel_ns::GetNodeTreeObject(&other), nullptr);
    object.reset();
    EXPECT_EQ(Quorvel_ns::GetNodeBlockObjectRef(&node), nullptr);
    // Starts as a non-null value, so that the null found below must come from the node's own
    // bytes, which the lookup before cleared.
    Bo_ns::IBlockObject* stored = reinterpret_cast<Bo_ns::IBlockObject*>(1);
    std::memcpy(&stored, node.Data.data(), sizeof(stored));
    EXPECT_EQ(stored, nullptr);
    EXPECT_EQ(Quorvel_ns::GetNodeBlockObjectRef(&node), nullptr);
    EXPECT_EQ(Quorvel_ns::GetNodeTreeObject(&node), nullptr);
}

TEST_F(QVUtilTest, NoNodeAnswersTheSharedEmptySlot)
{
    EXPECT_EQ(Quorvel_ns::GetNodeBlockObjectRef(nullptr), nullptr);
    // Compares addresses, not values: the function returns a reference, and both calls must refer
    // to the same slot.
    EXPECT_EQ(&Quorvel_ns::GetNodeBlockObjectRef(nullptr),
              &Quorvel_ns::GetNodeBlockObjectRef(nullptr));
    EXPECT_EQ(Quorvel_ns::GetNodeTreeObject(nullptr), nullptr);
}

TEST_F(QVUtilTest, TheNumericFilterFollowsTheCaret)
{
    struct TCase
    {
        const char* Text;
        int Caret;
        char16_t Key;
        char16_t Result;
        const char* After;
    };
    const TCase cases[] = {
        {"1234", 4, u'5', 0, "1234"},     // full, caret at the end
        {"1234", 0, u'5', u'5', "5234"},  // full, caret at the start: replaces digit 1
        {"12", 2, u'3', u'3', "123"},     // room left
        {"12", 0, u'3', u'3', "123"},     // room left: appended, wherever the caret is
        {"12", 0, 0x08, 0, "12"},         // backspace at position 0
        {"12", 2, 0x08, 0x08, "1"},       // backspace removes the previous digit
        {"12", 0, 0x2E, 0, "12"},         // before the second position
        {"12", 1, 0x2E, 0x2E, "2"},      {"12", 1, u'a', 0, "12"},  // not a digit
    };
    for (const TCase& c : cases) {
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.Text));
        edit.setCursorPosition(c.Caret);
        char16_t key = c.Key;
        // No key event reaches the edit, so a changed text is the call's own work. Backspace at
        // caret 2 turns "12" into "1", and 0x2E at caret 1 removes the digit before the caret and
        // leaves "2".
        Quorvel_ns::KeyPressDigitsOnly(&edit, u"0123456789", 4, key);
        EXPECT_EQ(key, c.Result) << c.Text << " " << c.Caret << " " << int(c.Key);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.After)) << c.Text << " " << int(c.Key);
    }
}

TEST_F(QVUtilTest, ASelectionIsRemovedByBackspace)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("1234"));
    // Selects the two characters from position 1, "23", so the removal leaves "14" with the caret
    // where the selection began.
    edit.setSelection(1, 2);
    char16_t key = 0x08;
    Quorvel_ns::KeyPressDigitsOnly(&edit, u"", 4, key);
    EXPECT_EQ(key, 0x08);
    EXPECT_EQ(edit.text(), QStringLiteral("14"));
    EXPECT_EQ(edit.cursorPosition(), 1);
}

}  // namespace
