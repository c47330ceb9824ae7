/*
 * Checks the typed vectors: their binary form, the index that answers look-ups by id, creation of
 * elements through the class broker, reads that fail, and the names the vectors report. The usual
 * path writes a vector into a byte image and reads that image into a second vector, which makes
 * its elements itself and lets each read its own block. Several tests compare instance counts
 * before and after, so an element left behind by a failed read shows up. The static members
 * SortWhileRead and InnerClassID are shared by all tests and must be put back after use. The
 * fixture registers one element class with the broker before each test.
 */
#include <Platform/Diag/DebugOutput.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::PutU32;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

namespace {

// The fixture registers CaptionedID with the broker. UnknownID differs in its first field and is
// never registered here, so creating an element by it fails.
const TQXMClassID CaptionedID{0x5EED0001, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
const TQXMClassID UnknownID{0x5EED0002, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class TElem : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TElem")

    explicit TElem(IBlockObject* parent, std::uint32_t id = 0)
        : TBlockObject(parent, id, false, 0)
    {}

    // The same code reads and writes, and the filter decides which. The values scope adds a block
    // of its own around the value, so an element takes 12 + 12 + 4 bytes.
    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FValue", Value);
    }

    unsigned int Value = 0;
};

// The element type of vectors that hold captioned objects of any class; a vector of it
// alone creates none.
class TCaptionedNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TCaptionedNode")

    using TBlockObject::TBlockObject;
};

// Joins three roles: a class the broker can create by id, an element of the captioned vectors, and
// an edit object whose label is its letter.
class TCaptioned : public IQXMClass, public TCaptionedNode, public TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TCaptioned")

    explicit TCaptioned(IBlockObject* parent)
        : IQXMClass(&CaptionedID)
        , TCaptionedNode(parent, 0, false, 0)
    {}

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TCaptioned>(parent);
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // The scope has a block of its own so that the values are finished before the sort
            // below is requested.
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FCaption", Letter);
        }
        // A sort asked for while the list is read must wait for the read to end.
        if (SortWhileRead && filter->GetIOState() == ioRead) {
            // The parent is the vector being read, which already holds this element or is about
            // to. Reordering it at this moment would disturb the running read.
            if (auto* vector = dynamic_cast<ISortableContainer*>(GetParent()))
                vector->Sort(2);
        }
    }
    Platform::UString GetLabel() const override { return Platform::UString(1, Letter); }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}

    char16_t Letter = u'?';
    // Static, because the elements are made during the read and the test has no chance to set a
    // switch on each one. It must go back to false, or later reads would ask for a sort too.
    static inline bool SortWhileRead = false;
};

using TElemVector = TBOVector<TElem>;
using TCaptionedVector = TBaseObjectVector<TCaptionedNode>;

// An element that holds a vector of captioned objects; the class id the inner vector creates
// its elements by can be swapped between writing and reading.
class THolder : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::THolder")

    explicit THolder(IBlockObject* parent)
        : TBlockObject(parent, 0, false, 0)
        , Inner(InnerClassID, this, 1, u"Caption", 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // DoIONamedBO takes the pointer by reference, so a local variable is needed; the address
        // of Inner cannot be passed directly.
        IBlockObject* inner = &Inner;
        (void)filter->DoIONamedBO(u"Inner", inner, 1);
    }

    TCaptionedVector Inner;
    // Read once, when a holder is constructed. A swap thus affects holders made afterwards, not
    // existing ones.
    static inline const TQXMClassID* InnerClassID = &CaptionedID;
};

class BOVectorTest : public Testing::TQXMDataTest
{
protected:
    BOVectorTest()
    {
        // Runs for each test, because the fixture is constructed anew each time, while the broker
        // is a single shared instance.
        TQXMClassBroker::GetInstance().RegisterClass(&CaptionedID, &TCaptioned::Create,
                                                     TCaptioned::StaticClassName());
    }
};

}  // namespace

