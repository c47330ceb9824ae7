/*
 * Exercises list elements and the lists that hold them: who owns a stored object, how a typed
 * pointer is read back, and how lists are filled from text, sorted, searched, copied and
 * destroyed. Ownership is read from a static counter that the constructors of a helper edit object
 * raise and its destructor lowers, so a clone shows as one more living instance and a shared
 * pointer as none. The expected counts are absolute, so a test must leave no counted object behind
 * for the next one.
 */
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ListObjectC.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace Bo_ns;

namespace {

class ObjectsListTest : public Testing::TQXMDataTest
{};

// An edit object that clones itself and counts its living instances.
class TCountedEdit : public TQXMEditObject, public IQXMClass
{
public:
    explicit TCountedEdit(Platform::UStringView label)
        : IQXMClass(&EmptyClassID)
        , FLabel(label)
    {
        ++Alive;
    }
    // Written out because a generated copy constructor would not raise the counter while the
    // destructor would still lower it, and the count would drift downwards.
    TCountedEdit(const TCountedEdit& other)
        : TQXMEditObject(other)
        , IQXMClass(other)
        , FLabel(other.FLabel)
    {
        ++Alive;
    }
    ~TCountedEdit() override { --Alive; }

    Platform::UString GetLabel() const override { return FLabel; }
    bool SetLabel(Platform::UStringView label) override
    {
        FLabel = Platform::UString(label);
        return true;
    }
    void AssignEditObject(const IQXMEditObject& source) override { FLabel = source.GetLabel(); }
    // The source arrives as the class interface, and the dynamic cast crosses over to its edit
    // object side. A source without that side answers false and leaves the label untouched.
    bool Assign(const IQXMClass& source) override
    {
        const auto* edit = dynamic_cast<const IQXMEditObject*>(&source);
        if (edit)
            AssignEditObject(*edit);
        return edit != nullptr;
    }
    std::unique_ptr<IQXMClass> Clone() const override
    {
        // The new object gets an empty label, not this one's. A stored clone that shows the
        // source's label therefore proves that whoever called Clone assigned the source to it
        // afterwards.
        return std::make_unique<TCountedEdit>(u"");
    }
    bool CanClone() const override { return true; }

    static inline int Alive = 0;

private:
    Platform::UString FLabel;
};

// An edit object that is a property as well; as a property it answers nothing.
class TEditProperty : public TCountedEdit, public Testing::TNullProperty
{
public:
    TEditProperty()
        : TCountedEdit(u"Level")
    {}
};

// Flattens a list into (id, data) pairs so that order and content can be compared in one
// expectation. Captions and objects are left out and need checks of their own.
std::vector<std::pair<std::int32_t, std::int32_t>> IdsAndData(const TObjectsList& list)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> result;
    for (const TListObject& element : list)
        result.emplace_back(element.GetID(), element.GetData());
    return result;
}

}  // namespace

