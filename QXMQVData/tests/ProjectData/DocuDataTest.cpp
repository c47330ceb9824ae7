/*
 * Checks what a project's documentation data stores and how the general data node presents it in
 * the tree. Tags and groups are made through the project's tag manager, yet they are stored in a
 * block of the documentation data, so the tests write either the whole project or just that
 * object. The general data node owns no blocks itself and hands out objects that belong to the
 * project or its global data.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVData/ProjectData/GeneralData.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TIDs = std::vector<std::uint32_t>;

class DocuDataTest : public ProjectFixture
{
protected:
    TDocuData& Docu() { return *dynamic_cast<TDocuData*>(Project->GetDocuData()); }

    std::unique_ptr<TQVProject> Project = NewProject();
};

// The copy is a separate project, so its tag, description and group membership can come only from
// the bytes read.
TEST_F(DocuDataTest, TagsAndGroupsSurviveARoundTrip)
{
    Bo_ns::IObjectTag* tag = Project->GetTagManager()->AddTag(Project.get());
    ASSERT_NE(tag, nullptr);
    (void)tag->GetDescription()->SetText(u"The whole show");
    (void)tag->AddGroup(3);
    // Counted after the group was added and compared with the copy, so the test holds however many
    // groups a new project has.
    const std::uint32_t groups = Project->GetTagManager()->GetGroups()->Size();
    auto copy = NewProject(2);
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    ASSERT_EQ(copy->GetTagManager()->GetTags()->Size(), 1u);
    auto* read = dynamic_cast<Bo_ns::IObjectTag*>(copy->GetTagManager()->GetTags()->GetByIndex(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDescription()->GetText(), u"The whole show");
    EXPECT_TRUE(read->HasGroup(3));
    EXPECT_EQ(copy->GetTagManager()->GetGroups()->Size(), groups);
}

TEST_F(DocuDataTest, ValuesOnlyLeavesTheTagsOut)
{
    (void)Project->GetTagManager()->AddTag(Project.get());
    // Without the header the blocks of the object stand at the top level, where their ids can be
    // listed: the values in block 1, then the tag manager.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(Docu(), Bo_ns::bffNoHeader)),
              (TIDs{1, TDocuData::TagManagerID}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(Docu(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
}

// A walk that trusts the child count sees no children here, while a caller that asks by index gets
// the documentation data, the fonts and the color palettes. Index 3 is the first to answer null.
TEST_F(DocuDataTest, GeneralDataCountsNoChildrenButAnswersThree)
{
    auto* general = dynamic_cast<TGeneralData*>(Project->GetTreeChild(0));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->GetInfoText(), u"General");
    EXPECT_EQ(general->GetTreeChildCount(), 0);
    EXPECT_EQ(general->GetTreeChild(0), &Docu());
    IGlobalData* global = Project->GetGlobalData();
    EXPECT_EQ(general->GetTreeChild(1), dynamic_cast<Bo_ns::IBlockObject*>(global->GetFonts()));
    EXPECT_EQ(general->GetTreeChild(2),
              dynamic_cast<Bo_ns::IBlockObject*>(global->GetColorPalettes()->AsBOBaseVector()));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(general->GetTreeChild(2), nullptr);
    EXPECT_EQ(general->GetTreeChild(3), nullptr);
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*general, Bo_ns::bffNoHeader)), TIDs{});
}

}  // namespace
