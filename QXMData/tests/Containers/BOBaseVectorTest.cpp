/*
 * Checks how a block object vector handles ids, order and, above all, the lifetime of its
 * elements. The tests fill a small concrete vector with raw pointers and then look at ids,
 * one-letter tags, destruction counts or captured log lines. Ownership follows the parent: an
 * element that names the vector as its parent dies with it, while one that names another object is
 * merely unlinked when the vector is emptied. Most tests walk a table of cases and build a fresh
 * vector for each. Objects that must outlive a vector, such as counters, foreign parents and
 * survivors, are therefore declared before it or outside its block.
 */
#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObjectIBBC.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

// The least a listed element needs: it reads and writes nothing. Tag makes positions visible
// without using ids, and Defaulted tells whether SetDefaults has run.
class TItem : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TItem")

    TItem(IBlockObject* parent, std::uint32_t id, char tag = '?')
        : TBlockObject(parent, id, false, 0)
        , Tag(tag)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    void SetDefaults() override { Defaulted = true; }

    char Tag;
    bool Defaulted = false;
};

// Counts its destructions, so that a test sees an element destroyed once or not at all.
class TTracked : public TItem
{
public:
    TTracked(IBlockObject* parent, std::uint32_t id, int& destroyed)
        : TItem(parent, id)
        , FDestroyed(destroyed)
    {}
    ~TTracked() override { ++FDestroyed; }

private:
    // Refers to a counter in the test body, which must outlive the element. The tests declare the
    // counter before the vector and before the pointers that may own the element.
    int& FDestroyed;
};

// Supplies the two overrides that make the base vector usable in a test. It has no parent and id
// 0, so it stands alone unless a test names it.
class TItemVector : public TBOBaseVector
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TItemVector")

    explicit TItemVector(const char16_t* elemName = u"Item")
        : TBOBaseVector(nullptr, 0, elemName, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    // Names the vector as parent, so an element made here is an owned one. Insert by index gets
    // its TItem this way, which is what makes the cast in InsertRemoveDeleteByIndex valid.
    IBlockObject* CreateElement() override { return new TItem(this, 0); }

    // Owned elements with the given ids (0 = unassigned).
    void AddOwned(std::initializer_list<std::uint32_t> ids)
    {
        // The constructor has already set the parent, so InsertElem gets false and leaves it
        // alone. With true the vector would become the parent, as a case of
        // ClearAndDestructionDestroyOnlyOwnedElements shows.
        for (const std::uint32_t id : ids)
            InsertElem(END, new TItem(this, id), false);
    }

    // Joins the tags in list order, so one string comparison checks all positions. The cast
    // requires that the vector holds nothing but TItem objects.
    std::string Tags()
    {
        std::string tags;
        for (auto it = Begin(); it != End(); ++it)
            tags += static_cast<TItem*>(*it)->Tag;
        return tags;
    }

    std::vector<std::uint32_t> Ids()
    {
        std::vector<std::uint32_t> ids;
        for (auto it = Begin(); it != End(); ++it)
            ids.push_back((*it)->GetID());
        return ids;
    }
};

class BOBaseVectorTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BOBaseVectorTest, HighestUniqueID)
{
    struct TCase
    {
        std::vector<std::uint32_t> Ids;
        std::uint32_t Expected;
    };
    // The answer is one above the highest id while that still fits: 1, 2, 5 give 6, and 254 gives
    // 255, the bound itself. An empty vector gives the lower bound 1.
    const TCase cases[] = {
        {{}, 1},
        {{1, 2, 5}, 6},
        {{1, 254}, 255},
        {{1, 255}, 2},  // the top is reached: the lowest gap
    };
    for (const TCase& c : cases) {
        TItemVector vector;
        // AddOwned takes an initializer list, which cannot be made from a std::vector, so the ids
        // go in one at a time.
        for (const std::uint32_t id : c.Ids)
            vector.AddOwned({id});
        EXPECT_EQ(vector.GetHighestUniqueID(1, 255), c.Expected) << testing::PrintToString(c.Ids);
    }
}

