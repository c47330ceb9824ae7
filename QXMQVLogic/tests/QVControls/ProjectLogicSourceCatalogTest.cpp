#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/QVControls/LogicSourceRules.h>
#include <QXMQVLogic/QVControls/ProjectLogicSourceCatalog.h>
#include <QXMQVLogic/tests/Base/QVBOBaseFixture.h>

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Qvlogic_ns::TLogicSourceGroup;
using Qvlogic_ns::TProjectLogicSourceCatalog;

class ProjectLogicSourceCatalogTest : public QVBOBaseFixture
{
protected:
    ProjectLogicSourceCatalogTest() { Project.Devices[1] = &Device; }
};

TEST_F(ProjectLogicSourceCatalogTest, DevicesComeFromTheActiveProject)
{
    TProjectLogicSourceCatalog catalog;
    EXPECT_TRUE(catalog.HasProject());
    EXPECT_EQ(catalog.DeviceOfNumber(1), &Device);
    EXPECT_EQ(catalog.DeviceNumber(Device), 1u);
    EXPECT_EQ(catalog.DeviceKind(Device), Qvd_ns::IBaseDevice::KindFamily);
    EXPECT_EQ(catalog.SecondDeviceCount(), 0u);
    App.FakeQVBase.ActiveProject = nullptr;
    catalog.Reset();
    EXPECT_FALSE(catalog.HasProject());
    EXPECT_EQ(catalog.DeviceOfNumber(1), nullptr);
}

TEST_F(ProjectLogicSourceCatalogTest, ADeviceWithoutLogicsListsNothing)
{
    TProjectLogicSourceCatalog catalog(&Project);
    EXPECT_TRUE(catalog.KeyCarriers(Device, 255).empty());
    for (TLogicSourceGroup group :
         {TLogicSourceGroup::LogicFunctions, TLogicSourceGroup::LogicDelays,
          TLogicSourceGroup::CleanFeeds, TLogicSourceGroup::TalkbackMembers})
        EXPECT_TRUE(catalog.Sources(&Device, nullptr, group).empty());
    EXPECT_TRUE(catalog.Sources(nullptr, nullptr, TLogicSourceGroup::Gpis).empty());
    EXPECT_EQ(catalog.SystemLogicID(Device, 28), 0u);
    EXPECT_EQ(catalog.MasterLogicID(Device), nullptr);
    EXPECT_TRUE(catalog.GlobalResources().empty());
}

TEST_F(ProjectLogicSourceCatalogTest, IdsAreClassifiedByTheirOwnPatterns)
{
    Qvd_ns::RegisterQVTypes();
    {
        TProjectLogicSourceCatalog catalog(&Project);
        Qvd_ns::TLogicID unassigned(0, Qvd_ns::TLogicID::FlagInternal);
        EXPECT_EQ(catalog.Name(unassigned), unassigned.GetDisplayText(false, false));
        Qvd_ns::TLogicSourcePattern pattern;
        catalog.BuildPattern(unassigned, pattern);
        Qvd_ns::TLogicSourcePattern expected;
        Qvd_ns::TLogicSourcePattern::Build(expected, unassigned);
        EXPECT_EQ(pattern.Text, expected.Text);
        Qvd_ns::TLogicID destination(std::uint32_t{0}, std::uint32_t{0});
        Qvd_ns::TLogicTargetInfo target;
        catalog.BuildTarget(destination, false, target);
        EXPECT_EQ(catalog.TargetText(target), Qvd_ns::LogicTargetKey(target));
        EXPECT_EQ(catalog.Matches(pattern, target), Qvd_ns::MatchLogicSource(pattern, target));
        // A free place takes everything.
        EXPECT_TRUE(catalog.CurrentAccepts(destination, unassigned));
    }
    Qvd_ns::UnregisterQVTypes();
}

TEST_F(ProjectLogicSourceCatalogTest, ANodesIdIsReadInTheCatalogsProject)
{
    // A free id knows no project, so no range could name its type or its text.
    Qvd_ns::TLogicID fixed(std::uint32_t{0}, Qvd_ns::TLogicID::FlagInternal);
    EXPECT_EQ(fixed.GetProject(), nullptr);
    TProjectLogicSourceCatalog own(&Project);
    own.SetSourceID(fixed, 0x01000901);
    EXPECT_EQ(fixed.GetValue(), 0x01000901u);
    EXPECT_EQ(fixed.GetProject(), &Project);
    // Without a project of its own the catalog takes the active one.
    Qvd_ns::TLogicID active(std::uint32_t{0}, Qvd_ns::TLogicID::FlagInternal);
    TProjectLogicSourceCatalog catalog;
    catalog.SetSourceID(active, 0x01000902);
    EXPECT_EQ(active.GetProject(), &Project);
}

TEST_F(ProjectLogicSourceCatalogTest, TheRulesOverTheProjectGiveTheDeviceCategories)
{
    TProjectLogicSourceCatalog catalog(&Project);
    Qvlogic_ns::TLogicSourceRules rules(catalog);
    Qvd_ns::TLogicID current(0, Qvd_ns::TLogicID::FlagInternal);
    Qvlogic_ns::TLogicTreeSettings settings;
    settings.DeviceNumber = 1;
    settings.SetupFlags = Qvlogic_ns::TLogicTreeSettings::SetUp;
    settings.CurrentValue = &current;
    settings.Rebuild = true;
    rules.Begin(settings);
    std::unique_ptr<Qvlogic_ns::TLSNode> root = rules.Build(nullptr, nullptr);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Children.size(), 3u + 24u);
}

}  // namespace
}  // namespace Testing
