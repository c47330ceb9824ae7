/*
 * Checks categories in a list of their own: labels, assignment, the range of IDs, and how
 * references behave when a category is deleted and the deletion is undone. The fixture writes a
 * class definition with a single label property into both data sets before it creates the project,
 * and then makes the list that belongs to that project. Tests add categories through Add, which
 * appends to this list and leaves the numbering to it.
 */
#include "../Project/ProjectFixture.h"
#include "ItemIDUser.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Category.h>
#include <QXMQVData/ProjectData/ColorCode.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Qvd_ns;

class CategoryTest : public Testing::ProjectFixture
{
protected:
    CategoryTest()
    {
        // The class as the database has it: one "Label", an object label.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            Bo_ns::TXMLClassDef& classDef =
                (*dataSet->GetXMLClassDefs())[Platform::UString(u"CLASS_QV5_CATEGORY")];
            // The list of groups holds pairs of a number and a group. The number 1 given here is
            // the same as the ID set in the group below.
            Bo_ns::TXMLPropGroup& group =
                classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
            group.ID = 1;
            group.Name = u"Values";
            Bo_ns::TXMLPropDef label;
            label.Name = u"LABEL";
            label.UniqueID = 1;
            label.DataType =
                Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_OBJECT_LABEL");
            // The property definition keeps only a plain pointer to these attributes, so the
            // fixture owns them, one set for each data set. They are held by unique_ptr, so their
            // addresses stay valid when the vector grows.
            Attributes.push_back(std::make_unique<Testing::TTestXMLAttributes>(0));
            Attributes.back()->Values.clear();
            label.SourceElement = Attributes.back().get();
            // The definition is copied into the group, pointer included, so it must be complete
            // before this line.
            group.Properties.push_back(label);
        }
        // Created after the loop, so both data sets already hold the category class when the
        // project comes into being.
        Project = NewProject();
        Categories = std::make_unique<TQVObjectVec>(&ClassID_TCategory, Project.get(), 20,
                                                    u"Category", TQVObjectVec::OptionRawIDs);
    }
    ~CategoryTest() override
    {
        // The list was built with a pointer to the project, so it goes first and the project after
        // it.
        Categories.reset();
        Project.reset();
    }

    // The cast to a reference throws std::bad_cast if the list makes an object of another class,
    // so a test never goes on with the wrong type.
    TCategory& Add() { return dynamic_cast<TCategory&>(*Categories->Insert(Bo_ns::END)); }

    std::vector<std::unique_ptr<Testing::TTestXMLAttributes>> Attributes;
    std::unique_ptr<TQVProject> Project;
    std::unique_ptr<TQVObjectVec> Categories;
};

TEST_F(CategoryTest, TheLabelIsTheClasssLabel)
{
    TCategory& first = Add();
    TCategory& second = Add();
    EXPECT_EQ(first.GetID(), 1u);
    EXPECT_EQ(second.GetID(), 2u);
    EXPECT_EQ(first.GetItemIDProvider()->GetIDValue(), 1u);
    EXPECT_EQ(first.GetTypeText(), u"Cat");
    // Without a label of its own a category shows a placeholder built from its type text and its
    // ID.
    EXPECT_EQ(second.GetLabel(), u"(Cat 2)");
    ASSERT_TRUE(first.SetLabel(u"Stage"));
    // The label and the "Label" property are one value. It is set through the method and read
    // through the property here, and then the other way round.
    EXPECT_EQ(first.GetPropertyText(u"Label", nullptr, u""), u"Stage");
    (void)first.SetPropValue(u"Label", Platform::UString(u"Booth"));
    EXPECT_EQ(first.GetLabel(), u"Booth");
    Bo_ns::TObjectsList search;
    EXPECT_TRUE(first.GetSearchProperties(search));
    ASSERT_EQ(search.Count(), 1u);
}

TEST_F(CategoryTest, OnlyACategoryIsAssigned)
{
    TCategory& first = Add();
    TCategory& second = Add();
    (void)first.SetLabel(u"Stage");
    EXPECT_TRUE(second.Assign(first));
    EXPECT_EQ(second.GetLabel(), u"Stage");
    // Assigning takes over the label but not the ID, so the target keeps its own number in the
    // list.
    EXPECT_EQ(second.GetID(), 2u);
    TQVObject other(Project.get(), 4, false, 0);
    (void)other.SetLabel(u"Other");
    // An object of another class is accepted with a true result, yet nothing is copied. The result
    // therefore does not tell whether the label changed.
    EXPECT_TRUE(second.Assign(other));
    EXPECT_EQ(second.GetLabel(), u"Stage");
}

TEST_F(CategoryTest, TheSchemaHandsOutSixteenIds)
{
    const Bo_ns::TObjectIDSchema& schema = *Add().GetItemIDProvider()->GetSchema();
    EXPECT_EQ(schema.Number, 119u);
    EXPECT_EQ(schema.Minimum, 1u);
    EXPECT_EQ(schema.Maximum, 16u);
    // The default 0 lies below the minimum of 1, so it never equals the ID of a category. The
    // deletion test gets the same 0 for a reference whose target is gone.
    EXPECT_EQ(schema.DefaultID, 0u);
    // The category added for the schema above already counts, so the loop adds 15 more and the one
    // at index 15 gets the highest ID, 16.
    while (Categories->Size() < 16)
        (void)Add();
    EXPECT_EQ(Categories->GetByIndex(15)->GetID(), 16u);
}

TEST_F(CategoryTest, ADeletedCategoryLeavesItsReferencesUntilUndone)
{
    Add();
    TCategory& second = Add();
    // Copied before the deletion, because the reference to the category must not be used once the
    // list has deleted it.
    const std::uint32_t id = second.GetID();
    Testing::TItemIDUser user(Project.get(), 900, u"Category", u"QV5_CATEGORY");
    ASSERT_GE(user.SetPropValue(u"Category", id), 0);
    ASSERT_EQ(user.GetItemIDValue(u"Category"), id);

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    // Saves the whole list, not just the category, and does so before the deletion, so that the
    // undo has the state with both entries to return to.
    undo.SaveObject(Categories.get(), u"Delete", u"", u"");
    Categories->DeleteElem(&second);
    undo.EndEditOperation(u"Delete Category");
    EXPECT_EQ(user.GetItemIDValue(u"Category"), 0u);

    undo.Undo();
    EXPECT_EQ(Categories->Size(), 2u);
    // The user object was not touched in between. Its reference read 0 while the category was gone
    // and reads 2 again now, so the stored reference survived the deletion.
    EXPECT_EQ(user.GetItemIDValue(u"Category"), id);
}

}  // namespace