TEST_F(BOBaseVectorTest, LowestUniqueIDIgnoresUnassignedIds)
{
    struct TCase
    {
        std::vector<std::uint32_t> Ids;
        std::uint32_t Expected;
    };
    // The first gap from 1 upwards wins, whatever lies above it: 1, 2, 3, 5 give 4, and 2, 3 give
    // 1. The 0 in the last case takes up no number, so the answer there is 2.
    const TCase cases[] = {
        {{1, 2, 3, 5}, 4},
        {{2, 3}, 1},
        {{}, 1},
        {{0, 1}, 2},
    };
    for (const TCase& c : cases) {
        TItemVector vector;
        for (const std::uint32_t id : c.Ids)
            vector.AddOwned({id});
        EXPECT_EQ(vector.GetLowestUniqueID(1), c.Expected) << testing::PrintToString(c.Ids);
    }
    TItemVector vector;
    vector.AddOwned({1});
    // The element stays listed, but its id no longer counts as held, so 1 is free again.
    vector.GetByIndex(0)->InvalidateID();
    EXPECT_EQ(vector.GetLowestUniqueID(1), 1u);
}

TEST_F(BOBaseVectorTest, TakeLowestFreeIDStaysInItsRange)
{
    struct TCase
    {
        std::vector<std::uint32_t> Others;
        std::uint32_t Lower, Upper;
        bool Taken;
        std::uint32_t Expected;  // the new element's id afterwards
    };
    // Both bounds belong to the range: with 0 and 1 held in 0 to 2 the element gets 2. Unlike in
    // GetLowestUniqueID, a held 0 counts as taken here, otherwise that case would give 0. The
    // range 5 to 5 has a single id, and it is held.
    const TCase cases[] = {
        {{}, 1, 300, true, 1},
        {{1, 2, 4}, 1, 300, true, 3},
        {{0, 1}, 0, 2, true, 2},
        // Every id of the range is held: the element keeps its own.
        {{0, 1, 2}, 0, 2, false, 9},
        {{5}, 5, 5, false, 9},
    };
    for (const TCase& c : cases) {
        TItemVector vector;
        for (const std::uint32_t id : c.Others)
            vector.AddOwned({id});
        // The element under test goes in last, so Size() - 1 reaches it whatever the case listed
        // before. Its id 9 is higher than each expected new id, so a change cannot be mistaken for
        // the old value.
        vector.AddOwned({9});
        IBlockObject& element = *vector.GetByIndex(vector.Size() - 1);
        EXPECT_EQ(TakeLowestFreeID(element, c.Lower, c.Upper), c.Taken)
            << testing::PrintToString(c.Others);
        EXPECT_EQ(element.GetID(), c.Expected) << testing::PrintToString(c.Others);
    }
    // Without a parent there is no list to find a free id in, so the call refuses and the id stays
    // 4, although 0 to 10 would offer others.
    TItem alone(nullptr, 4);
    EXPECT_FALSE(TakeLowestFreeID(alone, 0, 10));
    EXPECT_EQ(alone.GetID(), 4u);
}

TEST_F(BOBaseVectorTest, ListSharedIDsNamesEachSharedIDOnce)
{
    TItemVector vector;
    // 3 occurs three times and 0 twice, yet each is named once. The result is in ascending order,
    // not in order of appearance, and id 0 is reported like the others.
    vector.AddOwned({3, 1, 3, 0, 0, 3, 2});
    EXPECT_EQ(vector.ListSharedIDs(), (std::vector<std::uint32_t>{0, 3}));
    TItemVector distinct;
    distinct.AddOwned({0, 1, 2});
    EXPECT_TRUE(distinct.ListSharedIDs().empty());
}

TEST_F(BOBaseVectorTest, MoveRuns)
{
    struct TCase
    {
        std::uint32_t From, To, Count;
        bool Result;
        const char* Tags;
    };
    // Moving towards the end, the last element of the run lands on To: AB from 0 to 2 gives CABDE,
    // with B at index 2. Moving towards the front, the first one does: DE from 3 to 1 gives ADEBC,
    // with D at index 1. A move onto its own position returns false, while a run of no elements
    // returns true; neither changes the order.
    const TCase cases[] = {
        {0, 2, 2, true, "CABDE"}, {3, 1, 2, true, "ADEBC"},  {2, 2, 1, false, "ABCDE"},
        {0, 2, 0, true, "ABCDE"}, {4, 0, 3, false, "ABCDE"},  // the run passes the end: refused,
                                                              // nothing moves
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << "->" << c.To << " x" << c.Count);
        TItemVector vector;
        // A std::string is walked instead of the literal, because the literal's array would also
        // deliver its terminating null as a sixth tag.
        for (const char tag : std::string("ABCDE"))
            vector.InsertElem(END, new TItem(&vector, 0, tag), false);
        EXPECT_EQ(vector.Move(c.From, c.To, c.Count), c.Result);
        EXPECT_EQ(vector.Tags(), c.Tags);
    }
}