TEST_F(ObjectsListTest, OwnedClonesAreCopiedAndDestroyedApart)
{
    TCountedEdit original(u"Fader");
    ASSERT_EQ(TCountedEdit::Alive, 1);
    {
        // The last argument asks for a clone, which the element then owns: the count goes from 1
        // to 2. The element sits in a pointer so that it can be destroyed while its copy lives on.
        auto first = std::make_unique<TListObject>(nullptr, &original, true);
        EXPECT_EQ(TCountedEdit::Alive, 2);
        EXPECT_EQ(first->GetFlags() & TListObject::lofOwned, TListObject::lofOwned);
        IQXMEditObject* firstClone = first->GetEditObject();
        ASSERT_NE(firstClone, nullptr);
        EXPECT_NE(firstClone, static_cast<IQXMEditObject*>(&original));
        EXPECT_EQ(firstClone->GetLabel(), u"Fader");  // the clone took the source's state

        // Copying an owning element clones once more, 2 to 3, so two elements never destroy the
        // same object.
        TListObject second(*first);
        EXPECT_EQ(TCountedEdit::Alive, 3);
        EXPECT_NE(second.GetEditObject(), firstClone);
        EXPECT_EQ(second.GetEditObject()->GetLabel(), u"Fader");

        // Only the first element's clone goes, and the copy must still be able to read its own.
        first.reset();
        EXPECT_EQ(TCountedEdit::Alive, 2);
        EXPECT_EQ(second.GetEditObject()->GetLabel(), u"Fader");

        // Assigning releases the own clone before taking a new one.
        TListObject third;
        // The target was empty, so this only adds a clone: 2 to 3.
        third = second;
        EXPECT_EQ(TCountedEdit::Alive, 3);
        // The new content holds no object, so the old clone is destroyed and nothing replaces it:
        // 3 to 2.
        third = TListObject(u"plain");
        EXPECT_EQ(TCountedEdit::Alive, 2);
        EXPECT_EQ(third.GetEditObject(), nullptr);
    }
    // The copy's clone went with the scope, and only the original is left.
    EXPECT_EQ(TCountedEdit::Alive, 1);

    // Not cloned: the object is shared and never destroyed by the element.
    {
        const TListObject shared(&original);
        const TListObject copy(shared);
        EXPECT_EQ(copy.GetEditObject(), static_cast<IQXMEditObject*>(&original));
        EXPECT_EQ(copy.GetFlags(), 0);
    }
    EXPECT_EQ(TCountedEdit::Alive, 1);

    // The element made from another takes its id, data and caption.
    const TListObject model(4, u"Four", 8);
    const TListObject from(&model, &original, false);
    EXPECT_EQ(from.GetID(), 4);
    EXPECT_EQ(from.GetData(), 8);
    EXPECT_EQ(from.GetCaption(), u"Four");
    // Without a model element the id falls back to 0 and the caption to an empty text.
    const TListObject fromNone(nullptr, &original, false);
    EXPECT_EQ(fromNone.GetID(), 0);
    EXPECT_EQ(fromNone.GetCaption(), u"");
}

TEST_F(ObjectsListTest, OnlyEditObjectsAreStoredAsClones)
{
    TObjectsList inner;
    TListObject element;
    // A clone is asked for, but the type is no edit object. The element then stays empty and
    // untyped instead of quietly sharing the pointer.
    element.SetObject<TObjectsList>(&inner, true);
    EXPECT_EQ(element.GetObject<TObjectsList>(), nullptr);
    EXPECT_TRUE(element.IsType(NO_TYPE));
    element.SetObject<TObjectsList>(&inner, false);
    // The same type is accepted once no clone is asked for, and the element does not own it, as
    // the flags of 0 show.
    EXPECT_EQ(element.GetObject<TObjectsList>(), &inner);
    EXPECT_EQ(element.GetFlags(), 0);
    element.SetObject<TObjectsList>(nullptr, false);
    EXPECT_EQ(element.GetObject<TObjectsList>(), nullptr);
}

TEST_F(ObjectsListTest, ReadingThroughAnotherInterfaceIsLoggedAndCast)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    TEditProperty property;
    TCountedEdit plain(u"Plain");
    // One object with two interfaces, stored as the first and read as the second. With multiple
    // inheritance the two base parts can lie at different addresses, so the stored pointer must be
    // cast through the object's real type; the comparison with the static cast would catch a mere
    // reinterpretation.
    const TListObject asEdit(static_cast<IQXMEditObject*>(&property), 1, u"", 0);
    EXPECT_EQ(asEdit.GetObject<IQXMProperty>(), static_cast<IQXMProperty*>(&property));
    EXPECT_EQ(log.TailsFrom("TObjectsList").size(), 1u);
    EXPECT_EQ(log.TailsFrom("TObjectsList").front(),
              "TObjectsList element was added as interface 'IQXMEditObject' but read as "
              "'IQXMProperty'");

    const TListObject plainEdit(static_cast<IQXMEditObject*>(&plain), 2, u"", 0);
    EXPECT_EQ(plainEdit.GetObject<IQXMProperty>(), nullptr);  // no property: no pointer at all
    EXPECT_EQ(plainEdit.GetObject<IQXMClass>(), static_cast<IQXMClass*>(&plain));
    EXPECT_EQ(plainEdit.GetObject<TObjectsList>(), nullptr);
    // Reads above went through other interfaces and may have left lines, so the log is emptied
    // before checking that a read through the stored interface is silent.
    log.Clear();
    EXPECT_EQ(plainEdit.GetObject<IQXMEditObject>(), static_cast<IQXMEditObject*>(&plain));
    EXPECT_TRUE(log.TailsFrom("TObjectsList").empty());
    EXPECT_STREQ(plainEdit.GetTypeInfo().Name, "IQXMEditObject");
    EXPECT_EQ(TListObject().GetObject<IQXMEditObject>(), nullptr);
}

