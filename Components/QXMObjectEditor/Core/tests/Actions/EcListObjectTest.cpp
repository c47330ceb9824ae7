/*
 * Checks TEcListObject, an edit object that wraps one list entry, from its registration with the
 * class broker through comparing, assigning and cloning. The fixture registers the class before
 * each test, since the broker can create a node, and Clone can copy one, only through that
 * registration. Two rules run through the tests: nodes compare by id, data and object but not by
 * caption, and assigning shares an object the source does not own while it clones one the source
 * does own.
 */
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Qxm_ctrls;
using Bo_ns::TListObject;
using Bo_ns::TQXMEditObjectDummy;

namespace {

// Target and Other stand for the objects that entries point at. They are members, so they outlive
// the nodes each test makes on its stack.
class EcListObject : public Testing::TQXMDataTest
{
protected:
    EcListObject() { RegisterEcListObjectClass(); }
    ~EcListObject() override { DeinitParamTypeInfos(); }

    TQXMEditObjectDummy Target{u"target", 1, 2};
    TQXMEditObjectDummy Other{u"other", 3, 4};
};

// Makes an entry that refers to the object without owning it; nodes built from it share the object
// with the test.
TListObject Entry(Bo_ns::IQXMEditObject* object,
                  std::int32_t id,
                  Platform::UStringView caption,
                  std::int32_t data)
{
    return TListObject(object, id, caption, data);
}

TEST_F(EcListObject, TheClassIsRegisteredUnderItsName)
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    ASSERT_TRUE(broker.IsClassRegistered(&ClassID_TEcListObject));
    EXPECT_STREQ(broker.GetClassName(&ClassID_TEcListObject), "Qxm_ctrls::TEcListObject");
    EXPECT_EQ(broker.GetCreateFunction(&ClassID_TEcListObject), &CreateEcListObject);
    // A second start with the same broker registers nothing again.
    EXPECT_NO_THROW(RegisterEcListObjectClass());
    // The fixture's destructor calls this again, so it has to bear being called twice in a row.
    DeinitParamTypeInfos();
}

TEST_F(EcListObject, TheClassIdIsTheNodes)
{
    const Bo_ns::TQXMClassID expected{
        0xA7019113, 0xD2E8, 0x46C6, {0x8A, 0xF0, 0x0F, 0x4F, 0x57, 0xE4, 0xD2, 0x00}};
    // Compares the contents of the whole id, while the check on the class info below compares
    // addresses: the node must point at this very constant.
    EXPECT_EQ(std::memcmp(&ClassID_TEcListObject, &expected, sizeof expected), 0);
    const TEcListObject node(nullptr);
    EXPECT_EQ(node.GetClassInfo()->GetClassID(), &ClassID_TEcListObject);
}

// A node fresh from the broker equals one built from nullptr: no caption, id 0 and no object.
// Clone and the list code fill it afterwards.
TEST_F(EcListObject, TheBrokerMakesAnEmptyNode)
{
    std::unique_ptr<Bo_ns::IQXMClass> made = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TEcListObject, nullptr, nullptr);
    auto* node = dynamic_cast<TEcListObject*>(made.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetLabel(), u"");
    EXPECT_EQ(node->GetListObject().GetID(), 0);
    EXPECT_EQ(node->GetListObject().GetEditObject(), nullptr);
}

TEST_F(EcListObject, TextIsTheCaptionAndCannotBeSet)
{
    TEcListObject node(Entry(&Target, 7, u"Provider 7", 3));
    EXPECT_EQ(node.GetLabel(), u"Provider 7");
    EXPECT_EQ(node.GetName(), u"Provider 7");
    // Goes through the interface, as a caller does that knows the node only as an edit object.
    Bo_ns::IQXMEditObject& asEditObject = node;
    EXPECT_FALSE(asEditObject.SetLabel(u"renamed"));
    EXPECT_EQ(node.GetLabel(), u"Provider 7");
    EXPECT_EQ(node.GetListObject().GetCaption(), u"Provider 7");
}

// One row compared with the node of id 7, data 3 and object Target. OtherObject picks Other in
// place of Target.
struct TSameCase
{
    const char* Name;
    std::int32_t Id;
    std::int32_t Data;
    bool OtherObject;
    bool Same;
};

TEST_F(EcListObject, NodesAreTheSameWhenIdDataAndObjectAreEqual)
{
    // Each row after the first changes exactly one of the three values, so a comparison that skips
    // one of them fails in its own row. The captions are a and b throughout, which shows that they
    // do not count.
    const TSameCase cases[] = {
        {"all equal, caption differs", 7, 3, false, true},
        {"other id, same object", 8, 3, false, false},
        {"other data word", 7, 4, false, false},
        {"other object", 7, 3, true, false},
    };
    const TEcListObject node(Entry(&Target, 7, u"a", 3));
    for (const TSameCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TEcListObject other(
            Entry(test.OtherObject ? &Other : &Target, test.Id, u"b", test.Data));
        EXPECT_EQ(node.IsSame(&other), test.Same);
        // Asked in both directions, since the answer must not depend on which node is asked.
        EXPECT_EQ(other.IsSame(&node), test.Same);
    }
    // Two null objects count as equal, so empty nodes are the same although they are distinct
    // instances.
    const TEcListObject empty(nullptr);
    const TEcListObject emptyToo(nullptr);
    EXPECT_TRUE(empty.IsSame(&emptyToo));
}