TEST_F(BOBaseVectorTest, InsertRemoveDeleteByIndex)
{
    TItemVector vector;
    vector.InsertElem(END, new TItem(&vector, 1, 'A'), false);
    vector.InsertElem(END, new TItem(&vector, 2, 'B'), false);
    vector.InsertElem(END, new TItem(&vector, 3, 'C'), false);
    // Index 7 lies beyond the three elements, so the new one is appended. The insertion at 0 then
    // shifts the rest up, which gives EABCD.
    vector.InsertElem(7, new TItem(&vector, 4, 'D'), false);
    vector.InsertElem(0, new TItem(&vector, 5, 'E'), false);
    EXPECT_EQ(vector.Tags(), "EABCD");

    // The pointer is fetched before the deletion, since the index reaches nothing afterwards.
    // IsBlockObject can still be asked about the address of a destroyed object.
    IBlockObject* last = vector.GetByIndex(4);
    vector.Delete(END);
    EXPECT_FALSE(IBlockObject::IsBlockObject(last));
    EXPECT_EQ(vector.Tags(), "EABC");

    IBlockObject* first = vector.GetByIndex(0);
    // Remove only unlinks. The element is alive afterwards and belongs to the caller, hence the
    // explicit delete below.
    vector.Remove(0);
    EXPECT_EQ(vector.GetIndexOf(first), -1);
    EXPECT_TRUE(IBlockObject::IsBlockObject(first));
    delete first;

    // The list is A, B, C at this point, with ids 1, 2, 3. Inserting at 1 pushes C from index 2 to
    // 3, which is the index looked up for id 3 below.
    IBlockObject* inserted = vector.Insert(1);
    EXPECT_TRUE(static_cast<TItem*>(inserted)->Defaulted);
    EXPECT_EQ(vector.GetIndexOf(inserted), 1);
    EXPECT_EQ(vector.GetIndexByID(3), 3);
    EXPECT_EQ(vector.GetByID(2)->GetID(), 2u);
    EXPECT_EQ(vector.GetByID(99), nullptr);
    // Shrinking drops elements from the end, and growing again fills up with new ones, so the size
    // follows the request both ways.
    vector.Resize(2);
    EXPECT_EQ(vector.Size(), 2u);
    vector.Resize(4);
    EXPECT_EQ(vector.Size(), 4u);
}

TEST_F(BOBaseVectorTest, BadIndexesAreLoggedNotFollowed)
{
    TCapturedFormatter log{u"-debug:0x2003"};
    {
        TItemVector vector;
        vector.AddOwned({1});
        EXPECT_EQ(vector.GetByIndex(vector.Size()), nullptr);
        vector.Remove(5);
        vector.Delete(5);
        // Lives on the stack and is not listed. DeleteElem must refuse it, because deleting an
        // object that did not come from new is undefined behaviour.
        TItem stranger(nullptr, 9);
        vector.DeleteElem(&stranger);
        EXPECT_TRUE(IBlockObject::IsBlockObject(&stranger));
        EXPECT_EQ(vector.Size(), 1u);
        const std::vector<UString> lines = log.Lines();
        // One line for each of the four refused calls: GetByIndex, Remove, Delete and DeleteElem.
        // It is an ASSERT because lines[0] is read next and would not exist in an empty vector.
        ASSERT_EQ(lines.size(), 4u);
        const std::string line = Platform::UStringToUtf8(lines[0]);
        EXPECT_NE(line.find("CRIT   Index out of range while accessing  (Class: TItemVector/Item)"),
                  std::string::npos)
            << line;
    }
    log.Clear();
}

