#include <Platform/Base/Guid.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Testing/FreshProcess.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Known(std::uint32_t id)
{
    const Platform::UString text = Qxminfo_ns::InfoFormatter->GetMessageText(id);
    return text.ends_with(u"Unknown error") ? "unknown" : "known";
}

// Notes, as its own component starts, which of the two tables the formatter knows.
class TCheckingApp : public Qxmutil_ns::TQXMAppBase
{
public:
    explicit TCheckingApp(std::vector<std::string>& journal)
        : FJournal(journal)
    {}
    bool StartupService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override
    {
        FJournal.push_back("before: parser " + Known(Qxmparser::QXM_MSG_PARSER_UNHANDLED_STATE)
                           + ", application " + Known(Qxmutil_ns::QXM_MSG_UNEXPECTED_ERROR));
        const bool started = TQXMAppBase::StartupService(app, classID);
        FJournal.push_back("after: application " + Known(Qxmutil_ns::QXM_MSG_UNEXPECTED_ERROR));
        return started;
    }

private:
    std::vector<std::string>& FJournal;
};

}  // namespace

// The program's start, as its main function runs it: the parser's table is registered
// before the application object starts, which registers its own table then.
TEST(ParserProgramStartTest, TheParserTableComesBeforeTheApplicationTable)
{
    if (!Testing::InFreshProcess())
        return;
    std::vector<std::string> journal;
    {
        const char* const argv[] = {"qxm_data_tests"};
        Bo_ns::TQXMStartup startup;
        startup.StartPlatform(1, argv, u"MAIN_TEST");
        startup.StartTraceLog();
        ASSERT_TRUE(Qxmparser::RegisterParserMessages());
        startup.StartFramework(Bo_ns::QXMDataFramework());
        startup.StartApp(std::make_unique<TCheckingApp>(journal));
        startup.Stop();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"before: parser known, application unknown",
                                                 "after: application known"}));
}
