#include <Platform/Base/LastError.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/DynLib.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;
using Qxmutil_ns::TQXMProcessInfo;

namespace {

// The trace log takes every line of category 0x8000 and 0x100; lines go to the captured
// debugger output.
class ProcessToolsTest : public testing::Test
{
protected:
    int CountLinesWith(const UString& part) const
    {
        return static_cast<int>(FLog.LinesWith(part).size());
    }

    TCapturedFormatter FLog{u"-debug:0x8105"};
};

UString OwnProgramName()
{
    return Platform::ExtractFileName(Platform::GetModuleFileName());
}

}  // namespace

TEST_F(ProcessToolsTest, RunningInstancesMatchTheWholeNameOrAPart)
{
    const UString own = OwnProgramName();
    // Lower case on purpose: both sides are upper-cased before they are compared.
    UString ownLower = own;
    for (char16_t& c : ownLower) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    const UString part = own.substr(1, own.size() - 2);

    std::vector<Qxmutil_ns::TQXMRunningInstance> list;
    EXPECT_GE(TQXMProcessInfo::CountRunningInstances(ownLower, &list, false), 1);
    const auto self = std::find_if(list.begin(), list.end(), [](const auto& entry) {
        return entry.ProcessId == Platform::GetCurrentProcessId();
    });
    ASSERT_NE(self, list.end());
    EXPECT_EQ(self->Path, Platform::GetModuleFileName());
    EXPECT_GE(CountLinesWith(u"is equal"), 1);

    EXPECT_EQ(TQXMProcessInfo::CountRunningInstances(part, nullptr, false), 0);
    FLog.Clear();
    EXPECT_GE(TQXMProcessInfo::CountRunningInstances(part, nullptr, true), 1);
    // Without a list the matches are only counted.
    EXPECT_EQ(CountLinesWith(u"is equal"), 0);
    EXPECT_EQ(CountLinesWith(u"search process-name by process-ids("), 1);
}

TEST_F(ProcessToolsTest, AModuleIsCountedOncePerProcess)
{
    // A private copy of a module, so no other test process can have it loaded.
    const std::string copy = Testing::TestFolder() + "counted-module.so";
    std::filesystem::copy_file(
        Platform::UStringToUtf8(Platform::ExtractFilePath(Platform::GetModuleFileName()))
            + QXM_BRIDGE_TEST_MODULE_NAME,
        copy);
    const UString path = Platform::Utf8ToUString(copy);
    EXPECT_EQ(TQXMProcessInfo::CountModuleLoaded(path, nullptr), 0);

    Platform::TDynLib first(path);
    Platform::TDynLib second(path);
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    std::vector<UString> names;
    EXPECT_EQ(TQXMProcessInfo::CountModuleLoaded(path, &names), 1);
    EXPECT_EQ(names, std::vector<UString>{OwnProgramName()});
    EXPECT_EQ(CountLinesWith(u"TQXMProcessInfo::CountModuleLoaded - Found module(" + path
                             + u") loaded in process(" + OwnProgramName() + u"/"),
              1);

    // A relative path (the test folder is the working directory) is logged in its full form.
    FLog.Clear();
    EXPECT_EQ(TQXMProcessInfo::CountModuleLoaded(u"counted-module.so", nullptr), 1);
    EXPECT_EQ(CountLinesWith(u"Found module(" + path + u") loaded in process("), 1);

    EXPECT_EQ(TQXMProcessInfo::CountModuleLoaded(u"/no/such/module.so", &names), 0);
}

TEST_F(ProcessToolsTest, PostingToAnotherProcessFindsNoWindow)
{
    EXPECT_FALSE(TQXMProcessInfo::PostMessageToProcess(4711, UString(u"TFormMain"), 0x401, 0, 0));
    EXPECT_FALSE(TQXMProcessInfo::PostMessageToProcess(4712, std::nullopt, 0x402, 0, 0));
    EXPECT_EQ(CountLinesWith(u"TQXMProcessInfo::PostMessageToProcess - Found NO window for "
                             u"procid(4711) and windowclass(TFormMain), msg-id(1025)!"),
              1);
    EXPECT_EQ(CountLinesWith(u"Found NO window for procid(4712) and windowclass(), msg-id(1026)!"),
              1);
}