TEST_F(BOBaseVectorTest, ClearDestroysOwnedAndUnlinksForeignElements)
{
    TItem other(nullptr, 0);
    // One foreign element serves both rounds, which works only if each way of clearing unlinks it
    // and leaves it alive. It is declared after its parent and so is destroyed before it.
    auto foreign = std::make_unique<TItem>(&other, 8);
    for (const bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        TItemVector vector;
        vector.AddOwned({1, 2});
        IBlockObject* owned = vector.GetByIndex(0);
        // The unique_ptr keeps ownership, and false keeps the other parent. If the vector
        // destroyed the element as well, it would be deleted twice.
        vector.InsertElem(END, foreign.get(), false);
        if (notify)
            vector.Clear();
        else
            vector.ClearWithoutNotify();
        EXPECT_EQ(vector.Size(), 0u);
        EXPECT_FALSE(IBlockObject::IsBlockObject(owned));
        EXPECT_TRUE(IBlockObject::IsBlockObject(foreign.get()));
        EXPECT_EQ(vector.GetByID(8), nullptr);
    }
}

// Each form of Remove hands the element back: the vector neither lists nor destroys it any
// more, and the caller ends it.
TEST_F(BOBaseVectorTest, RemoveHandsTheElementBack)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TItemVector&, IBlockObject&)> Remove;
    };
    // Index 1 and Begin() + 1 both mean the tracked element, which stands between the ids 1 and 3.
    const TCase cases[] = {
        {"by index", [](TItemVector& vector, IBlockObject&) { vector.Remove(1); }},
        {"at a position",
         [](TItemVector& vector, IBlockObject&) { (void)vector.Remove(vector.Begin() + 1); }},
        {"by element",
         [](TItemVector& vector, IBlockObject& element) { (void)vector.Remove(element); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int destroyed = 0;
        // Declared outside the vector's block, so the element is still held when the vector is
        // gone and the count can be checked before it is released.
        std::unique_ptr<IBlockObject> handedBack;
        {
            TItemVector vector;
            vector.AddOwned({1});
            auto* element = new TTracked(&vector, 2, destroyed);
            vector.InsertElem(END, element, false);
            vector.AddOwned({3});
            c.Remove(vector, *element);
            handedBack.reset(element);
            EXPECT_EQ(vector.GetIndexOf(element), -1);
            EXPECT_EQ(vector.GetByID(2), nullptr);
            EXPECT_EQ(vector.Ids(), (std::vector<std::uint32_t>{1, 3}));
            // Clearing, refilling and finally destroying the vector gives a leftover link to the
            // removed element the chance to show up as an unwanted destruction.
            vector.Clear();
            vector.AddOwned({4});
        }
        EXPECT_EQ(destroyed, 0);
        EXPECT_TRUE(IBlockObject::IsBlockObject(handedBack.get()));
        handedBack.reset();
        EXPECT_EQ(destroyed, 1);
    }
}

// Every form of deletion destroys the element once, whoever its parent is.
TEST_F(BOBaseVectorTest, DeleteDestroysTheElement)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TItemVector&, IBlockObject*)> Delete;
    };
    // The tracked element has id 2 but also index 2, since it follows the elements with ids 1 and
    // 3. Delete(2), Delete(END) and Resize(2) thus all hit the same one.
    const TCase cases[] = {
        {"by index", [](TItemVector& vector, IBlockObject*) { vector.Delete(2); }},
        {"the last", [](TItemVector& vector, IBlockObject*) { vector.Delete(END); }},
        {"at a position", [](TItemVector& vector,
                             IBlockObject*) { (void)vector.Delete(vector.GetIteratorByID(2)); }},
        {"the element",
         [](TItemVector& vector, IBlockObject* element) { vector.DeleteElem(element); }},
        {"the sub-object",
         [](TItemVector& vector, IBlockObject* element) { vector.DeleteSubBO(element); }},
        {"by shrinking", [](TItemVector& vector, IBlockObject*) { vector.Resize(2); }},
    };
    for (const TCase& c : cases) {
        for (const bool ownParent : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Name << (ownParent ? ", owned" : ", foreign"));
            int destroyed = 0;
            TItem other(nullptr, 0);
            {
                TItemVector vector;
                vector.AddOwned({1, 3});
                // The two addresses have unrelated pointer types, so one is cast to IBlockObject*
                // to give the conditional a common type.
                auto* element = new TTracked(
                    ownParent ? static_cast<IBlockObject*>(&vector) : &other, 2, destroyed);
                vector.InsertElem(END, element, false);
                c.Delete(vector, element);
                // Checked while the vector still exists, so the count comes from the deletion and
                // not from the vector's end. The second check after the block shows that the
                // destructor does not destroy the element again.
                EXPECT_EQ(destroyed, 1);
                EXPECT_EQ(vector.Ids(), (std::vector<std::uint32_t>{1, 3}));
                EXPECT_EQ(vector.GetByID(2), nullptr);
            }
            EXPECT_EQ(destroyed, 1);
        }
    }
}