TEST_F(BOVectorTest, ListsAreBlocksPerElementWithoutCount)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    for (std::uint32_t id : {1u, 2u, 3u}) {
        auto* element = new TElem(&vector, id);
        element->Value = 0x100 * id;
        vector.InsertElem(END, element, false);
    }
    const TBytes bytes = WriteBytes(vector);
    // The vector's block holds three element blocks of 12 + 12 + 4 bytes each.
    ASSERT_EQ(bytes.size(), 12u + 3 * 28u);
    // The numbers are big-endian. The first header has id 1, a zero word and the size 16, which is
    // the inner header of 12 bytes plus 4 of value. The inner header has id 1, a zero word and the
    // size 4, and then comes the value 0x100 as 0, 0, 1, 0.
    const TBytes firstElement = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0,
                                 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0,  1, 0};
    // Bytes 0 to 11 are the vector's own header, so the first element fills bytes 12 to 39.
    EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.begin() + 40), firstElement);

    TElemVector copy(nullptr, 0, u"Elem", 0);
    // The target starts with five elements to show that a read replaces the contents: three
    // remain, with the ids and values of the source.
    for (int i = 0; i < 5; ++i)
        copy.Insert(END);
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    ASSERT_EQ(copy.Size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy[i]->GetID(), i + 1);
        EXPECT_EQ(copy[i]->Value, 0x100 * (i + 1));
    }
    // Ids that arrive through a read must be known to the look-up as well.
    EXPECT_EQ(copy.GetByID(2), copy[1]);
}

TEST_F(BOVectorTest, AnEmptyBlockGivesAnEmptyVector)
{
    TElemVector empty(nullptr, 0, u"Elem", 0);
    const TBytes bytes = WriteBytes(empty);
    EXPECT_EQ(bytes.size(), 12u);
    TElemVector copy(nullptr, 0, u"Elem", 0);
    // Gives the read something to remove. The instance count falls by exactly this element,
    // although the reader may have tried to make one for the empty block.
    copy.Insert(END);
    const std::uint32_t before = IBlockObject::GetInstancesCount();
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.Size(), 0u);
    EXPECT_EQ(IBlockObject::GetInstancesCount(), before - 1);  // the attempt left nothing
}

TEST_F(BOVectorTest, IdLookUpFollowsIdChanges)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    auto* a = new TElem(&vector, 0);
    auto* b = new TElem(&vector, 0);
    vector.InsertElem(END, a, false);
    vector.InsertElem(END, b, false);
    EXPECT_EQ(vector.GetByID(0), a);  // id 0 walks the list
    // Both elements were listed without an id, so the index first hears of them through these
    // changes.
    a->SetID(4, 0);
    b->SetID(7, 0);
    EXPECT_EQ(vector.GetByID(4), a);
    // A further change must add the new id and also retire the old one, so 4 finds nothing
    // afterwards.
    a->SetID(9, 0);
    EXPECT_EQ(vector.GetByID(9), a);
    EXPECT_EQ(vector.GetByID(4), nullptr);

    b->SetID(9, 0);  // two elements with one id: the one indexed last answers
    EXPECT_EQ(vector.GetByID(9), b);
    EXPECT_EQ(vector.GetByID(5), nullptr);  // the walk finds nothing either
    // An index equal to the size gives null and not an access past the end.
    EXPECT_EQ(vector[vector.Size()], nullptr);
}

