/*
 * Checks what AssertionFailed does for its kinds: write the report and return, raise it as an
 * exception, or show it together with the stack. One text, ExpectedText, has to come out in the
 * debug output, at the end of the report file, in the exception and at the start of the shown
 * request. The fixture puts InitDbgHelp and DoneDbgHelp around a test, so that stacks can be
 * walked.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <QXMUtil/Diag/AppInfoReport.h>
#include <QXMUtil/Diag/Assert.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <Testing/FreshProcess.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

using Platform::UString;
using namespace Qxmutil_ns;

namespace {

const UString ExpectedText = u"\n\nAssertion failed:\n\nMessage: count is 3\n\nFile: src/Unit.cpp\n"
                             u"Function: TUnit::Check\nLine: 42\nCondition: count < 3\n\n";

// The arguments are the ones spelled out in ExpectedText; change both together.
void FailCheck(std::uint8_t kind)
{
    AssertionFailed("src/Unit.cpp", "TUnit::Check", 42, "count < 3", u"count is 3", kind);
}

std::string ReportFile()
{
    std::ifstream file(Platform::UStringToUtf8(ApplicationInfoPath()));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class AssertTest : public testing::Test
{
protected:
    AssertTest() { InitDbgHelp(); }
    ~AssertTest() override { DoneDbgHelp(); }
};

}  // namespace

TEST_F(AssertTest, ReportOnlyKindsReturnAfterWriting)
{
    if (!Testing::InFreshProcess())
        return;
    // 7 stands for a kind without a branch of its own: it must behave like AssertReportOnly. The
    // capture is made anew per round, so one line is expected both times.
    for (const std::uint8_t kind : {AssertReportOnly, std::uint8_t{7}}) {
        Platform::TDebugOutputCapture capture;
        EXPECT_NO_THROW(FailCheck(kind));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0], ExpectedText);
    }
    const std::string report = ReportFile();
    const std::string expected = Platform::UStringToUtf8(ExpectedText);
    // The distance from the last copy to the end equals the text's own length, so nothing may
    // follow it in the file.
    EXPECT_EQ(report.size() - report.rfind(expected), expected.size());
}

TEST_F(AssertTest, WithoutMessageTheLineIsLeftOut)
{
    Platform::TDebugOutputCapture capture;
    AssertionFailed("a.cpp", "F", 1, "x", u"", AssertReportOnly);
    ASSERT_EQ(capture.Lines().size(), 1u);
    // Without a message the blank lines around it go too, and File follows the heading directly.
    EXPECT_EQ(capture.Lines()[0],
              u"\n\nAssertion failed:\nFile: a.cpp\nFunction: F\nLine: 1\nCondition: x\n\n");
}

TEST_F(AssertTest, BreakKindRaisesWithoutDebugger)
{
    // Holds only while no debugger watches the run. The exception carries the whole report, not
    // just the message.
    try {
        FailCheck(AssertBreakOrRaise);
        FAIL() << "nothing raised";
    } catch (const Platform::Exception& error) {
        EXPECT_EQ(error.Message(), ExpectedText);
    }
}

TEST_F(AssertTest, ShowKindShowsTheStackOnTheMainThread)
{
    Testing::TScriptedPresenter presenter;
    // The answer must be scripted before FailCheck, which asks the presenter while it runs.
    presenter.Expect(0x20000000, 1);
    FailCheck(AssertShowWithStack);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    const Platform::Ui::TMsgRequest& request = presenter.Requests()[0];
    EXPECT_EQ(request.Letters, u"O");
    EXPECT_EQ(request.Text.rfind(ExpectedText + u"Stack: \n\n", 0), 0u);
    EXPECT_NE(request.Text.find(u" Stack trace for thread("), UString::npos);
    EXPECT_NE(request.Text.find(u"\nCallStack 00: "), UString::npos);
}

TEST_F(AssertTest, ShowKindRaisesOnOtherThreads)
{
    std::promise<UString> message;
    // The worker catches its own exception, because one that leaves a std::thread ends the
    // process. The promise carries the text to the test's thread, and "nothing raised" keeps get()
    // from waiting forever if FailCheck returns.
    std::thread worker([&] {
        try {
            FailCheck(AssertShowWithStack);
            message.set_value(u"nothing raised");
        } catch (const Platform::Exception& error) {
            message.set_value(error.Message());
        }
    });
    const UString text = message.get_future().get();
    worker.join();
    EXPECT_EQ(text.rfind(ExpectedText + u"Stack: \n\n", 0), 0u) << Platform::UStringToUtf8(text);
    EXPECT_NE(text.find(u"\nCallStack 00: "), UString::npos);
}