// Emptying and destroying the vector end the elements that name it as their parent at that
// moment, whatever they named when they were inserted, and leave the others alive.
TEST_F(BOBaseVectorTest, ClearAndDestructionDestroyOnlyOwnedElements)
{
    using TPlace = std::function<IBlockObject*(TItemVector&, TItem & other, int& destroyed)>;
    // Place lists one element, possibly changes its parent, and returns it. Destroyed says whether
    // the vector is its parent when the vector is emptied or ends.
    struct TCase
    {
        const char* Name;
        TPlace Place;
        bool Destroyed;
    };
    const TCase cases[] = {
        {"an element of the vector",
         [](TItemVector& vector, TItem&, int& destroyed) {
             return vector.InsertElem(END, new TTracked(&vector, 5, destroyed), false);
         },
         true},
        {"an element of another parent",
         [](TItemVector& vector, TItem& other, int& destroyed) {
             return vector.InsertElem(END, new TTracked(&other, 5, destroyed), false);
         },
         false},
        {"given the vector as parent on insertion",
         [](TItemVector& vector, TItem& other, int& destroyed) {
             return vector.InsertElem(END, new TTracked(&other, 5, destroyed), true);
         },
         true},
        {"given another parent after insertion",
         [](TItemVector& vector, TItem& other, int& destroyed) {
             IBlockObject* element =
                 vector.InsertElem(END, new TTracked(&vector, 5, destroyed), false);
             // The element stays listed but now names another parent, so from here on the vector
             // must not destroy it.
             element->SetParent(&other);
             return element;
         },
         false},
        {"given the vector as parent after insertion",
         [](TItemVector& vector, TItem& other, int& destroyed) {
             IBlockObject* element =
                 vector.InsertElem(END, new TTracked(&other, 5, destroyed), false);
             element->SetParent(&vector);
             return element;
         },
         true},
        {"moved within the vector",
         [](TItemVector& vector, TItem&, int& destroyed) {
             IBlockObject* element =
                 vector.InsertElem(END, new TTracked(&vector, 5, destroyed), false);
             // The tracked element is at index 2 behind the two owned ones and goes to the front.
             // Changing its place must not change who owns it.
             EXPECT_TRUE(vector.Move(2, 0, 1));
             return element;
         },
         true},
    };
    enum class TEnding
    {
        Clear,
        ClearWithoutNotify,
        Destructor
    };
    for (const TCase& c : cases) {
        // Destructor calls nothing by hand: the closing brace of the inner block ends a vector
        // that is still full.
        for (const TEnding ending :
             {TEnding::Clear, TEnding::ClearWithoutNotify, TEnding::Destructor}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", ending " << static_cast<int>(ending));
            int destroyed = 0;
            TItem other(nullptr, 0);
            std::unique_ptr<IBlockObject> survivor;
            {
                TItemVector vector;
                vector.AddOwned({1, 2});
                IBlockObject* element = c.Place(vector, other, destroyed);
                // Takes over an element the vector will leave alive. Where the vector destroys it,
                // survivor stays null, and the check at the end then expects IsBlockObject to
                // answer false for null.
                if (!c.Destroyed)
                    survivor.reset(element);
                if (ending == TEnding::Clear)
                    vector.Clear();
                else if (ending == TEnding::ClearWithoutNotify)
                    vector.ClearWithoutNotify();
            }
            EXPECT_EQ(destroyed, c.Destroyed ? 1 : 0);
            EXPECT_EQ(IBlockObject::IsBlockObject(survivor.get()), !c.Destroyed);
        }
    }
}

