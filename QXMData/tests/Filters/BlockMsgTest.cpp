#include <QXMData/Filters/BlockMsg.h>

#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Class/QXMDataInit.h>

#include <QXMUtil/Log/InfoFormatter.h>

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TTestFilter;

namespace {

class BlockMsgTest : public testing::Test
{
protected:
    BlockMsgTest() { InitQXMData(); }
    ~BlockMsgTest() override { DeinitQXMData(); }
};

}  // namespace

TEST_F(BlockMsgTest, NewMessageAndItsLine)
{
    const TBlockMsg message(nullptr);
    EXPECT_EQ(message.IOState, 0);
    EXPECT_EQ(message.GetText(), u" 0 ()");
    EXPECT_EQ(message.GetClassName(), u"TBlockMsg");
    EXPECT_EQ(message.GetClassInfo()->GetClassID(), &ClassID_TBlockMsg);
    EXPECT_EQ(FilterResultText(1007), u"CRC check failed.");
    EXPECT_EQ(FilterResultText(4711), u"(No error text.)");
}

TEST_F(BlockMsgTest, MostSevereIsTheFirstOfTheHighestCode)
{
    TBlockMsgVector messages(nullptr, 0, u"BlockMsg", 0);
    TBlockMsg* ok = GetWorstBlockMsg(messages);
    EXPECT_EQ(ok->IOState, 0);
    EXPECT_EQ(ok->Text.GetText(), u"Ok");
    messages.Clear();
    TBlockMsg* first = AddBlockMsg(messages, 1007, u":QP8A:");
    AddBlockMsg(messages, 2, u":");
    AddBlockMsg(messages, 1007, u":");
    EXPECT_EQ(GetWorstBlockMsg(messages), first);
    EXPECT_EQ(first->GetText(), u":QP8A: 1007 (CRC check failed.)");
}

TEST_F(BlockMsgTest, StateSurvivesAFilterRoundTrip)
{
    TBlockMsg message(nullptr);
    message.IOState = -1;
    message.Text.SetText(u"text");
    message.Context.SetText(u":ctx:");
    Platform::TMemoryStream stream;
    TTestFilter writer(stream, bffNoHeader);
    writer.Write(u"Msg", &message);
    TBlockMsg copy(nullptr);
    TTestFilter reader(stream, bffNoHeader);
    EXPECT_EQ(reader.Read(u"Msg", &copy), frOk);
    EXPECT_EQ(copy.IOState, -1);
    EXPECT_EQ(copy.GetText(), u":ctx: -1 (text)");
}

TEST_F(BlockMsgTest, FailedReadLogsTheMostSevereMessage)
{
    SetBlockFilterFactory([](TFilterType, Platform::TStream& stream, std::uint16_t flags,
                             const TBlockFilterVersion*) {
        return std::make_unique<TTestFilter>(stream, flags);
    });
    Platform::SetCommandLine({u"qxm_data_tests", u"-debug:0x2002"});
    Qxminfo_ns::InitInfoFormatter();
    {
        Testing::TWordNode node(nullptr, 1);
        Platform::TMemoryStream stream;
        ASSERT_TRUE(node.ToBinaryStream(stream, false, nullptr));
        stream.SetSize(stream.GetSize() - 1);  // the last value passes its block's end
        stream.SetPosition(0);
        Platform::TDebugOutputCapture capture;
        EXPECT_FALSE(node.FromBinaryStream(stream, false, nullptr, 0));
        const std::vector<Platform::UString> lines = capture.Lines();
        ASSERT_FALSE(lines.empty());
        const std::string line = Platform::UStringToUtf8(lines[0]);
        EXPECT_NE(line.find("ERROR  Error: "), std::string::npos) << line;
        EXPECT_NE(line.find(" 1008 (File shorter than block size.)"), std::string::npos) << line;
    }
    Qxminfo_ns::DoneInfoFormatter();
    Platform::SetCommandLine(std::vector<Platform::UString>{});
    SetBlockFilterFactory(nullptr);
}