TEST_F(ObjectsListTest, TextFormsAndSorting)
{
    TObjectsList list;
    // A part that is a decimal number becomes the id of an element without caption. Another text
    // becomes the trimmed caption of an element with a fixed text id, so " abc " gives 0x7FFFFFFA
    // and "abc".
    list.SetCommaText(u"3, abc ,7");
    EXPECT_EQ(IdsAndData(list), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                    {3, 0}, {0x7FFFFFFA, 0}, {7, 0}}));
    EXPECT_EQ(list[1].GetCaption(), u"abc");
    EXPECT_EQ(list[0].GetCaption(), u"");
    // Setting a text replaces the former elements. A hexadecimal spelling does not count as a
    // number here and gets the text id, while a signed decimal does count.
    list.SetCommaText(u"0x10,-2");
    EXPECT_EQ(list[0].GetID(), TObjectsList::TextElementID);
    EXPECT_EQ(list[1].GetID(), -2);

    TObjectsList named;
    named.Add(TListObject(1, u"A", 0));
    named.Add(TListObject(2, u"B", 0));
    // The separator follows the last element too.
    EXPECT_EQ(named.GetText(u";"), u"1:A;2:B;");

    TObjectsList sorted;
    // Sorting goes by id, then by data: the two elements with id 1 end up as data 2 before 5. As
    // an unsigned number -1 is the largest id and goes last.
    sorted.Add(TListObject(2, u"", 1));
    sorted.Add(TListObject(1, u"", 5));
    sorted.Add(TListObject(1, u"", 2));
    sorted.Add(TListObject(-1, u"", 0));  // ids count unsigned
    sorted.Sort();
    EXPECT_EQ(IdsAndData(sorted), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                      {1, 2}, {1, 5}, {2, 1}, {-1, 0}}));
}