TEST_F(BOBaseVectorTest, DeadEntriesAreUnlinkedUntouched)
{
    struct TCase
    {
        const char* Expected;
        // A pointer to member lets one body run both ways of clearing, each with the message that
        // names it.
        void (TBOBaseVector::*Clear)();
    };
    const TCase cases[] = {
        {"TBOBaseVector::Clear Element is no valid BlockObject", &TBOBaseVector::Clear},
        {"TBOBaseVector::ClearWithoutNotify Element is no valid BlockObject",
         &TBOBaseVector::ClearWithoutNotify},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        TCapturedFormatter log{u"-debug:0x2003"};
        TItemVector vector;
        vector.AddOwned({1});
        auto gone = std::make_unique<TItem>(nullptr, 3);
        vector.InsertElem(END, gone.get(), false);
        vector.AddOwned({2});
        // Destroys the element while the vector still lists it, between two live ones. The walk
        // must notice the dead entry without using it and still reach the element behind it.
        gone.reset();
        // Counted after the element died, so the drop by two comes from the owned elements alone.
        const std::uint32_t before = IBlockObject::GetInstancesCount();
        (vector.*c.Clear)();
        EXPECT_EQ(vector.Size(), 0u);
        EXPECT_EQ(IBlockObject::GetInstancesCount(), before - 2);  // the owned ones
        EXPECT_EQ(log.TailsFrom(c.Expected), std::vector<std::string>{c.Expected});
        log.Clear();
    }
}

TEST_F(BOBaseVectorTest, RecalcIdsCountAndSort)
{
    TItemVector vector;
    vector.AddOwned({7, 7, 3});
    EXPECT_EQ(vector.Count(7, false), 2);
    // Numbers the elements in list order from 1, whatever they had: 7, 7, 3 become 1, 2, 3, which
    // also ends the double use of 7.
    vector.RecalcIDs(1);
    EXPECT_EQ(vector.Ids(), (std::vector<std::uint32_t>{1, 2, 3}));

    TItemVector unsorted;
    unsorted.AddOwned({3, 1, 2});
    // Mode 0 leaves the order as it is, and mode 1 sorts by ascending id.
    unsorted.Sort(0);
    EXPECT_EQ(unsorted.Ids(), (std::vector<std::uint32_t>{3, 1, 2}));
    unsorted.Sort(1);
    EXPECT_EQ(unsorted.Ids(), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(unsorted.HasID(2));
    EXPECT_FALSE(unsorted.HasID(4));

    const std::size_t before = unsorted.Size();
    // Appending a vector to itself changes nothing. The three elements are neither doubled nor
    // walked while the list grows.
    unsorted.Append(&unsorted);
    EXPECT_EQ(unsorted.Size(), before);
}

TEST_F(BOBaseVectorTest, ClassIdentityAndNames)
{
    TItemVector vector;
    // The subclass brings no class id of its own, so it reports the one of the base container. The
    // addresses are compared, not the contents.
    EXPECT_EQ(vector.GetClassInfo()->GetClassID(), &ClassID_TBBaseContainer);
    EXPECT_EQ(Platform::GuidToString(ClassID_TBBaseContainer),
              u"{776A23A8-A2C0-4DD2-CAB0-744A192AF400}");
    EXPECT_EQ(vector.GetClassName(), u"TItemVector/Item");
    // Without an element name the slash stays and nothing follows it.
    EXPECT_EQ(TItemVector(nullptr).GetClassName(), u"TItemVector/");
    EXPECT_EQ(UString(vector.GetElemName()), u"Item");
}

TEST_F(BOBaseVectorTest, AVectorWithAParentTakesItsFormatAndId)
{
    TItem owner(nullptr, 0);
    // Set before the vector is constructed, so that the vector finds the format at its parent.
    owner.SetBinaryFormat(2);
    class TChildVector : public TBOBaseVector
    {
    public:
        // Passing a parent and the nonzero id 4 is enough: the constructor alone makes the vector
        // findable through the owner's GetChildByID.
        explicit TChildVector(IBlockObject* parent)
            : TBOBaseVector(parent, 4, u"Items", 0)
        {}
        void DoIOObject(TBlockFilter*& /*filter*/) override {}
        IBlockObject* CreateElement() override { return nullptr; }
    } vector(&owner);
    EXPECT_EQ(vector.GetBinaryFormat(), 2);
    EXPECT_TRUE(vector.IsIDAssigned());
    EXPECT_EQ(owner.GetChildByID(4), &vector);
}

TEST_F(BOBaseVectorTest, ObjectsListsAndIdSchemas)
{
    TItemVector vector;
    // Sets the vector's own name, not the element name "Item" given to its constructor. With id 2
    // it forms the unique name ITEMS2, so name and id must be set before SetUniqueName.
    vector.SetElemName(u"Items");
    vector.SetID(2, 0);
    vector.SetUniqueName();
    for (std::uint32_t id : {4u, 9u}) {
        auto* item = new TItem(&vector, 0);
        vector.InsertElem(END, item, false);
        item->SetElemName(u"Ignored");
        item->SetID(id, 0);
        item->SetUniqueName();
    }
    TObjectsList list;
    vector.FillObjectsList(&list);
    // A null list is accepted and ignored.
    vector.FillObjectsList(nullptr);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetID(), 4);
    EXPECT_EQ(list[1].GetCaption(), u"ITEM9");  // the vector's element name is the base
    EXPECT_EQ(list[0].GetObject<IBlockObject>(), vector.GetByIndex(0));
    EXPECT_EQ(list[0].GetEditObject(), nullptr);
    // With two elements, index 2 is out of range and adds nothing, while index 1 adds one entry to
    // the two already listed.
    EXPECT_FALSE(vector.AddToObjectsList(&list, 2));
    EXPECT_TRUE(vector.AddToObjectsList(&list, 1));
    EXPECT_EQ(list.Count(), 3u);

    TObjectsList byName;
    // Case does not matter and the leading $$ is skipped, so this finds ITEMS2. The next two calls
    // show that a null list still gives the count, and that a vector passed directly needs no
    // name.
    EXPECT_EQ(FillObjectsListByUniqueName(nullptr, &byName, u"$$items2"), 2u);
    EXPECT_EQ(FillObjectsListByUniqueName(nullptr, nullptr, u"ITEMS2"), 2u);
    EXPECT_EQ(FillObjectsListByUniqueName(&vector, nullptr, u""), 2u);
    EXPECT_EQ(FillObjectsListByUniqueName(nullptr, nullptr, u"ITEMS2.ITEM4"), 0u);  // no vector

    const TObjectIDSchema schema(u"Test", 0, 10, 20, 0, u"(None)", 0, oikNone, nullptr);
    EXPECT_EQ(vector.GetFreeIDCount(schema), 8);

    const TQXMEditObjectIBBC edit(&vector);
    EXPECT_EQ(edit.GetLabel(), u"Item");
    EXPECT_EQ(edit.GetName(), u"Item");
    // Wrapping null is allowed and gives an empty label.
    EXPECT_EQ(TQXMEditObjectIBBC(nullptr).GetLabel(), u"");
}

