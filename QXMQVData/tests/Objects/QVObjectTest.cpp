/*
 * Checks how project objects and object vectors behave in a parent tree: the lookup of project and
 * undo manager, labels, info texts, paste and the search for a parent by class. TTestItem supplies
 * the type text seen in labels and a Value that shows whether a paste reached it. MakeVector fills
 * a vector with such items, with or without a project above it. Tests that watch undo open an edit
 * operation on the project's Undo first and ask whether the object was saved before they close it.
 */
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

using Testing::TTestProject;

/// A project object with a type text and a value that an assignment takes over.
class TTestItem : public TQVObject
{
public:
    TTestItem(IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
    {}
    Platform::UString GetTypeText() const override { return u"Item"; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        // A source of another class leaves Value as it was. The paste tests read Value to see
        // whether an assignment arrived.
        if (const auto* other = dynamic_cast<const TTestItem*>(&source))
            Value = other->Value;
    }

    int Value = 0;
};

class QVObjectTest : public Testing::TQXMDataTest
{
protected:
    /// A vector holding items with the ids given.
    static std::unique_ptr<TQVObjectVec> MakeVector(IBlockObject* parent,
                                                    std::initializer_list<std::uint32_t> ids,
                                                    std::uint8_t options = 0)
    {
        auto vector = std::make_unique<TQVObjectVec>(nullptr, parent, 5, u"Items", options);
        // Passing Size() as the position appends, so the index order follows the order of the ids.
        // The items come from a bare new and are not deleted here; callers reach them through the
        // vector.
        for (const std::uint32_t id : ids)
            vector->InsertElem(vector->Size(), new TTestItem(vector.get(), id), true);
        return vector;
    }
};

TEST_F(QVObjectTest, ConstructorsCountInstancesAndFindTheProject)
{
    // The count is static, so the test compares with the value found before instead of with zero.
    // The project is an instance too, hence before + 2.
    const std::int32_t before = TQVObject::GetInstanceCount();
    TTestProject project;
    TTestItem item(&project, 4);
    EXPECT_EQ(TQVObject::GetInstanceCount(), before + 2);
    EXPECT_EQ(item.GetProject(), static_cast<IQVProject*>(&project));
    EXPECT_EQ(item.GetUndoManager(), &project.Undo);
    EXPECT_EQ(item.GetBinaryFormat(), 1);

    TTestItem loose(nullptr, 1);
    EXPECT_EQ(loose.GetProject(), nullptr);
    EXPECT_EQ(loose.GetUndoManager(), nullptr);
    // The project is looked up through the current parent and not fixed at construction: it
    // appears with SetParent(&project) and is gone after SetParent(nullptr).
    ASSERT_TRUE(loose.SetParent(&project));
    EXPECT_EQ(loose.GetProject(), static_cast<IQVProject*>(&project));
    ASSERT_TRUE(loose.SetParent(nullptr));
    EXPECT_EQ(loose.GetProject(), nullptr);
}

// The parent manager is the nearest one above, never the object's own: a name found nowhere
// is searched for once up the chain.
TEST_F(QVObjectTest, TheParentManagerIsTheNearestAbove)
{
    TTestItem top(nullptr, 1);
    TTestItem child(&top, 2);
    TTestItem grandchild(&child, 3);
    EXPECT_EQ(top.GetParentManager(), nullptr);
    EXPECT_EQ(child.GetParentManager(), static_cast<Bo_ns::IQXMPropertyManager*>(&top));
    EXPECT_EQ(grandchild.GetParentManager(), static_cast<Bo_ns::IQXMPropertyManager*>(&child));
    EXPECT_EQ(grandchild.FindProperty(u"NoSuchProperty", true), nullptr);
}

TEST_F(QVObjectTest, ClassInfoFormTakesTheIdFromParameterTwo)
{
    struct TCase
    {
        Bo_ns::TQXMVarParam params;
        std::uint32_t id;
    };
    // Parameter two is the third text. "17" gives id 17, while a leading letter, a leading "$", an
    // empty text and a missing parameter give 0.
    const TCase cases[] = {
        {Bo_ns::TQXMVarParam(u"a", u"b", u"17"), 17},
        {Bo_ns::TQXMVarParam(u"a", u"b", u"x7"), 0},
        {Bo_ns::TQXMVarParam(u"a", u"b", u"$7"), 0},
        {Bo_ns::TQXMVarParam(u"a", u"b", u""), 0},
        {Bo_ns::TQXMVarParam(), 0},
    };
    for (const TCase& test : cases) {
        auto* info = new Bo_ns::TQXMClassInfo(&Bo_ns::EmptyClassID, test.params, 0);
        TQVObject object(nullptr, info);
        EXPECT_EQ(object.GetID(), test.id);
    }
}

TEST_F(QVObjectTest, DefaultLabelCountsFromOneUnlessTheVectorSaysRaw)
{
    auto plain = MakeVector(nullptr, {0});
    auto raw = MakeVector(nullptr, {0}, TQVObjectVec::OptionRawIDs);
    // Both items have id 0 and no label of their own. The plain vector shows id + 1, so "(Item
    // 1)"; with OptionRawIDs the id appears unchanged, so "(Item 0)".
    EXPECT_EQ(plain->GetByID(0) ? dynamic_cast<TTestItem*>(plain->GetByIndex(0))->GetLabel()
                                : Platform::UString(),
              u"(Item 1)");
    EXPECT_EQ(dynamic_cast<TTestItem*>(raw->GetByIndex(0))->GetName(), u"(Item 0)");
}

TEST_F(QVObjectTest, InfoTextShowsTheIndexInTheVectorAndZeroOutside)
{
    auto vector = MakeVector(nullptr, {3, 7});
    auto* second = dynamic_cast<TTestItem*>(vector->GetByIndex(1));
    ASSERT_TRUE(second->SetLabel(u"Two"));
    // The number is index + 1 and not the id: the item with id 7 stands at index 1 and shows 2.
    // Outside a vector the number is 0, and the blank before the empty label stays.
    EXPECT_EQ(second->GetInfoText(), u"Item 2 Two");
    EXPECT_EQ(second->GetLabel(), u"Two");

    TTestItem loose(nullptr, 3);
    EXPECT_EQ(loose.GetInfoText(), u"Item 0 ");
}

TEST_F(QVObjectTest, SetLabelIsRecordedInTheOpenEditOperation)
{
    TTestProject project;
    TTestItem item(&project, 1);
    project.Undo.BeginEditOperation();
    EXPECT_TRUE(item.SetLabel(u"Mic"));
    // Asked while the operation is still open; SetLabel itself has to record the item before it
    // changes the label.
    EXPECT_EQ(project.Undo.IsObjectSaved(&item), 1);
    project.Undo.EndEditOperation(u"Rename");
    EXPECT_EQ(item.GetLabel(), u"Mic");
}

TEST_F(QVObjectTest, LabelKeepsSixteenCharacters)
{
    TTestItem item(nullptr, 0);
    // Twenty letters go in; the cut comes after P, the sixteenth.
    item.SetLabel(u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(item.GetLabel(), u"ABCDEFGHIJKLMNOP");
}

TEST_F(QVObjectTest, VectorOutsideAProjectHasNoProjectOrUndoManager)
{
    auto vector = MakeVector(nullptr, {1});
    EXPECT_EQ(vector->GetProject(), nullptr);
    EXPECT_EQ(vector->GetUndoManager(), nullptr);

    TTestProject project;
    // The project is declared first and so outlives the vector that has it as parent.
    auto inside = MakeVector(&project, {1});
    EXPECT_EQ(inside->GetProject(), static_cast<IQVProject*>(&project));
    EXPECT_EQ(inside->GetUndoManager(), &project.Undo);
}

TEST_F(QVObjectTest, PasteTakesOverMatchingIdsAndAddsNone)
{
    TTestProject project;
    auto target = MakeVector(&project, {1, 2});
    auto source = MakeVector(nullptr, {1, 2, 5});
    // Ids 1, 2 and 5 get the values 10, 11 and 12. Id 5 has no partner in the target, so 12 must
    // end up nowhere and the size must stay 2.
    for (std::uint32_t index = 0; index < 3; ++index)
        dynamic_cast<TTestItem*>(source->GetByIndex(index))->Value = 10 + int(index);

    project.Undo.BeginEditOperation();
    target->AssignEditObject(*source);
    EXPECT_EQ(project.Undo.IsObjectSaved(target.get()), 1);
    project.Undo.EndEditOperation(u"Paste");

    ASSERT_EQ(target->Size(), 2u);
    EXPECT_EQ(dynamic_cast<TTestItem*>(target->GetByID(1))->Value, 10);
    EXPECT_EQ(dynamic_cast<TTestItem*>(target->GetByID(2))->Value, 11);
}

TEST_F(QVObjectTest, PasteOfSomethingElseOnlyRecordsTheStep)
{
    TTestProject project;
    auto target = MakeVector(&project, {1});
    TTestItem other(nullptr, 1);
    other.Value = 9;
    project.Undo.BeginEditOperation();
    // The source is a single item, not a vector. Its id 1 matches an element, yet its 9 is not
    // taken over; the target is still recorded for undo.
    target->AssignEditObject(other);
    EXPECT_EQ(project.Undo.IsObjectSaved(target.get()), 1);
    project.Undo.EndEditOperation(u"Paste");
    EXPECT_EQ(dynamic_cast<TTestItem*>(target->GetByID(1))->Value, 0);
}

TEST_F(QVObjectTest, ObjectListItemAtTheSizeAddsNothing)
{
    auto vector = MakeVector(nullptr, {4, 6});
    Bo_ns::TObjectsList list;
    // Index 2 equals the size and is the first one out of range.
    EXPECT_FALSE(vector->AddToObjectsList(&list, 2));
    EXPECT_EQ(list.Count(), 0u);
    vector->GetObjectList(&list);
    EXPECT_EQ(list.Count(), 2u);
    // A null list has to be tolerated; there is nothing to check but that the call returns.
    vector->GetObjectList(nullptr);
}

TEST_F(QVObjectTest, FindParentOfClassSkipsTheObjectItself)
{
    static const Bo_ns::TQXMClassID wanted{
        0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}};
    TTestProject project;
    project.SetClassID(&wanted, Bo_ns::TQXMVarParam());
    TTestItem item(&project, 1);
    TTestItem child(&item, 1);
    child.SetClassID(&wanted, Bo_ns::TQXMVarParam());
    // The child carries the wanted class itself and the item between does not, so the project as
    // answer shows that the search starts at the parent. From the project there is nothing above,
    // hence null.
    EXPECT_EQ(FindParentOfClass(&child, wanted), static_cast<IQVObject*>(&project));
    EXPECT_EQ(FindParentOfClass(&project, wanted), nullptr);
}

TEST_F(QVObjectTest, GetConstWithoutDatabaseAnswersTheDefault)
{
    TTestItem item(nullptr, 1);
    // The third argument comes back as it is. The second call shows that a default of 0 is
    // returned in the same way.
    EXPECT_EQ(item.GetConst(u"unknown", nullptr, 17), 17);
    EXPECT_EQ(item.GetConst(u"unknown", nullptr, 0), 0);
}

}  // namespace