TEST_F(ObjectsListTest, LookUpsAndRemovals)
{
    TQXMEditObjectDummy a(u"A", 1, 0);
    TQXMEditObjectDummy b(u"B", 2, 0);
    TObjectsList list(u"Picks", nullptr);
    // Id 10 is used twice with different data, so a search by id alone stops at index 0, while id
    // and data together reach index 2.
    list.Add(TListObject(static_cast<IQXMEditObject*>(&a), 10, u"Alpha", 100));
    list.Add(TListObject(static_cast<IQXMEditObject*>(&b), 20, u"Beta", 200));
    list.Add(TListObject(10, u"Again", 300));

    EXPECT_TRUE(list.ContainsId(20));
    EXPECT_FALSE(list.ContainsId(30));
    EXPECT_EQ(list.CountId(10), 2u);
    EXPECT_TRUE(list.ContainsData(300));
    EXPECT_TRUE(list.ContainsCaption(u"BETA"));
    EXPECT_TRUE(list.ContainsObject(static_cast<IQXMEditObject*>(&b)));
    EXPECT_EQ(list.IndexOfId(10), 0);
    EXPECT_EQ(list.IndexOf(10, 300), 2);
    // Both numbers occur in the list, but in different elements, so the pair is not found.
    EXPECT_EQ(list.IndexOf(20, 100), -1);
    EXPECT_EQ(list.IndexOfObject(static_cast<IQXMEditObject*>(&b)), 1);
    TListObject found;
    // A hit is copied into the caller's element; the answer tells whether there was one.
    EXPECT_TRUE(list.FindById(20, found));
    EXPECT_EQ(found.GetCaption(), u"Beta");
    EXPECT_TRUE(list.FindByData(300, found));
    EXPECT_EQ(found.GetCaption(), u"Again");
    EXPECT_FALSE(list.FindByData(5, found));
    // The caption differs from "Alpha" and the element still counts as contained: object, id and
    // data decide.
    EXPECT_TRUE(list.Contains(TListObject(static_cast<IQXMEditObject*>(&a), 10, u"other", 100)));

    // Another instance with equal content, used to search and to remove by equality instead of by
    // address.
    const TQXMEditObjectDummy sameAsB(u"B", 2, 0);
    EXPECT_TRUE(list.ContainsEditObject(&sameAsB));
    EXPECT_TRUE(list.ContainsEditObject(&a));
    TObjectsList captionsFirst;
    // An element without an object at the front makes ContainsEditObject answer false, although
    // the second element holds the very object. IsEditObjectInList passes over such an element and
    // goes on.
    captionsFirst.Add(TListObject(u"first"));
    captionsFirst.Add(TListObject(&a));
    EXPECT_FALSE(captionsFirst.ContainsEditObject(&a));  // only lists of edit objects

    EXPECT_EQ(list.Erase(list.end()), list.end());  // the end removes nothing
    EXPECT_EQ(list.Count(), 3u);
    // The equal object takes out the element holding b. The second call finds no match and answers
    // false.
    EXPECT_TRUE(list.RemoveEditObject(&sameAsB, true));
    EXPECT_FALSE(list.RemoveEditObject(&sameAsB, true));
    // Removal by pointer drops the element, after which only the one without an object, (10, 300),
    // is left.
    EXPECT_TRUE(list.RemoveObject(static_cast<IQXMEditObject*>(&a)));
    EXPECT_FALSE(list.RemoveObject(static_cast<IQXMEditObject*>(&a)));
    EXPECT_EQ(IdsAndData(list), (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 300}}));

    TObjectsList many;
    for (int i = 0; i < 6; ++i)
        many.Add(TListObject(i, u"", i));
    TObjectsList drop;
    // Id and data must both agree: (1, 1) is removed, while (2, 2) stays because the other list
    // says 9. Six elements become five.
    drop.Add(TListObject(1, u"", 1));
    drop.Add(TListObject(2, u"", 9));  // another data word: not matching
    many.RemoveMatching(drop);
    EXPECT_EQ(many.Count(), 5u);
    TObjectsList contained;
    // The caption "x" matches none in the list, yet the element (3, 3) is removed, so captions do
    // not count here either.
    contained.Add(TListObject(3, u"x", 3));
    many.RemoveContained(contained);
    EXPECT_EQ(IdsAndData(many),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {2, 2}, {4, 4}, {5, 5}}));

    // Counting is not cut to eight bits.
    TObjectsList equalIds;
    // New elements from a resize have id 0. A count kept in eight bits would give 300 - 256 = 44.
    equalIds.Resize(300);
    EXPECT_EQ(equalIds.CountId(0), 300u);
    equalIds.Resize(2);
    EXPECT_EQ(equalIds.Count(), 2u);
}

