#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>
#include <QXMUtil/Messages/AutoAnswerPresenter.h>
#include <QXMUtil/Messages/MessageTable.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Qxminfo_ns;
using Platform::UString;

namespace {

// Answers every message with a fixed result and records what it was shown.
class TRecordingPresenter : public Platform::Ui::IMessagePresenter
{
public:
    std::int32_t Execute(const Platform::Ui::TMsgRequest& request) override
    {
        Shown.push_back(request);
        return Answer;
    }

    std::vector<Platform::Ui::TMsgRequest> Shown;
    std::int32_t Answer = 1;
};

class MessageTableTest : public testing::Test
{
protected:
    MessageTableTest()
    {
        Platform::SetCommandLine({u"qxm_util_tests", u"-debug:0x20004"});
        FFormatter = std::make_unique<TQXMInfoFormatter>();
        Platform::Ui::SetMessagePresenter(&FPresenter);
    }
    ~MessageTableTest() override
    {
        Platform::Ui::SetMessagePresenter(nullptr);
        FFormatter.reset();
        Platform::SetCommandLine(std::vector<UString>{});
    }

    TRecordingPresenter FPresenter;
    std::unique_ptr<TQXMInfoFormatter> FFormatter;
};

const TQXMMessageEntry SampleTable[] = {
    {0x40010001, u"Saved %d objects."},
    {0xA0010002, u"Couldn't write file."},
};

}  // namespace

TEST_F(MessageTableTest, SuppressedDialogsAnswerByPriorityAndLog)
{
    FFormatter->EnableMessageDialogs(false);
    struct TCase
    {
        const char16_t* Letters;
        std::int32_t Answer;
    };
    const TCase cases[] = {{u"YNC", 6}, {u"OC", 1}, {u"NC", 7}, {u"", 0}, {u"RA", 4}, {u"A", 3}};
    for (const TCase& c : cases) {
        Platform::TDebugOutputCapture capture;
        EXPECT_EQ(FFormatter->ShowMessageText(0x40000000, u"Continue?", c.Letters), c.Answer);
        const std::vector<UString> lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(Platform::UStringToUtf8(lines[0]).find("Displayed message: \"Continue?\" Result: "
                                                         + std::to_string(c.Answer)),
                  std::string::npos);
    }
    EXPECT_TRUE(FPresenter.Shown.empty());
}

TEST_F(MessageTableTest, ShowsRegisteredTextsByIdAndKind)
{
    ASSERT_TRUE(FFormatter->RegisterMessages(SampleTable, 2));
    FPresenter.Answer = 6;
    EXPECT_EQ(FFormatter->ShowMessageByID(0x40010001, u"YN", 3), 6);
    EXPECT_EQ(FFormatter->ShowMessageByID(0x12345678, u"O", 3), 6);
    ASSERT_EQ(FPresenter.Shown.size(), 2u);
    EXPECT_EQ(FPresenter.Shown[0].Text, u"Saved 3 objects.");
    EXPECT_EQ(FPresenter.Shown[0].Kind, 2);
    EXPECT_EQ(FPresenter.Shown[0].Letters, u"YN");
    EXPECT_EQ(FPresenter.Shown[1].Text, u"Unknown error");
    EXPECT_EQ(FFormatter->GetMessageText(0xA0010002), u"A0010002: Couldn't write file.");
    EXPECT_EQ(FFormatter->GetMessageText(0xA1000005),
              u"A1000005: An empty message list was assigned.");
}

TEST(MessageCaptionTest, KindWordAndNumber)
{
    EXPECT_EQ(MessageCaption(1), u"Warning (1)");
    EXPECT_EQ(MessageCaption(3), u"Confirmation (3)");
    EXPECT_EQ(MessageCaption(4), u"Information (4)");
    EXPECT_EQ(MessageCaption(5), u"Error (5)");
    EXPECT_EQ(MessageCaption(2), u"QXMMsgForm (2)");
}

