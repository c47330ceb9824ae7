#include "../Project/ProjectFixture.h"

#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TIDs = std::vector<std::uint32_t>;

class GlobalDataTest : public ProjectFixture
{
protected:
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(GlobalDataTest, BindingIsLeftOutForValuesOnly)
{
    TGlobalData& global = Project->GlobalData();
    EXPECT_EQ(global.GetInfoText(), u"Global Control");
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader)),
              (TIDs{1, TGlobalData::DataHWInfoID}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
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

}  // namespace
