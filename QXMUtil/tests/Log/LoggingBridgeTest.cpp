#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/DynLib.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LoggingBridge.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Platform::UString;

namespace {

using TModuleLog = bool (*)(const char16_t*, std::uint32_t, const char16_t*);
using TModuleFilter = std::uint32_t (*)();

// The trace log filters category 0x8000 up to the information level; a small library
// module is loaded as the program would load one of its family.
class LoggingBridgeTest : public testing::Test
{
protected:
    LoggingBridgeTest()
        : FModule(Platform::ExtractFilePath(Platform::GetModuleFileName())
                  + Platform::Utf8ToUString(QXM_BRIDGE_TEST_MODULE_NAME))
    {}

    std::vector<UString> LinesWith(const UString& part) const { return FLog.LinesWith(part); }

    TCapturedFormatter FLog{u"-debug:0x8004"};
    Platform::TDynLib FModule;
};

}  // namespace

TEST_F(LoggingBridgeTest, TheProgramExportsTheBridge)
{
    EXPECT_EQ(Platform::FindMainModuleExport("QIFF_Log"), reinterpret_cast<void*>(&QIFF_Log));
    EXPECT_EQ(Platform::FindMainModuleExport("QIFF_GetMsgFilter"),
              reinterpret_cast<void*>(&QIFF_GetMsgFilter));
}

TEST_F(LoggingBridgeTest, AModuleLogsIntoTheProgramsTraceLog)
{
    ASSERT_TRUE(FModule.Loaded()) << Platform::UStringToUtf8(Platform::LastErrorText());
    const auto log = reinterpret_cast<TModuleLog>(
        Platform::GetProcAddress(FModule.Handle(), "QxmTestModuleLog"));
    const auto filter = reinterpret_cast<TModuleFilter>(
        Platform::GetProcAddress(FModule.Handle(), "QxmTestModuleFilter"));
    ASSERT_NE(log, nullptr);
    ASSERT_NE(filter, nullptr);

    EXPECT_EQ(filter(), 0x8004u);
    EXPECT_TRUE(log(u"IFF", 0x8004, u"passes the filter"));
    EXPECT_TRUE(log(u"IFF", 0x8005, u"too detailed"));
    EXPECT_TRUE(log(u"IFF", 0x2002, u"other category"));
    EXPECT_TRUE(log(nullptr, 0x8003, nullptr));

    const std::vector<UString> passed = LinesWith(u"IFF passes the filter");
    ASSERT_EQ(passed.size(), 1u);
    // The program's own prefix: time stamp, thread and level word before "<tag> <text>".
    EXPECT_NE(passed[0].find(u" INFO   IFF passes the filter"), UString::npos)
        << Platform::UStringToUtf8(passed[0]);
    EXPECT_TRUE(LinesWith(u"too detailed").empty());
    EXPECT_TRUE(LinesWith(u"other category").empty());
    EXPECT_EQ(LinesWith(u" WARN    ").size(), 1u);
}

TEST(LoggingBridgeWithoutFormatterTest, NothingIsWrittenAndTheFilterIsZero)
{
    Platform::TDebugOutputCapture capture;
    QIFF_Log(u"IFF", 0xFFFFFFF0, u"no formatter yet");
    EXPECT_EQ(QIFF_GetMsgFilter(), 0u);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LoggingBridgeModuleSideTest, LevelNames)
{
    const std::pair<std::uint32_t, UString> cases[] = {
        {0, u"COMMON"},      {1, u"CRIT"},
        {2, u"ERROR"},       {3, u"WARN"},
        {4, u"INFO"},        {5, u"DEBUG"},
        {6, u"DEBUGHEAVY"},  {7, u"DEBUGHEAVY"},
        {15, u"DEBUGHEAVY"}, {0xFFFFFFFFu, u"DEBUGHEAVY"},
    };
    for (const auto& [value, name] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(UString(Qxminfo_ns::QIFFLevelName(value)), name);
    }
}

TEST(LoggingBridgeModuleSideTest, WithoutTheProgramALineGoesToTheDebuggerOutput)
{
    Platform::TDebugOutputCapture capture;
    // The level comes from the level bits, not from the category.
    Qxminfo_ns::QIFFDebugOutput(u"IFF", 0x8003, u"module line");
    Qxminfo_ns::QIFFDebugOutput(u"TFT", 0x0002, UString(5000, u'x'));
    const std::vector<UString> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"WARN IFF module line");
    EXPECT_EQ(lines[1].size(), 4095u);
    EXPECT_EQ(lines[1].substr(0, 11), u"ERROR TFT x");
}

TEST_F(LoggingBridgeTest, TheModuleSideFindsTheProgramsBridge)
{
    EXPECT_TRUE(Qxminfo_ns::QIFFIsAvailable());
    EXPECT_EQ(Qxminfo_ns::QIFFGetMsgFilter(), 0x8004u);

    Qxminfo_ns::QIFFForwardLog(u"IFF", 0x8004, u"forwarded line");
    Qxminfo_ns::QIFFForwardLog(u"IFF", 0x8005, u"filtered by the program");
    const std::vector<UString> passed = LinesWith(u"IFF forwarded line");
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NE(passed[0].find(u" INFO   IFF forwarded line"), UString::npos)
        << Platform::UStringToUtf8(passed[0]);
    EXPECT_TRUE(LinesWith(u"filtered by the program").empty());
}
