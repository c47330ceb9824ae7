#include <Platform/System/Folders.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/Startup.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Testing/FreshProcess.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::TGUID;

namespace {

const TGUID FirstID = {0x51515151, 0x1, 0x1, {1, 2, 3, 4, 5, 6, 7, 8}};
const TGUID FailingID = {0x52525252, 0x2, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

// A component that notes its start and stop, or throws from its start.
class TJournalService : public Qxmutil_ns::TQXMAppServiceBase
{
public:
    TJournalService(std::vector<std::string>& journal, std::string name, bool throws)
        : FJournal(journal)
        , FName(std::move(name))
        , FThrows(throws)
    {}
    bool StartService(Qxmutil_ns::IQXMApp*, const TGUID&) override
    {
        if (FThrows)
            throw std::runtime_error("start of " + FName + " failed");
        FJournal.push_back("start " + FName);
        return true;
    }
    bool StopService(Qxmutil_ns::IQXMApp*, const TGUID&) override
    {
        FJournal.push_back("stop " + FName);
        return true;
    }

private:
    std::vector<std::string>& FJournal;
    std::string FName;
    bool FThrows;
};

// The real framework, its starts and stops noted.
class TJournalFramework : public Qxmutil_ns::IQXMDataFramework
{
public:
    explicit TJournalFramework(std::vector<std::string>& journal)
        : FJournal(journal)
    {}
    void Start() override
    {
        QXMDataFramework().Start();
        FJournal.push_back(IsQXMDataInitialized() ? "start data" : "start data failed");
    }
    void Stop() override
    {
        FJournal.push_back(IsQXMDataInitialized() ? "stop data" : "stop data (not running)");
        QXMDataFramework().Stop();
    }

private:
    std::vector<std::string>& FJournal;
};

std::string ReadFile(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// The start of every part of a program and their ends in reverse order, whatever leaves the
// scope of the start-up object; the test needs the process-wide parts to itself.
TEST(StartupTest, AnExceptionFromTheApplicationsStartStillEndsEveryPartInReverseOrder)
{
    if (!Testing::InFreshProcess())
        return;
    std::vector<std::string> journal;
    TJournalService first(journal, "first", false);
    TJournalService failing(journal, "failing", true);
    TJournalFramework framework(journal);
    // The framework of the test process was never started, so the broker must not exist.
    ASSERT_FALSE(TQXMClassBroker::InstanceExists());
    const char* const argv[] = {"qxm_data_tests", "-file:startup", "-debug:0x105"};
    std::string logName;
    bool thrown = false;
    try {
        TQXMStartup startup;
        startup.StartPlatform(3, argv, u"MAIN_TEST");
        startup.StartTraceLog();
        ASSERT_NE(Qxminfo_ns::InfoFormatter, nullptr);
        logName = Platform::UStringToUtf8(Platform::LogFolder()
                                          + Qxminfo_ns::InfoFormatter->MakeLogFileName(0));
        startup.StartFramework(framework);
        EXPECT_TRUE(TQXMClassBroker::InstanceExists());
        EXPECT_EQ(Qxmutil_ns::GetQXMDataFramework(), &framework);
        auto app = std::make_unique<Qxmutil_ns::TQXMAppBase>();
        app->RegisterComponent({u"First", &first, 0, false, &FirstID});
        app->RegisterComponent({u"Failing", &failing, 0, false, &FailingID});
        startup.StartApp(std::move(app));
        ADD_FAILURE() << "the start should have thrown";
    } catch (const std::runtime_error& error) {
        thrown = true;
        EXPECT_STREQ(error.what(), "start of failing failed");
    }
    EXPECT_TRUE(thrown);

    // The application's own component starts the framework again (nothing happens) and stops
    // it last of the components; the framework's own end finds it stopped.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start data", "start data", "start first", "stop first",
                                        "stop data", "stop data (not running)"}));
    EXPECT_FALSE(IsQXMDataInitialized());
    EXPECT_FALSE(TQXMClassBroker::InstanceExists());
    EXPECT_EQ(Qxmutil_ns::GetQXMDataFramework(), nullptr);
    EXPECT_EQ(GetProcessQXMApp(), nullptr);
    EXPECT_EQ(Qxminfo_ns::InfoFormatter, nullptr);

    const std::string log = ReadFile(logName);
    const std::size_t stopFirst = log.find("Shutdown component First finished");
    const std::size_t stopped = log.find("RUNTIME PROTOCOL STOPPED");
    ASSERT_NE(stopFirst, std::string::npos) << logName << ": " << log;
    ASSERT_NE(stopped, std::string::npos) << log;
    EXPECT_LT(stopFirst, stopped);
    std::remove(logName.c_str());
}

TEST(StartupDeathTest, ThePlatformsStartIgnoresTheFileSizeSignal)
{
    // A save past a file-size limit must fail like one on a full disk; the write itself is
    // tested with the platform.
    const auto startAndAsk = [] {
        TQXMStartup startup;
        const char* const argv[] = {"qxm_data_tests"};
        startup.StartPlatform(1, argv, u"MAIN_TEST");
        std::_Exit(std::signal(SIGXFSZ, SIG_DFL) == SIG_IGN ? 0 : 1);
    };
    EXPECT_EXIT(startAndAsk(), testing::ExitedWithCode(0), "");
}