TEST_F(ObjectsListTest, CopiesAssignmentAndReleasing)
{
    TCountedEdit edit(u"Edit");
    TObjectsList source(u"Source", &edit);
    source.Add(TListObject(nullptr, &edit, true));
    source.Add(TListObject(5, u"Five", 0));
    source.SetPointer(&edit);
    (void)source.GetText(u",");
    // The original and one owned clone. Being the list's owner or its plain pointer makes no
    // further instance, and neither does building the text.
    EXPECT_EQ(TCountedEdit::Alive, 2);

    const TObjectsList copy(source);
    EXPECT_EQ(TCountedEdit::Alive, 3);  // the owned clone is cloned again
    EXPECT_EQ(copy.GetName(), u"Source");
    EXPECT_EQ(copy.GetOwner(), &edit);
    EXPECT_EQ(copy.GetSetting(), TObjectsList::DefaultSetting);

    // A list that has a name keeps it on assignment and takes only the elements; a list without
    // one takes over the source's name.
    TObjectsList named(u"Own", nullptr);
    named.Assign(source);
    EXPECT_EQ(named.GetName(), u"Own");
    EXPECT_EQ(named.Count(), 2u);
    TObjectsList unnamed;
    unnamed.Assign(source);
    EXPECT_EQ(unnamed.GetName(), u"Source");
    // Three were alive before, and the two assignments each cloned the owned element: 3 + 2 = 5.
    EXPECT_EQ(TCountedEdit::Alive, 5);

    // Releasing empties the whole list, the caption-only element included, and destroys its one
    // clone: 5 to 4.
    unnamed.ReleaseEditObjects();
    EXPECT_EQ(unnamed.Count(), 0u);
    EXPECT_EQ(TCountedEdit::Alive, 4);
    source.Clear();
    // Clearing also forgets the plain pointer. The object behind it lives on; the instances left
    // are the original and the clones in the copy and the named list.
    EXPECT_EQ(source.GetPointer(), nullptr);
    EXPECT_EQ(TCountedEdit::Alive, 3);
}

TEST_F(ObjectsListTest, LargeListsAreLoggedWhenDestroyed)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    // The two counts stand on either side of the limit: six elements are destroyed silently, seven
    // leave a line.
    for (const std::uint32_t count : {6u, 7u}) {
        SCOPED_TRACE(count);
        log.Clear();
        {
            // The line is written by the destructor, so the list needs a scope that ends before
            // the log is read.
            TObjectsList list(u"Big", nullptr);
            list.Resize(count);
        }
        const auto lines = log.TailsFrom("~TObjectsList");
        if (count == 7) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines.front(), "~TObjectsList(Big) size(7).");
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(ObjectsListTest, SetOrderKeepsEqualElementsApart)
{
    // The first two inserted elements agree in id, caption and data, yet both are kept: five
    // inserts give five entries.
    std::set<TListObject, TListObjectSetOrder> set;
    set.insert(TListObject(1, u"a", 0));
    set.insert(TListObject(1, u"a", 0));
    set.insert(TListObject(2, u"a", 0));
    set.insert(TListObject(1, u"B", 0));
    set.insert(TListObject(1, u"b", 1));
    ASSERT_EQ(set.size(), 5u);
    // Descending by id, then caption ignoring case, then data word.
    auto it = set.begin();
    EXPECT_EQ(it->GetID(), 2);
    ++it;
    // Among the elements with id 1 the caption runs downwards, b before a. "b" and "B" tie when
    // case is ignored, and the larger data word, 1 against 0, goes first.
    EXPECT_EQ(it->GetCaption(), u"b");
    EXPECT_EQ(it->GetData(), 1);
    ++it;
    EXPECT_EQ(it->GetCaption(), u"B");
    ++it;
    EXPECT_EQ(it->GetCaption(), u"a");

    // The second member chooses the comparison: 0 wants the exact spelling, 1 ignores case.
    const ListObject_FindIF_Caption exact{u"Beta", 0};
    const ListObject_FindIF_Caption anyCase{u"Beta", 1};
    const TListObject upper(u"BETA");
    EXPECT_FALSE(exact(upper));
    EXPECT_TRUE(anyCase(upper));
    EXPECT_TRUE(exact(TListObject(u"Beta")));
}

TEST_F(ObjectsListTest, TheClassElementCarriesItsOwnIdentity)
{
    const TListObjectC element(3, u"Three", 9);
    EXPECT_EQ(element.GetClassInfo()->GetClassID(), &ClassID_TListObjectC);
    EXPECT_EQ(element.GetClassInfo()->GetParamCount(), 0);
    const TListObjectC copy(element);
    EXPECT_EQ(copy.GetCaption(), u"Three");
    EXPECT_EQ(copy.GetClassInfo()->GetClassID(), &ClassID_TListObjectC);
    // The copy has the same class id but an info object of its own, unlike dummy edit objects,
    // which share one.
    EXPECT_NE(copy.GetClassInfo(), element.GetClassInfo());
}