namespace {

// Adds the edit object interface to an item, which is what CollectTreeChildren selects by.
class TEditableItem : public TItem, public TQXMEditObject
{
public:
    using TItem::TItem;
    Platform::UString GetLabel() const override { return u"Editable"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}
};

class TTreeNode : public TTreeObject
{
public:
    std::int32_t GetTreeChildCount() const override { return 2; }
    IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return index == 0 ? static_cast<IBlockObject*>(FPlain.get()) : FEditable.get();
    }

    // The children have no parent, so these pointers alone destroy them.
    std::unique_ptr<TItem> FPlain = std::make_unique<TItem>(nullptr, 1);
    std::unique_ptr<TEditableItem> FEditable = std::make_unique<TEditableItem>(nullptr, 2);
};

}  // namespace

TEST_F(BOBaseVectorTest, TreeChildrenThatAreEditObjectsAreListed)
{
    const TTreeNode tree;
    TObjectsList list;
    // Two children are offered and one is taken: the plain item is passed over because it is no
    // edit object.
    EXPECT_EQ(CollectTreeChildren(tree, list), 1);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].GetEditObject(), static_cast<IQXMEditObject*>(tree.FEditable.get()));
    // A tree object that overrides nothing has flag 0 and no children.
    EXPECT_EQ(TTreeObject().GetTreeFlag(), 0);
    EXPECT_EQ(TTreeObject().GetTreeChildCount(), 0);
}