TEST_F(EcListObject, AgainstOtherEditObjectsOnlyItselfIsTheSame)
{
    const TEcListObject node(Entry(&Target, 7, u"a", 3));
    EXPECT_TRUE(node.IsSame(&node));
    EXPECT_FALSE(node.IsSame(nullptr));
    // Target is the very object the node refers to, and still the node is not the same as it: the
    // wrapper is never compared through its entry.
    EXPECT_FALSE(node.IsSame(&Target));
}

// AssignFrom answers null when the source is no node or is null, and AssignEditObject, which has
// no answer to give, quietly leaves the entry as it was.
TEST_F(EcListObject, AssignFromAPlainEditObjectChangesNothing)
{
    TEcListObject node(Entry(&Target, 7, u"kept", 3));
    EXPECT_EQ(node.AssignFrom(&Other), nullptr);
    EXPECT_EQ(node.AssignFrom(nullptr), nullptr);
    node.AssignEditObject(Other);
    EXPECT_EQ(node.GetLabel(), u"kept");
    EXPECT_EQ(node.GetListObject().GetID(), 7);
    EXPECT_EQ(node.GetListObject().GetEditObject(), &Target);
}

TEST_F(EcListObject, AssignFromAnotherNodeCopiesItsEntry)
{
    TEcListObject node(Entry(&Target, 7, u"before", 3));
    const TEcListObject source(Entry(&Other, 9, u"after", 5));
    EXPECT_EQ(node.AssignFrom(&source), &node);
    EXPECT_EQ(node.GetLabel(), u"after");
    EXPECT_EQ(node.GetListObject().GetData(), 5);
    // Not owned by the source: the object is shared.
    EXPECT_EQ(node.GetListObject().GetEditObject(), &Other);
    EXPECT_TRUE(node.IsSame(&source));
    // Assigning a node to itself must keep the entry; emptying the target before reading the
    // source would lose it.
    EXPECT_EQ(node.AssignFrom(&node), &node);
    EXPECT_EQ(node.GetLabel(), u"after");
}

TEST_F(EcListObject, AnOwnedObjectOfTheSourceIsCloned)
{
    TListObject owned(9, u"owned", 5);
    // With true the entry takes a clone of Other and owns it, so the pointer read back differs
    // from the one passed in.
    owned.SetObject<Bo_ns::IQXMEditObject>(&Other, true);
    Bo_ns::IQXMEditObject* clone = owned.GetEditObject();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, &Other);
    const TEcListObject source(owned);

    TEcListObject node(nullptr);
    node.AssignEditObject(source);

    Bo_ns::IQXMEditObject* copy = node.GetListObject().GetEditObject();
    ASSERT_NE(copy, nullptr);
    // Each node has its own clone. Were the pointer shared, two owning entries would release the
    // same object.
    EXPECT_NE(copy, source.GetListObject().GetEditObject());
    EXPECT_TRUE(copy->IsSame(&Other));
    EXPECT_NE(node.GetListObject().GetFlags() & TListObject::lofOwned, 0);
}

// The answer tells whether the source is an edit object, not whether anything was copied: false
// for the text, true for the dummy and for the node, and only the node changes the entry.
TEST_F(EcListObject, AssignTakesEditObjectsOnly)
{
    TEcListObject node(Entry(&Target, 7, u"kept", 3));
    const TEcListObject source(Entry(&Other, 9, u"after", 5));
    const Bo_ns::TBVarString2 text(u"no edit object", 32, 0);
    EXPECT_FALSE(node.Assign(text));
    // A dummy is an edit object but no node: taken, and nothing changes.
    EXPECT_TRUE(node.Assign(Other));
    EXPECT_EQ(node.GetLabel(), u"kept");
    EXPECT_TRUE(node.Assign(source));
    EXPECT_EQ(node.GetLabel(), u"after");
}

TEST_F(EcListObject, CloneThroughTheBrokerGivesAnEqualNode)
{
    const TEcListObject node(Entry(&Target, 7, u"Provider 7", 3));
    EXPECT_TRUE(node.CanClone());
    std::unique_ptr<Bo_ns::IQXMClass> clone = node.Clone();
    auto* copy = dynamic_cast<TEcListObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &node);
    // Being the same requires the same object pointer, so the clone refers to Target too and does
    // not copy it.
    EXPECT_TRUE(copy->IsSame(&node));
    EXPECT_EQ(copy->GetLabel(), u"Provider 7");
    EXPECT_EQ(copy->GetClassInfo()->GetClassID(), &ClassID_TEcListObject);
}

TEST_F(EcListObject, AListHoldsAnOwnedCloneOfANode)
{
    TEcListObject node(Entry(&Target, 7, u"Provider 7", 3));
    Bo_ns::TObjectsList list(u"nodes", nullptr);
    TListObject element(7, u"Provider 7", 3);
    element.SetObject<Bo_ns::IQXMEditObject>(&node, true);
    list.Add(element);
    Bo_ns::IQXMEditObject* held = list[0].GetEditObject();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &node);
    EXPECT_TRUE(held->IsSame(&node));
    // The list holds a clone at another address and still finds the node, so the search goes by
    // IsSame and not by pointer.
    EXPECT_TRUE(list.ContainsEditObject(&node));
    list.Clear();
}

}  // namespace