// Whatever the index was told, a look-up by id finds what a walk of the list finds: the index
// answers a miss on its own only while nothing can have hidden an id from it. Every vector
// here also lists an element without id, so that the index never holds one entry per element.
TEST_F(BOVectorTest, IdLookUpMissesNothingTheWalkFinds)
{
    struct TCase
    {
        const char* Name;
        // Steps gets the vector, an object to serve as a foreign parent, and the elements with ids
        // 1, 2 and 3 at the indexes 0, 1 and 2.
        std::function<void(TElemVector&, TElem& other, std::vector<TElem*>&)> Steps;
    };
    const TCase cases[] = {
        {"two of one id, the one indexed last removed",
         [](TElemVector& vector, TElem&, std::vector<TElem*>& elements) {
             // Elements 0 and 1 now share id 1, and the index may remember just the later one.
             // When that is removed, id 1 must still lead to element 0.
             elements[1]->SetID(1, 0);
             vector.Remove(1);
             delete elements[1];
         }},
        {"two of one id, the other removed",
         [](TElemVector& vector, TElem&, std::vector<TElem*>& elements) {
             elements[1]->SetID(1, 0);
             vector.Remove(0);
             delete elements[0];
         }},
        {"two of one id, the one indexed last renamed",
         [](TElemVector&, TElem&, std::vector<TElem*>& elements) {
             elements[1]->SetID(1, 0);
             elements[1]->SetID(8, 0);
         }},
        {"one element listed twice, one listing removed",
         [](TElemVector& vector, TElem&, std::vector<TElem*>& elements) {
             // The element now stands at index 2 and, behind the one without id, at index 4.
             // Removing one listing must not make id 3 unknown, since the other remains.
             vector.InsertElem(END, elements[2], false);
             vector.Remove(2);
         }},
        {"an element that named another parent while listed, renamed",
         [](TElemVector&, TElem& other, std::vector<TElem*>& elements) {
             // From here on the element names a parent that is not the vector listing it. Its new
             // id 8 must be found all the same.
             elements[0]->SetParent(&other);
             elements[0]->SetID(8, 0);
         }},
        {"an element of another parent listed, renamed",
         [](TElemVector& vector, TElem& other, std::vector<TElem*>&) {
             auto* foreign = new TElem(&other, 5);
             vector.InsertElem(END, foreign, false);
             foreign->SetID(8, 0);
         }},
        {"an unlisted element listed",
         [](TElemVector& vector, TElem&, std::vector<TElem*>&) {
             auto* unlisted = new TElem(&vector);
             unlisted->SetOptions(booUnlisted);
             // The id is set before the element is in the list, and the look-up must find it after
             // the insertion.
             unlisted->SetID(8, 0);
             vector.InsertElem(END, unlisted, false);
         }},
        {"distinct ids", [](TElemVector&, TElem&, std::vector<TElem*>&) {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElem other(nullptr, 0);
        // Outlives the vector but not other, so foreign elements are destroyed after the list that
        // named them and before their parent.
        std::vector<std::unique_ptr<TElem>> released;
        {
            TElemVector vector(nullptr, 0, u"Elem", 0);
            std::vector<TElem*> elements;
            for (std::uint32_t id = 1; id <= 3; ++id)
                elements.push_back(
                    static_cast<TElem*>(vector.InsertElem(END, new TElem(&vector, id), false)));
            vector.InsertElem(END, new TElem(&vector), false);
            c.Steps(vector, other, elements);
            for (std::uint32_t id = 1; id <= 9; ++id) {
                SCOPED_TRACE(id);
                // The qualified call bypasses the override and walks the list, which gives the
                // answer to compare with. Ids the walk does not find are skipped.
                if (!vector.TBOBaseVector::GetByID(id))
                    continue;
                const TElem* found = vector.GetByID(id);
                EXPECT_NE(found, nullptr);
                if (found) {
                    // Compares the id and not the element, because with a shared id the walk and
                    // the index may rightly give different elements.
                    EXPECT_EQ(found->GetID(), id);
                }
            }
            // What the vector let go of or no longer owns is destroyed here.
            for (auto it = vector.Begin(); it != vector.End(); ++it)
                if ((*it)->GetParent() != static_cast<IBlockObject*>(&vector))
                    released.emplace_back(static_cast<TElem*>(*it));
        }
    }
}

// The same at the size of a large data set, where the index grows and shrinks many times:
// ids changed to new ones, to ones another element holds and back, elements removed; the list
// keeps its order throughout.
TEST_F(BOVectorTest, IdLookUpOfManyElementsThroughChangesAndRemovals)
{
    constexpr std::uint32_t count = 3000;
    TElemVector vector(nullptr, 0, u"Elem", 0);
    // Mirrors the expected list, so order and ids can be checked without asking the vector.
    std::vector<TElem*> order;
    for (std::uint32_t id = 1; id <= count; ++id)
        order.push_back(static_cast<TElem*>(vector.InsertElem(END, new TElem(&vector, id), false)));
    // The offset 0x10000 lies far above 3000, so the new ids cannot meet one already in use.
    for (std::uint32_t i = 0; i < count; i += 3)
        order[i]->SetID(order[i]->GetID() + 0x10000, 0);  // a new id
    // Makes pairs with one id. Index 64, for example, takes the id of index 63, which the loop
    // above changed from 64 to 65600.
    for (std::uint32_t i = 1; i < count; i += 7)
        order[i]->SetID(order[i - 1]->GetID(), 0);  // another element's id
    // Visits every second index of the loop above: 1 gets id 2 back, while 8 keeps the id of its
    // neighbour. Shared ids are thus partly undone and partly left.
    for (std::uint32_t i = 1; i < count; i += 14)
        order[i]->SetID(i + 1, 0);  // its own id again
    std::vector<std::unique_ptr<TElem>> removed;
    // Runs backwards so that a removal does not shift the positions still to come, and i means the
    // same element in the vector and in order.
    for (std::uint32_t i = count; i-- > 0;) {
        if (i % 5 != 4)
            continue;
        vector.Remove(i);
        removed.emplace_back(order[i]);
        order.erase(order.begin() + i);
    }
    ASSERT_EQ(vector.Size(), order.size());
    std::uint32_t position = 0;
    for (auto it = vector.Begin(); it != vector.End(); ++it, ++position)
        ASSERT_EQ(*it, order[position]) << position;
    // Only the id of the result is compared, since another element with the same id is a valid
    // answer.
    for (const TElem* element : order) {
        const TElem* found = vector.GetByID(element->GetID());
        ASSERT_NE(found, nullptr) << element->GetID();
        EXPECT_EQ(found->GetID(), element->GetID());
    }
    for (const auto& element : removed) {
        const std::uint32_t id = element->GetID();
        // The id of a removed element may still be in use. Index 64 is removed with id 65600, but
        // index 63 keeps that id and stays, so the look-up must still succeed.
        const bool listed = std::any_of(order.begin(), order.end(),
                                        [id](const TElem* e) { return e->GetID() == id; });
        EXPECT_EQ(vector.GetByID(id) != nullptr, listed) << id;
    }
    // Ids are either at most 3000 or above 0x10000, so 3001 was never given to an element.
    EXPECT_EQ(vector.GetByID(count + 1), nullptr);
}

TEST_F(BOVectorTest, ClassIdsAndCreationThroughTheBroker)
{
    TElemVector plain(nullptr, 0, u"Elem", 0);
    {
        // A template vector has no class id: asking is reported as an assertion, nothing more.
        Platform::TDebugOutputCapture capture;
        EXPECT_EQ(plain.GetClassID(), nullptr);
        ASSERT_FALSE(capture.Lines().empty());
        const Platform::UString text = capture.Lines()[0];
        // rfind with position 0 can match only at the start, so it tests for a prefix without
        // searching the rest of the text.
        EXPECT_EQ(text.rfind(u"\n\nAssertion failed:\n\nMessage: Should NOT be used with "
                             u"template-vectors!\n\nFile: ",
                             0),
                  0u);
        EXPECT_NE(text.find(u"Function: TBOVector<T,ID_T,Sorted>::GetClassID\nLine: "),
                  Platform::UString::npos);
        EXPECT_NE(text.find(u"Condition: 1\n\n"), Platform::UString::npos);
    }

    TCaptionedVector objects(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(objects.GetClassID(), &CaptionedID);
    // Insert has the broker create each element by the vector's class id, which is why the cast to
    // TCaptioned holds.
    for (char16_t letter : {u'b', u'A', u'a'})
        static_cast<TCaptioned*>(objects.Insert(END))->Letter = letter;
    const TBytes bytes = WriteBytes(objects);

    TCaptionedVector copy(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    ASSERT_EQ(copy.Size(), 3u);
    // The vector's element type is just TCaptionedNode. The successful cast shows that the read,
    // too, created the registered class.
    EXPECT_NE(dynamic_cast<TCaptioned*>(copy[0]), nullptr);
    EXPECT_EQ(copy[0]->GetParent(), &copy);

    const auto captions = [](TCaptionedVector& vector) {
        std::string text;
        for (std::uint32_t i = 0; i < vector.Size(); ++i)
            text += static_cast<char>(static_cast<TCaptioned*>(vector[i])->Letter);
        return text;
    };
    EXPECT_EQ(captions(copy), "bAa");
    TCaptioned::SortWhileRead = true;
    TCaptionedVector sortedWhileRead(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(ReadBytes(bytes, sortedWhileRead), frOk);
    // Switched off right after the one read that needs it, before the sorts and the tests that
    // follow.
    TCaptioned::SortWhileRead = false;
    EXPECT_EQ(captions(sortedWhileRead), "bAa");  // no sort during the read

    // Mode 2 sorts by label, with A before a before b, and mode 3 gives the exact reverse.
    copy.Sort(2);
    EXPECT_EQ(captions(copy), "Aab");
    copy.Sort(3);
    EXPECT_EQ(captions(copy), "baA");

    TObjectsList list;
    copy.FillObjectsList(&list);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_NE(list[0].GetEditObject(), nullptr);
    EXPECT_FALSE(copy.AddToObjectsList(&list, 3));
}

TEST_F(BOVectorTest, RecalcIdsKeepsTheIndex)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    for (std::uint32_t id : {7u, 7u, 3u})
        vector.InsertElem(END, new TElem(&vector, id), false);
    // The ids 7, 7, 3 become 1, 2, 3. The index must drop 7 and learn the new ids, and the vector
    // must not be left marked as loading.
    vector.RecalcIDs(1);
    EXPECT_EQ(vector.GetByID(1), vector[0]);
    EXPECT_EQ(vector.GetByID(3), vector[2]);
    EXPECT_EQ(vector.GetByID(7), nullptr);
    EXPECT_FALSE(vector.IsLoading());
}

TEST_F(BOVectorTest, ClearingAndResettingWalksEmptyTheList)
{
    TElem stranger(nullptr);
    // Both walks use the same set-up: one owned element and one of another parent, of which just
    // the owned one may be destroyed.
    for (const bool clearValues : {true, false}) {
        SCOPED_TRACE(clearValues ? "ClearValues" : "ResetChildren");
        TElemVector vector(nullptr, 0, u"Elem", 0);
        vector.InsertElem(END, new TElem(&vector, 1), false);
        // Destroyed before the vector when the round ends. By then the vector has been emptied, so
        // no dead entry is left in it.
        const auto foreign = std::make_unique<TElem>(&stranger, 2);
        vector.InsertElem(END, foreign.get(), false);
        const std::uint32_t before = IBlockObject::GetInstancesCount();
        if (clearValues)
            vector.ClearValues();
        else
            vector.ResetChildren();
        EXPECT_EQ(vector.Size(), 0u);
        // The owned element is gone and no element was made for the walk.
        EXPECT_EQ(IBlockObject::GetInstancesCount(), before - 1);
        EXPECT_TRUE(IBlockObject::IsBlockObject(foreign.get()));
    }
}

TEST_F(BOVectorTest, ObjectListsHoldEditObjectsWhoeverAsks)
{
    TCaptionedVector objects(&CaptionedID, nullptr, 0, u"Caption", 0);
    objects.Insert(END);
    objects.Insert(END);
    // The calls go through the base type, which knows nothing of captions, and must still deliver
    // edit objects.
    const TBOBaseVector& base = objects;
    TObjectsList list;
    base.FillObjectsList(&list);
    EXPECT_TRUE(base.AddToObjectsList(&list, 1));
    // Returns the length of the whole list, not the number added: two entries from the fill, one
    // added singly and two from this call make 5.
    EXPECT_EQ(FillObjectsListByUniqueName(&objects, &list, u""), 5u);
    ASSERT_EQ(list.Count(), 5u);
    // The element index behind each entry: 0, 1 from the fill, 1 from the single addition, and 0,
    // 1 from the call by name.
    const std::uint32_t expected[] = {0, 1, 1, 0, 1};
    for (std::uint32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].GetEditObject(), dynamic_cast<IQXMEditObject*>(objects[expected[i]]));
        EXPECT_TRUE(list[i].IsType(ListObjectTypeOf<IQXMEditObject>()));
    }
}

TEST_F(BOVectorTest, AReadWithoutElementsToReadIntoFailsAndKeepsNothing)
{
    TCaptionedVector source(&CaptionedID, nullptr, 0, u"Caption", 0);
    for (int i = 0; i < 3; ++i)
        source.Insert(END);
    const TBytes bytes = WriteBytes(source);

    struct TCase
    {
        const char* Name;
        std::function<std::unique_ptr<TBOBaseVector>()> Make;
    };
    // Two reasons why no element can be made: the vector's own element type offers no creation, or
    // the broker has no entry for the id.
    const TCase cases[] = {
        {"an element type no object is made of",
         [] { return std::make_unique<TBOVector<TCaptionedNode>>(nullptr, 0, u"Caption", 0); }},
        {"an element class the broker does not know",
         [] { return std::make_unique<TCaptionedVector>(&UnknownID, nullptr, 0, u"Caption", 0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TBOBaseVector> vector = c.Make();
        // Taken after the vector was made, so the vector itself is included and the count must be
        // the same after the failed read.
        const std::uint32_t before = IBlockObject::GetInstancesCount();
        TCapturedFormatter log{u"-debug:0x2002"};
        EXPECT_EQ(ReadBytes(bytes, *vector), frError);
        // The image holds three elements, but the message appears once: the read stops at the
        // first element it cannot make.
        EXPECT_EQ(log.TailsFrom("Failed to create an element while reading"),
                  std::vector<std::string>{"Failed to create an element while reading  (Class: "
                                           + Platform::UStringToUtf8(vector->GetClassName())
                                           + ")"});
        EXPECT_EQ(log.Lines().size(), 1u);
        log.Clear();
        EXPECT_EQ(vector->Size(), 0u);
        EXPECT_EQ(IBlockObject::GetInstancesCount(), before);
    }
}

TEST_F(BOVectorTest, AnElementWhoseReadFailsInsideIsDiscarded)
{
    TBOVector<THolder> source(nullptr, 0, u"Holder", 0);
    // Each holder needs an element inside. An empty inner vector would not ask for one, and the
    // read would have no reason to fail.
    for (int i = 0; i < 2; ++i)
        static_cast<THolder*>(source.Insert(END))->Inner.Insert(END);
    const TBytes bytes = WriteBytes(source);

    // Changed after writing and before the reading vector makes its holders, because a holder
    // takes the id at construction.
    THolder::InnerClassID = &UnknownID;
    TBOVector<THolder> copy(nullptr, 0, u"Holder", 0);
    const std::uint32_t before = IBlockObject::GetInstancesCount();
    TCapturedFormatter log{u"-debug:0x2002"};
    EXPECT_EQ(ReadBytes(bytes, copy), frError);
    EXPECT_EQ(log.TailsFrom("Failed to create an element while reading").size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    log.Clear();
    // Restored before the last checks. The checks before it are EXPECTs, which do not leave the
    // test, so a failure there cannot skip this line.
    THolder::InnerClassID = &CaptionedID;
    EXPECT_EQ(copy.Size(), 0u);  // the holder being read went with its inner vector
    EXPECT_EQ(IBlockObject::GetInstancesCount(), before);
}

namespace {

// A vector of messages that counts the elements it makes.
class TCountingMsgVector : public TBlockMsgVector
{
public:
    using TBlockMsgVector::TBlockMsgVector;
    // Counts before creating, so elements that the read throws away again are included.
    IBlockObject* CreateElement() override
    {
        ++Created;
        return TBlockMsgVector::CreateElement();
    }
    int Created = 0;
};

// A list block holding the element blocks and then the given count of element blocks that
// carry nothing but their 12-byte header.
TBytes ListWithEmptyElementBlocks(const TBytes& elements, std::uint32_t emptyCount)
{
    TBytes bytes;
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    // The size covers what follows the header: the given bytes plus 12 for each empty block, so
    // 2000 empty blocks alone make 24000.
    PutU32(bytes, static_cast<std::uint32_t>(elements.size()) + 12 * emptyCount);
    bytes.insert(bytes.end(), elements.begin(), elements.end());
    for (std::uint32_t i = 0; i < emptyCount; ++i) {
        // An empty element block is an id, a zero word and the size 0.
        PutU32(bytes, i + 1);
        PutU32(bytes, 0);
        PutU32(bytes, 0);
    }
    return bytes;
}

}  // namespace

TEST_F(BOVectorTest, EmptyElementBlocksOfElementsThatNeedDataEndTheReadOnce)
{
    // The element blocks of three messages, as a list of them is written.
    TBlockMsgVector source(nullptr, 0, u"BlockMsg", 0);
    for (int i = 0; i < 3; ++i)
        AddBlockMsg(source, frBlockTooShort, u"X");
    const TBytes written = WriteBytes(source);
    // Cuts off the header of the written list, because the helper puts its own in front with the
    // larger size.
    const TBytes elements(written.begin() + 12, written.end());

    for (const bool withElements : {false, true}) {
        SCOPED_TRACE(withElements ? "after three messages" : "nothing else");
        const TBytes bytes = ListWithEmptyElementBlocks(withElements ? elements : TBytes(), 2000);
        TCountingMsgVector copy(nullptr, 0, u"BlockMsg", 0);
        // Built by hand and not through ReadBytes, as the filter's messages are needed after the
        // read.
        Testing::TByteImageFilter reader(Testing::TestFilterMaker(), bytes);
        EXPECT_EQ(reader.Filter().Read(u"Node", &copy), frStreamTooShort);
        // The three complete messages stay in the vector although the read ends with an error;
        // just the element of the first empty block is dropped.
        const std::uint32_t kept = withElements ? 3 : 0;
        EXPECT_EQ(copy.Size(), kept);
        // One element is made for the first empty block, and none for the 1 999 after it.
        EXPECT_EQ(copy.Created, static_cast<int>(kept) + 1);
        // The first empty block's own warning, and the error that ended the list.
        TBlockMsgVector& messages = reader.Filter().GetMessages();
        ASSERT_EQ(messages.Size(), 2u);
        EXPECT_EQ(messages[0]->GetText(),
                  u"::BlockMsg: 100 (Block too short or name of value not found.)");
        EXPECT_EQ(messages[1]->GetText(), u":: 1008 (File shorter than block size.)");
    }
}

namespace {

// An element that is a list of bytes: an empty one writes an empty block.
class TByteList : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TByteList")

    explicit TByteList(IBlockObject* parent)
        : TBlockObject(parent, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        filter->BeginList();
        if (filter->GetIOState() == ioWrite) {
            for (unsigned char byte : Bytes)
                (void)filter->DoIO(u"Byte", byte);
            return;
        }
        // A read replaces the old bytes and does not add to them.
        Bytes.clear();
        while (true) {
            unsigned char byte = 0;
            const TFilterResult result = filter->DoIO(u"Byte", byte);
            // Relies on the numeric order of the results: below frEndOfList a byte was delivered
            // and is kept, and from frEndOfBlock on the loop ends. No count is stored, so the end
            // of the block is what limits the list.
            if (result < frEndOfList)
                Bytes.push_back(byte);
            if (result >= frEndOfBlock)
                return;
        }
    }

    std::vector<unsigned char> Bytes;
};

}  // namespace

TEST_F(BOVectorTest, EmptyElementBlocksOfElementsThatNeedNothingStillRead)
{
    TBOVector<TByteList> source(nullptr, 0, u"Bytes", 0);
    for (int i = 0; i < 3; ++i)
        source.Insert(END);
    source[1]->Bytes = {7, 8};
    const TBytes bytes = WriteBytes(source);
    // The vector's header, an empty element, one with two bytes and another empty one: 12 + 12 +
    // 14 + 12 = 50 bytes.
    ASSERT_EQ(bytes.size(), 12u + 12u + 14u + 12u);

    TBOVector<TByteList> copy(nullptr, 0, u"Bytes", 0);
    Testing::TByteImageFilter reader(Testing::TestFilterMaker(), bytes);
    // These elements have empty blocks too, but accept them without a complaint. Each still uses
    // up its 12-byte header, so the list moves on and keeps all three.
    EXPECT_EQ(reader.Filter().Read(u"Node", &copy), frOk);
    ASSERT_EQ(copy.Size(), 3u);
    EXPECT_TRUE(copy[0]->Bytes.empty());
    EXPECT_EQ(copy[1]->Bytes, (std::vector<unsigned char>{7, 8}));
    EXPECT_TRUE(copy[2]->Bytes.empty());
    EXPECT_EQ(reader.Filter().GetMessageCount(), 0u);
}

namespace {

// A reading filter that answers every element without taking a byte of its block: without
// a bound a list would never end.
class TStuckFilter : public Testing::TTestFilter
{
public:
    explicit TStuckFilter(Platform::TStream& stream)
        : TTestFilter(stream, bffNoHeader)
    {}
    int GetIOState() const override { return ioRead; }
    // Never shrinks, so judged by the bytes left the list would always seem to have another
    // element.
    std::int64_t GetBlockBytesLeft() const override { return 120; }
    TFilterResult
    DoIONamedBO(const char16_t* /*name*/, IBlockObject*& /*object*/, std::uint32_t /*id*/) override
    {
        // Hands back the current result and leaves the object alone, so the caller sees neither an
        // error nor any progress.
        return GetResult();
    }
};

}  // namespace

TEST_F(BOVectorTest, AnElementThatTakesNoBytesEndsTheRead)
{
    Platform::TMemoryStream stream;
    TStuckFilter stuck(stream);
    // DoIOObject takes a reference to a TBlockFilter pointer, so the derived object needs a
    // variable of that type.
    TBlockFilter* filter = &stuck;
    TCountingMsgVector vector(nullptr, 0, u"BlockMsg", 0);
    vector.DoIOObject(filter);
    // The filter never reports an error by itself. The vector sets this one when an element leaves
    // the number of remaining bytes unchanged.
    EXPECT_EQ(stuck.GetResult(), frStreamTooShort);
    // One element is made for the attempt and discarded again, which is why the size below is 0.
    EXPECT_EQ(vector.Created, 1);
    EXPECT_EQ(vector.Size(), 0u);
    EXPECT_EQ(stuck.GetMessageCount(), 1u);
    // The loading mark must be taken back on the failing way out too.
    EXPECT_FALSE(vector.IsLoading());
}

namespace {

// Declares no class name of its own, so GetClassName shows that of the template it derives from.
// CreateElement is there just to make the class complete.
class TSortedOnly : public TBOSortedBaseVector<0>
{
public:
    using TBOSortedBaseVector<0>::TBOSortedBaseVector;
    IBlockObject* CreateElement() override { return nullptr; }
};

// The same for the plain base vector, which also needs DoIOObject before it can be instantiated.
class TBaseOnly : public TBOBaseVector
{
public:
    using TBOBaseVector::TBOBaseVector;
    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    IBlockObject* CreateElement() override { return nullptr; }
};

}  // namespace

TEST_F(BOVectorTest, VectorsAreNamedAfterTheirTemplateAndElementType)
{
    struct TCase
    {
        std::function<std::unique_ptr<TBOBaseVector>()> Make;
        const char16_t* Expected;
    };
    // The name is the template with its arguments, a slash and the element name. The vector's own
    // namespace is left out, while the element type inside the brackets keeps its own. A null
    // element name leaves the part after the slash empty.
    const TCase cases[] = {
        {[] { return std::make_unique<TElemVector>(nullptr, 0, u"Elem", 0); },
         u"TBOVector<Test_ns::TElem,0,0>/Elem"},
        {[] { return std::make_unique<TBlockMsgVector>(nullptr, 0, u"BlockMsg", 0); },
         u"TBOVector<Bo_ns::TBlockMsg,0,0>/BlockMsg"},
        {[] { return std::make_unique<TCaptionedVector>(&CaptionedID, nullptr, 0, u"Tag", 0); },
         u"TBaseObjectVector<Test_ns::TCaptionedNode>/Tag"},
        {[] { return std::make_unique<TSortedOnly>(nullptr, 0, u"Sorted", 0); },
         u"TBOSortedBaseVector<0>/Sorted"},
        {[] { return std::make_unique<TBaseOnly>(nullptr, 0, u"Base", 0); }, u"TBOBaseVector/Base"},
        {[] { return std::make_unique<TElemVector>(nullptr, 0, nullptr, 0); },
         u"TBOVector<Test_ns::TElem,0,0>/"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Expected));
        EXPECT_EQ(c.Make()->GetClassName(), c.Expected);
    }

    TElemVector vector(nullptr, 0, u"Elem", 0);
    {
        TCapturedFormatter log{u"-debug:0x2001"};
        // The vector is empty, so even index 0 is out of range. The log line carries the same
        // class name as the table above.
        EXPECT_EQ(vector[0], nullptr);
        EXPECT_EQ(log.TailsFrom("Index out of range"),
                  std::vector<std::string>{"Index out of range while accessing  (Class: "
                                           "TBOVector<Test_ns::TElem,0,0>/Elem)"});
        log.Clear();
    }

    // A vector inside an object vector takes its class name as its name prefix.
    Testing::TObjectVector outer(nullptr, u"Vector");
    TElemVector inner(&outer, 3, u"Elem", 0);
    // Inside an object vector the element's own name does not count. The unique name is the class
    // name in capitals followed by the id 3.
    inner.SetElemName(u"Ignored");
    inner.SetUniqueName();
    EXPECT_EQ(inner.GetUniqueName(), u"TBOVECTOR<TEST_NS::TELEM,0,0>/ELEM3");
}