TEST(ProcessToolsTraceTest, PostingToAnotherProcessIsATracedCall)
{
    TCapturedFormatter log{u"-debug:0x8205"};
    EXPECT_FALSE(TQXMProcessInfo::PostMessageToProcess(4713, UString(u"TFormMain"), 0x401, 0, 0));
    const std::vector<UString> lines = log.LinesWith(u"TQXMProcessInfo::PostMessageToProcess");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(u"STACK >"), UString::npos) << Platform::UStringToUtf8(lines[0]);
    EXPECT_NE(lines[1].find(u"Found NO window for procid(4713)"), UString::npos);
    EXPECT_NE(lines[2].find(u"STACK <"), UString::npos) << Platform::UStringToUtf8(lines[2]);
}

TEST_F(ProcessToolsTest, AFailedPostIsLoggedWithTheSystemError)
{
    EXPECT_FALSE(Qxmutil_ns::PostMessageChecked(0xFFFF0000u, 0x401, 2, 3, UString(u"Caller")));
    EXPECT_EQ(
        CountLinesWith(u"Caller - Failed to queue WM(0x00000401) WPARAM(0x00000002) "
                       u"LPARAM(0x00000003) WND(0xffff0000)-TID(0x00000000) : Error(0x00000578)"),
        1);
}

TEST_F(ProcessToolsTest, AFullQueueIsCountedReportedAndKept)
{
    std::map<Platform::UINT, int> received;
    Platform::TMessageWindow first([&](Platform::TMessage& message) { ++received[message.Msg]; });
    Platform::TMessageWindow second([&](Platform::TMessage& message) { ++received[message.Msg]; });
    for (int i = 0; i < 6000; ++i)
        ASSERT_TRUE(Platform::PostMessage(first.Handle(), 0x401, 0, 0));
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(Platform::PostMessage(first.Handle(), 0x402, 0, 0));
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(Platform::PostMessage(second.Handle(), 0x403, 0, 0));

    Testing::TScriptedPresenter presenter;
    presenter.Expect(0, 1);
    EXPECT_FALSE(Qxmutil_ns::PostMessageChecked(first.Handle(), 0x404, 0, 0));

    const UString tid = Platform::Format(u"tid(0x%04x)", Platform::MainThreadId());
    const UString dump =
        Platform::Format(u"\nMessage info dump for VCL-Mainthread wnd-count(2):"
                         u"\nMessages infos for window(0x%08x) %s all msg-cnt(9000)"
                         u"\n\tmsg-id(0x00000401) count(6000)\n\tmsg-id(0x00000402) count(3000)"
                         u"\nMessages infos for window(0x%08x) %s all msg-cnt(1000)"
                         u"\n\tmsg-id(0x00000403) count(1000)",
                         first.Handle(), tid, second.Handle(), tid);
    EXPECT_EQ(CountLinesWith(dump), 1);
    EXPECT_EQ(CountLinesWith(u"Failed to queue WM(0x00000404)"), 1);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text, u"VCL-Message queue Overrun!");

    // Nothing that waited was thrown away, and the dropped message never arrives.
    Platform::ProcessMessages();
    EXPECT_EQ(received,
              (std::map<Platform::UINT, int>{{0x401, 6000}, {0x402, 3000}, {0x403, 1000}}));
    EXPECT_TRUE(Qxmutil_ns::PostMessageChecked(first.Handle(), 0x404, 0, 0));
    Platform::ProcessMessages();
    EXPECT_EQ(received[0x404], 1);
}

TEST(ProcessToolsThreadTest, AThreadNameReachesTheSystem)
{
    std::string systemName;
    UString registered;
    std::thread worker([&] {
        Qxmutil_ns::SetThreadName("Z\xE4hler");  // code page 1252
        const std::uint32_t id = Platform::GetCurrentThreadId();
        std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
        std::getline(comm, systemName);
        registered = Platform::GetThreadName(id);
    });
    worker.join();
    EXPECT_EQ(systemName, "Z\xC3\xA4hler");
    EXPECT_EQ(registered, u"Z\u00E4hler");
}

TEST(ProcessToolsEnvironmentTest, AVariableExistsAlsoWhenEmpty)
{
    ::setenv("QXM_PT_EMPTY", "", 1);
    ::unsetenv("QXM_PT_UNSET");
    EXPECT_TRUE(Qxmutil_ns::EnvironmentVariableExists(UString(u"QXM_PT_EMPTY")));
    EXPECT_FALSE(Qxmutil_ns::EnvironmentVariableExists(UString(u"QXM_PT_UNSET")));
    EXPECT_FALSE(Qxmutil_ns::EnvironmentVariableExists(std::nullopt));
    ::unsetenv("QXM_PT_EMPTY");
}
