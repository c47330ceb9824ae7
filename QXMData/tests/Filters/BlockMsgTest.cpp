#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Bo_ns;

namespace {

class BlockMsgTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BlockMsgTest, NewMessageAndItsLine)
{
    const TBlockMsg message(nullptr);
    EXPECT_EQ(message.IOState, 0);
    EXPECT_EQ(message.GetText(), u" 0 ()");
    EXPECT_EQ(message.GetClassName(), u"TBlockMsg");
    EXPECT_EQ(message.GetClassInfo()->GetClassID(), &ClassID_TBlockMsg);
    EXPECT_EQ(FilterResultText(TFilterResult{1007}), u"CRC check failed.");
    EXPECT_EQ(FilterResultText(TFilterResult{4711}), u"(No error text.)");
}

TEST_F(BlockMsgTest, MostSevereIsTheFirstOfTheHighestCode)
{
    TBlockMsgVector messages(nullptr, 0, u"BlockMsg", 0);
    TBlockMsg* ok = GetWorstBlockMsg(messages);
    EXPECT_EQ(ok->IOState, 0);
    EXPECT_EQ(ok->Text.GetText(), u"Ok");
    messages.Clear();
    TBlockMsg* first = AddBlockMsg(messages, TFilterResult{1007}, u":QP8A:");
    AddBlockMsg(messages, TFilterResult{2}, u":");
    AddBlockMsg(messages, TFilterResult{1007}, u":");
    EXPECT_EQ(GetWorstBlockMsg(messages), first);
    EXPECT_EQ(first->GetText(), u":QP8A: 1007 (CRC check failed.)");
}

TEST_F(BlockMsgTest, MostSevereComparesStatesWithTheirSign)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::int16_t> States;
        std::size_t Worst;
    };
    const TCase cases[] = {
        {"a negative state after a positive one", {2, -1}, 0},
        {"a negative state before a positive one", {-1, 1007}, 1},
        {"only negative states", {-5, -1, -3}, 1},
        {"the lowest state there is", {std::int16_t{-32768}, 0}, 1},
        {"the highest state there is", {-1, std::int16_t{32767}, 1007}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlockMsgVector messages(nullptr, 0, u"BlockMsg", 0);
        std::vector<TBlockMsg*> added;
        for (const std::int16_t state : c.States) {
            auto* message = static_cast<TBlockMsg*>(messages.Insert(END));
            message->IOState = state;
            added.push_back(message);
        }
        EXPECT_EQ(GetWorstBlockMsg(messages), added[c.Worst]);
    }
}

TEST_F(BlockMsgTest, StateSurvivesAFilterRoundTrip)
{
    TBlockMsg message(nullptr);
    message.IOState = -1;
    message.Text.SetText(u"text");
    message.Context.SetText(u":ctx:");
    TBlockMsg copy(nullptr);
    EXPECT_EQ(Testing::ReadBytes(Testing::WriteBytes(message), copy), frOk);
    EXPECT_EQ(copy.IOState, -1);
    EXPECT_EQ(copy.GetText(), u":ctx: -1 (text)");
}

TEST_F(BlockMsgTest, FailedReadLogsTheMostSevereMessage)
{
    SetBlockFilterFactory(Testing::TestFilterFactory());
    {
        TCapturedFormatter log{u"-debug:0x2002"};
        Testing::TWordNode node(nullptr, 1);
        Platform::TMemoryStream stream;
        ASSERT_TRUE(node.ToBinaryStream(stream, false, nullptr));
        stream.SetSize(stream.GetSize() - 1);  // the last value passes its block's end
        stream.SetPosition(0);
        log.Clear();
        EXPECT_FALSE(node.FromBinaryStream(stream, false, nullptr, 0));
        const std::vector<Platform::UString> lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        const std::string line = Platform::UStringToUtf8(lines[0]);
        EXPECT_NE(line.find("ERROR  Error: "), std::string::npos) << line;
        EXPECT_NE(line.find(" 1008 (File shorter than block size.)"), std::string::npos) << line;
    }
    SetBlockFilterFactory(nullptr);
}

TEST_F(BlockMsgTest, MessagesTextNumbersTheLinesInTheOrderTheyArose)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<std::uint16_t, const char16_t*>> Messages;
        Platform::UString Expected;
    };
    const TCase cases[] = {
        {"no message", {}, u"Head\nNO messages from blockfilter."},
        {"one message", {{1007, u":QP8A:"}}, u"Head\n1 - :QP8A: 1007 (CRC check failed.)"},
        {"in the order they arose, not by severity",
         {{1007, u":A:"}, {2, u":B:"}},
         u"Head\n1 - :A: 1007 (CRC check failed.)\n2 - :B: 2 (End of block reached.)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::TMemoryStream stream;
        Testing::TTestFilter filter(stream, 0);
        for (const auto& [code, context] : c.Messages)
            AddBlockMsg(filter.GetMessages(), TFilterResult{code}, context);
        Platform::UString text = u"Head";
        filter.GetMessagesText(text);
        EXPECT_EQ(text, c.Expected);
    }
}