TEST_F(MessageTableTest, DuplicatesAreReportedOnceEmptyTablesRefused)
{
    ASSERT_TRUE(FFormatter->RegisterMessages(SampleTable, 2));
    EXPECT_TRUE(FPresenter.Shown.empty());
    EXPECT_TRUE(FFormatter->RegisterMessages(SampleTable, 2));  // the same texts: nothing
    EXPECT_TRUE(FPresenter.Shown.empty());

    const TQXMMessageEntry changed[] = {{0x40010001, u"Saved them."}};
    EXPECT_TRUE(FFormatter->RegisterMessages(changed, 1));
    ASSERT_EQ(FPresenter.Shown.size(), 1u);
    EXPECT_EQ(FPresenter.Shown[0].Id, MsgIdDuplicateMessage);
    EXPECT_EQ(
        FPresenter.Shown[0].Text,
        u"Duplicate message 40010001:\n\nold text: Saved %d objects.\n\nnew text: Saved them.");
    EXPECT_EQ(FFormatter->GetMessageText(0x40010001), u"40010001: Saved them.");

    EXPECT_FALSE(FFormatter->RegisterMessages(nullptr, 3));
    EXPECT_FALSE(FFormatter->RegisterMessages(changed, 0));
    ASSERT_EQ(FPresenter.Shown.size(), 3u);
    EXPECT_EQ(FPresenter.Shown[2].Text, u"An empty message list was assigned.");
}

TEST_F(MessageTableTest, AWorkersMessageIsShownWhenTheMainThreadPumps)
{
    std::atomic<bool> done{false};
    std::int32_t answer = 0;
    std::thread worker([&] {
        answer = FFormatter->ShowMessageText(0x80000000, u"From a worker", u"O");
        done = true;
    });
    EXPECT_TRUE(FPresenter.Shown.empty());
    while (!done)
        Platform::MainThread::CheckSynchronize(1000);
    worker.join();
    ASSERT_EQ(FPresenter.Shown.size(), 1u);
    EXPECT_EQ(FPresenter.Shown[0].Text, u"From a worker");
    EXPECT_EQ(answer, 1);
}

TEST(AutoAnswerPresenterTest, WritesCaptionAndTextAndAnswers)
{
    Platform::TDebugOutputCapture capture;
    TAutoAnswerPresenter presenter;
    EXPECT_EQ(presenter.Execute({5, u"Disk full", 0xA0000001, u"RC"}), 2);
    EXPECT_EQ(presenter.Execute({4, u"Done", 0x80000001, u""}), 1);
    const std::vector<UString> expected{u"Error (5)", u"Disk full", u"Information (4)", u"Done"};
    EXPECT_EQ(capture.Lines(), expected);
}

TEST(ScriptedPresenterTest, AnswersExpectedMessagesById)
{
    Platform::SetCommandLine({u"qxm_util_tests"});
    TQXMInfoFormatter formatter;
    Testing::TScriptedPresenter presenter;
    presenter.Expect(0x60000001, 7);
    EXPECT_EQ(formatter.ShowMessageText(0x60000001, u"Save changes?", u"YNC"), 7);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text, u"Save changes?");
    Platform::SetCommandLine(std::vector<UString>{});
}

TEST(QXMMessageTableTest, RegistersFindsAndNamesDuplicates)
{
    Qxminfo_ns::TQXMMessageTable table;
    const Qxminfo_ns::TQXMMessageEntry first[] = {{0x60000001, u"one"}, {0x60000002, nullptr}};
    EXPECT_TRUE(table.Register(first, 2).empty());
    EXPECT_EQ(UString(table.Find(0x60000001)), u"one");
    EXPECT_EQ(UString(table.Find(0x60000002)), u"");  // a null text counts as empty
    EXPECT_EQ(table.Find(0x60000003), nullptr);

    const Qxminfo_ns::TQXMMessageEntry again[] = {{0x60000001, u"one"}, {0x60000002, u"two"}};
    const auto duplicates = table.Register(again, 2);
    ASSERT_EQ(duplicates.size(), 1u);  // the same text again is no duplicate
    EXPECT_EQ(duplicates[0].Id, 0x60000002u);
    EXPECT_EQ(duplicates[0].OldText, u"");
    EXPECT_EQ(duplicates[0].NewText, u"two");
    EXPECT_EQ(UString(table.Find(0x60000002)), u"two");

    table.Clear();
    EXPECT_EQ(table.Find(0x60000001), nullptr);
}
