#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TIDs = std::vector<std::uint32_t>;

class GlobalDataTest : public ProjectFixture
{
protected:
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(GlobalDataTest, BindingAndPalettesAreLeftOutForValuesOnly)
{
    TGlobalData& global = Project->GlobalData();
    EXPECT_EQ(global.GetInfoText(), u"Global Control");
    EXPECT_EQ(
        Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader)),
        (TIDs{1, TGlobalData::TalkbackSystemID, TGlobalData::GlobalLogicsID,
              TGlobalData::AdministrationID, TGlobalData::SnapshotTypesID,
              TGlobalData::DataHWInfoID, TGlobalData::FontsID, TGlobalData::ColorPalettesID}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
}

TEST_F(GlobalDataTest, ANewProjectHoldsTheRangeOfTheGlobalLogics)
{
    ILogicProviderID* range = Project->GlobalData().GetLogicProviderID();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), TLogicProviderID::KindGlobalLogic);
    EXPECT_EQ(range->GetBaseAddr(), 1);
    EXPECT_EQ(range->GetCount(), 200);
    EXPECT_FALSE(range->IsRegistering());
    EXPECT_EQ(range->GetLogicID(), 1u);
    EXPECT_EQ(Project->GetAllocatedLogicProviders(), TLogicProviderIDs{range});
    // The automation global logics of a new project lie in it.
    EXPECT_EQ(Project->GetRegisteredLogicProviders().size(), 20u);
}

TEST_F(GlobalDataTest, OlderDataWithoutTheBindingReads)
{
    TGlobalData& global = Project->GlobalData();
    Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GlobalData().DataHWInfo().GetProjectHWInfoVersion(), NewestDataSet);
}

TEST_F(GlobalDataTest, TheTalkbackSystemIsAChildThatNamesNoMatrixDeviceYet)
{
    ITalkbackSystem* talkback = Project->GlobalData().GetTalkbackSystem();
    ASSERT_NE(talkback, nullptr);
    Bo_ns::IBlockObject* block = talkback->AsQVO()->AsBO();
    EXPECT_EQ(block->GetID(), TGlobalData::TalkbackSystemID);
    EXPECT_EQ(block->GetParent(), Project->GlobalData().AsQVO()->AsBO());
    EXPECT_EQ(talkback->GetMatrixDevice(), nullptr);

    Log.Clear();
    talkback->Reinit();
    EXPECT_EQ(Log.TailsFrom("TTalkbackSystem::Reinit"),
              (std::vector<std::string>{"TTalkbackSystem::Reinit : TBD = (NONE)"}));
}

TEST_F(GlobalDataTest, TheTalkbackSystemIsStoredWithTheGlobalData)
{
    auto* talkback = dynamic_cast<TQVObject*>(Project->GlobalData().GetTalkbackSystem());
    ASSERT_NE(talkback, nullptr);
    ASSERT_TRUE(talkback->SetPropValue(u"Threshold", static_cast<char>(-6)));
    ASSERT_TRUE(talkback->SetPropValue(u"Release", static_cast<char>(7)));

    auto copy = NewProject(3);
    ASSERT_EQ(Read(Write(Project->GlobalData(), Bo_ns::bffNoHeader), copy->GlobalData(),
                   Bo_ns::bffNoHeader),
              Bo_ns::frOk);
    auto* read = dynamic_cast<TQVObject*>(copy->GlobalData().GetTalkbackSystem());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPropValue<char>(u"Threshold", false), -6);
    EXPECT_EQ(read->GetPropValue<char>(u"Release", false), 7);

    // A file of a program that did not store the system keeps the new project's one.
    auto older = NewProject(3);
    ASSERT_EQ(Read(Write(Project->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly),
                   older->GlobalData(), Bo_ns::bffNoHeader),
              Bo_ns::frOk);
    auto* kept = dynamic_cast<TQVObject*>(older->GlobalData().GetTalkbackSystem());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetPropValue<char>(u"Release", false), 3);
}

TEST_F(GlobalDataTest, PalettesKeepTheirLabelsAndExportIDs)
{
    Bo_ns::IBOBaseVector* palettes = Project->GlobalData().GetColorPalettes()->AsBOBaseVector();
    // A new project has its default palette.
    ASSERT_EQ(palettes->Size(), 1u);
    EXPECT_EQ(palettes->GetByIndex(0)->GetID(), 0u);
    auto* night = dynamic_cast<IQVObject*>(palettes->Insert(Bo_ns::END));
    auto* day = dynamic_cast<IQVObject*>(palettes->Insert(Bo_ns::END));
    ASSERT_NE(night, nullptr);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(night->AsEditObject()->SetLabel(u"Night"));
    (void)night->AsPropertyManager()->SetPropValue(u"ExportID", Platform::UString(u"N1"));
    EXPECT_EQ(night->GetInfoText(), u"Color Scheme 2 Night");

    const Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    Bo_ns::IBOBaseVector* read = copy->GlobalData().GetColorPalettes()->AsBOBaseVector();
    ASSERT_EQ(read->Size(), 3u);
    auto* first = dynamic_cast<IQVObject*>(read->GetByIndex(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AsEditObject()->GetLabel(), u"Night");
    EXPECT_EQ(first->AsPropertyManager()->GetPropertyText(u"ExportID", nullptr, u""), u"N1");
    EXPECT_EQ(read->GetByIndex(2)->GetID(), day->AsBO()->GetID());
}

TEST_F(GlobalDataTest, TheRangeOfGlobalPots)
{
    IPotProviderID* range = Project->GlobalData().GetPotProviderID();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), IPotProviderID::KindGlobal);
    EXPECT_EQ(range->GetCount(), 20);
    EXPECT_EQ(range->GetAddrRef(), 1);
    EXPECT_FALSE(range->IsRegistering());
    const TPotProviderIDs& allocated = Project->AsAllocProvider()->GetAllocatedPotProviders();
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), range), 1);
    EXPECT_TRUE(Project->AsAllocProvider()->GetRegisteredPotProviders().empty());

    // The start is written as 0, which leaves the range where it is; another start read
    // moves it there. The preview palette (the default one, 0) follows it.
    Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    const Testing::TBytes values = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    ASSERT_GE(bytes.size(), 12 + values.size());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), bytes.end() - values.size()));
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GlobalData().GetPotProviderID()->GetAddrRef(), 1);
    bytes[bytes.size() - 2] = 0x30;
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GlobalData().GetPotProviderID()->GetAddrRef(), 0x30);
}

}  // namespace
