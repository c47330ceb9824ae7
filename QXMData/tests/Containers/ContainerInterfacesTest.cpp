/*
 * Exercises object vectors, value vectors and a set through their container interfaces, checking
 * sizes, positions, look-ups, object lists and the free id count. The two local classes supply a
 * concrete element and a vector to hold it, since the object vector needs a derived class that
 * creates its elements. The tests are tables of cases: a loop runs each row under a trace that
 * names it or prints a value from it on failure. Apart from the first test, which declares its
 * three containers ahead of the table, each row gets a newly built vector, so a case may change or
 * empty it without affecting the next.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Bo_ns;

namespace {

class TElement : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TElement")

    TElement(IBlockObject* parent, std::uint32_t id)
        : TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    void Reset() override { ++ResetCount; }

    int ResetCount = 0;
};

// Passes itself as parent to the elements it makes, both in CreateElement and in AddOwned, and
// gives the tests short ways to fill it and to read its ids back.
class TElementVector : public TBOBaseVector
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TElementVector")

    TElementVector()
        : TBOBaseVector(nullptr, 0, u"Element", 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    IBlockObject* CreateElement() override { return new TElement(this, 0); }

    // Appends one new element per id in the order given, so ids {1, 2, 3} end up at indexes 0, 1
    // and 2. The allocations are handed to the vector; a test that unlinks an element with Remove
    // has to delete it itself.
    void AddOwned(std::initializer_list<std::uint32_t> ids)
    {
        for (const std::uint32_t id : ids)
            InsertElem(END, new TElement(this, id), false);
    }

    // Reads the ids through the const iterators in list order, so comparing the result checks
    // content and order at once. An empty vector gives an empty result.
    std::vector<std::uint32_t> Ids() const
    {
        std::vector<std::uint32_t> ids;
        for (auto it = Begin(); it != End(); ++it)
            ids.push_back((*it)->GetID());
        return ids;
    }
};

class ContainerInterfacesTest : public Testing::TQXMDataTest
{};

}  // namespace

// Every case goes through IBBaseContainer alone, as a child or the tree sees a container.
TEST_F(ContainerInterfacesTest, BaseContainerResetAndTypedView)
{
    // The table below keeps raw pointers to these containers and its lambdas capture them by
    // reference, so they must be declared before it and outlive it.
    TElementVector objects;
    TBVVector<std::uint16_t> values(nullptr, 0, u"Word", 0);
    TBVSet set(nullptr, 0, u"Member", 0);

    struct TCase
    {
        const char* name;
        IBBaseContainer* container;
        std::function<void()> fill;
        // The answer expected from GetValueVector, null where the container has no typed view. The
        // base pointer type lets object and value vectors share one column.
        IBBaseContainer* typedView;
    };
    const TCase cases[] = {
        {"object vector", &objects,
         [&] {
             objects.AddOwned({1, 2});
         },
         static_cast<IBOBaseVector*>(&objects)},
        {"value vector", &values,
         [&] {
             values.Insert(END, 1);
             values.Insert(END, 2);
         },
         static_cast<IBVBaseVector*>(&values)},
        {"set", &set,
         [&] {
             // Two distinct members, because a set would hold a repeated one once and miss the
             // size of 2 that the loop asserts for each row.
             set.Members() = {3, 4};
         },
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        // Without this check an ineffective fill would go unnoticed, since the size of 0 after
        // Reset would then prove nothing.
        ASSERT_EQ(c.container->Size(), 2u);
        c.container->Reset();
        EXPECT_EQ(c.container->Size(), 0u);
        EXPECT_EQ(c.container->GetValueVector(), c.typedView);
    }
}

TEST_F(ContainerInterfacesTest, ObjectVectorOperations)
{
    struct TCase
    {
        const char* name;
        // Receives the same vector twice, once as the interface under test and once as the
        // concrete class, already holding ids 1, 2 and 3.
        std::function<void(IBOBaseVector&, TElementVector&)> check;
    };
    const TCase cases[] = {
        {"the typed view is the vector itself",
         [](IBOBaseVector& vector, TElementVector& concrete) {
             // The cast turns the concrete address into that of its interface part, so both sides
             // compare as the same pointer type.
             EXPECT_EQ(vector.GetValueVector(), static_cast<IBOBaseVector*>(&concrete));
         }},
        {"FindIf answers the first accepted element in list order",
         [](IBOBaseVector& vector, TElementVector&) {
             // Ids 2 and 3 both pass the test > 1; the answer must be the element at index 1,
             // which has id 2, and not the later match.
             IBlockObject* found =
                 vector.FindIf([](IBlockObject* element) { return element->GetID() > 1; });
             EXPECT_EQ(found, vector.GetByIndex(1));
         }},
        {"FindIf answers null when nothing is accepted",
         [](IBOBaseVector& vector, TElementVector&) {
             EXPECT_EQ(vector.FindIf([](IBlockObject*) { return false; }), nullptr);
         }},
        {"FillObjectsList appends to what the list holds",
         [](IBOBaseVector& vector, TElementVector&) {
             TObjectsList list;
             vector.FillObjectsList(&list);
             // The second call makes the difference: three entries plus three give 6, and entry 3
             // is the first element again. A fill that replaced the contents would stop at 3.
             vector.FillObjectsList(&list);
             ASSERT_EQ(list.Count(), 6u);
             EXPECT_EQ(list[0].GetObject<IBlockObject>(), vector.GetByIndex(0));
             EXPECT_EQ(list[2].GetID(), 3);
             EXPECT_EQ(list[3].GetObject<IBlockObject>(), vector.GetByIndex(0));
         }},
        {"FillObjectsList of null does nothing",
         [](IBOBaseVector& vector, TElementVector&) { vector.FillObjectsList(nullptr); }},
        {"AddToObjectsList adds the element at the index",
         [](IBOBaseVector& vector, TElementVector&) {
             TObjectsList list;
             EXPECT_TRUE(vector.AddToObjectsList(&list, 2));
             ASSERT_EQ(list.Count(), 1u);
             EXPECT_EQ(list[0].GetObject<IBlockObject>(), vector.GetByIndex(2));
             EXPECT_EQ(list[0].GetData(), 0);
         }},
        {"AddToObjectsList refuses the index Size and null",
         [](IBOBaseVector& vector, TElementVector&) {
             TObjectsList list;
             // Size is 3 here while the last valid index is 2, so this is the nearest index out of
             // range. The null case below uses the valid index 0, so that only the null list can
             // cause the refusal.
             EXPECT_FALSE(vector.AddToObjectsList(&list, vector.Size()));
             EXPECT_FALSE(vector.AddToObjectsList(nullptr, 0));
             EXPECT_EQ(list.Count(), 0u);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TElementVector vector;
        vector.AddOwned({1, 2, 3});
        c.check(vector, vector);
    }
}

TEST_F(ContainerInterfacesTest, FreeIDCountThroughTheIDSpace)
{
    struct TCase
    {
        std::uint32_t minimum;
        std::uint32_t maximum;
        // Only refers to its ids: their backing array lives as long as the table, and copying a
        // row elsewhere would not copy them.
        std::initializer_list<std::uint32_t> ids;
        std::int32_t expected;
    };
    // The expected count is maximum minus minimum minus the number of elements: 255 - 1 - 0 = 254,
    // 255 - 1 - 3 = 251 and 3 - 1 - 3 = -1. In the last row id 5 counts although it lies above the
    // maximum, and the result goes below zero, which is why expected is signed.
    const TCase cases[] = {
        {1, 255, {}, 254},
        {1, 255, {1, 2, 5}, 251},
        {1, 3, {1, 2, 5}, -1},
    };
    for (const TCase& c : cases) {
        const TObjectIDSchema schema(u"Test", 0, c.minimum, c.maximum, 0, u"(None)", 0, oikNone,
                                     nullptr);
        TElementVector vector;
        vector.AddOwned(c.ids);
        IIDSpace* space = vector.GetIDSpace();
        EXPECT_EQ(space->GetFreeIDCount(schema), c.expected) << c.maximum;
    }
}

// The positions of an object vector: look-up by id, unlinking and deleting at a position,
// and the walk from the back.
TEST_F(ContainerInterfacesTest, ObjectVectorPositions)
{
    struct TCase
    {
        const char* name;
        std::function<void(TElementVector&)> act;
        // The ids left in the vector after act, in list order; cases that only look something up
        // expect {1, 2, 3} unchanged.
        std::vector<std::uint32_t> expected;
    };
    const TCase cases[] = {
        {"Remove at a position answers the position after it",
         [](TElementVector& vector) {
             // Fetched before the removal, because the vector no longer leads to the element
             // afterwards.
             IBlockObject* first = *vector.Begin();
             const auto next = vector.Remove(vector.Begin());
             EXPECT_EQ((*next)->GetID(), 2u);
             EXPECT_EQ(vector.GetIndexOf(first), -1);
             // Remove only unlinks, so the element would leak without this.
             delete first;
         },
         {2, 3}},
        {"Remove of an element unlinks its first entry",
         [](TElementVector& vector) {
             IBlockObject* second = vector.GetByIndex(1);
             const auto next = vector.Remove(*second);
             EXPECT_EQ((*next)->GetID(), 3u);
             EXPECT_EQ(vector.GetByID(2), nullptr);
             delete second;
         },
         {1, 3}},
        {"Delete at a position resets the element and answers the position after it",
         [](TElementVector& vector) {
             // Unlike with Remove, the test keeps no pointer to the element and frees nothing
             // after the call.
             const auto next = vector.Delete(vector.GetIteratorByID(2));
             EXPECT_EQ((*next)->GetID(), 3u);
         },
         {1, 3}},
        {"Delete of the last position answers End",
         [](TElementVector& vector) {
             const auto next = vector.Delete(vector.GetIteratorByID(3));
             // Nothing follows id 3, so the answer is End and must not be dereferenced.
             EXPECT_TRUE(next == vector.End());
         },
         {1, 2}},
        {"GetIteratorByID of a missing id answers End",
         [](TElementVector& vector) {
             EXPECT_TRUE(vector.GetIteratorByID(9) == vector.End());
             const TElementVector& constant = vector;
             // Goes through a const reference to reach the const overload; id 2 sits one step
             // behind the start.
             EXPECT_TRUE(constant.GetIteratorByID(2) == constant.Begin() + 1);
         },
         {1, 2, 3}},
        {"RBegin to REnd walks from the back",
         [](TElementVector& vector) {
             std::vector<std::uint32_t> ids;
             for (auto it = vector.RBegin(); it != vector.REnd(); ++it)
                 ids.push_back((*it)->GetID());
             EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 2, 1}));
         },
         {1, 2, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TElementVector vector;
        vector.AddOwned({1, 2, 3});
        c.act(vector);
        EXPECT_EQ(vector.Ids(), c.expected);
    }
}

TEST_F(ContainerInterfacesTest, ValueVectorOperations)
{
    struct TCase
    {
        const char* name;
        std::function<void(IBVBaseVector&, TBVBaseVector<THexUint>&)> check;
    };
    const TCase cases[] = {
        {"the typed view is the vector itself",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>& concrete) {
             EXPECT_EQ(vector.GetValueVector(), static_cast<IBVBaseVector*>(&concrete));
         }},
        {"GetByID finds nothing in elements without ids",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>&) {
             // The elements hold 1, 2 and 3 but carry no id. Asking for 0 shows that a missing id
             // is not treated as id 0.
             EXPECT_EQ(vector.GetByID(0), nullptr);
             EXPECT_EQ(std::as_const(vector).GetByID(7), nullptr);
         }},
        {"Insert at a position places the value before it",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>& concrete) {
             // 1, 2, 3 becomes 1, 9, 2, 3. The returned pointer leads to the stored element, and
             // the interface must see the same value at index 1.
             THexUint* stored = concrete.Insert(concrete.begin() + 1, THexUint(9));
             EXPECT_EQ(stored->GetValue(), 9);
             EXPECT_EQ(vector.GetUInt(1), 9u);
             EXPECT_EQ(vector.Size(), 4u);
         }},
        {"Delete at a position answers the position after it",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>& concrete) {
             const auto next = concrete.Delete(concrete.begin());
             EXPECT_EQ(next->GetValue(), 2);
             EXPECT_EQ(vector.Size(), 2u);
         }},
        {"GetIterator finds a value by equality and by address",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>& concrete) {
             EXPECT_TRUE(concrete.GetIterator(THexUint(2)) == concrete.begin() + 1);
             EXPECT_TRUE(concrete.GetIterator(THexUint(8)) == concrete.end());
             EXPECT_TRUE(concrete.GetIterator(vector.GetValue(2)) == concrete.begin() + 2);
             const THexUint other(3);
             // other equals the stored 3 but lives outside the vector. A search by address must
             // miss it, where a search by equality would answer index 2.
             EXPECT_TRUE(concrete.GetIterator(static_cast<const IBlockValue*>(&other))
                         == concrete.end());
         }},
        {"InsertNew stores the new element the concrete vector makes",
         [](IBVBaseVector& vector, TBVBaseVector<THexUint>& concrete) {
             EXPECT_EQ(concrete.NewElement().GetValue(), 0);
             // Inserting at index 0 gives 0, 1, 2, 3: the new element has the same value 0 that
             // NewElement returns.
             IBlockValue* added = vector.InsertNew(0);
             ASSERT_NE(added, nullptr);
             EXPECT_EQ(vector.GetUInt(0), 0u);
             EXPECT_EQ(vector.Size(), 4u);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBVVector<THexUint> vector(nullptr, 0, u"Id", 0);
        for (const unsigned int value : {1u, 2u, 3u})
            vector.Insert(END, THexUint(value));
        c.check(vector, vector);
    }
}
