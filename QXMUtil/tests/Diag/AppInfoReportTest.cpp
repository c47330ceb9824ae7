/*
 * Pins the report file that WriteApplicationInfo builds up: its name, its heading, the layout of a
 * report, the limit of sixteen reports and the result of two threads writing at once. The tests
 * that write go on only where Testing::InFreshProcess() answers true, because the heading and the
 * count of reports belong to one process run and other tests would already have used them. They
 * write through TQXMInfoFormatter, then read the whole file back as bytes and compare it.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Diag/AppInfoReport.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Testing/FreshProcess.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TQXMInfoFormatter;

namespace {

// 2024-05-17 14:03:07.123456 UTC; the test main runs in UTC.
constexpr std::int64_t ReportWallUs = 1715954587'123456;

// Both line breaks belong to the separator, so a report without a final line break is closed by
// the next separator, and the last report ends the file without one.
const std::string Dashes = "\n----------------------------------------------------------\n";

// Binary mode keeps the line breaks as they were written. A file that cannot be opened gives an
// empty string, which then fails the caller's comparison.
std::string ReportFileText()
{
    std::ifstream file(Platform::UStringToUtf8(Qxmutil_ns::ApplicationInfoPath()),
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(AppInfoReportTest, FileNameDropsTheFirstExeOnly)
{
    struct TCase
    {
        const char16_t* Program;
        const char16_t* Expected;
    };
    // The match ignores case and takes the first hit, not the last: "tool.EXE.exe" loses ".EXE"
    // and keeps ".exe". A name without the extension stays whole.
    const TCase cases[] = {
        {u"app.exe", u"app-4711.DMP"},
        {u"tool.EXE.exe", u"tool.exe-4711.DMP"},
        {u"Viewer.Exe", u"Viewer-4711.DMP"},
        {u"quorvel", u"quorvel-4711.DMP"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Program));
        EXPECT_EQ(Qxmutil_ns::ApplicationInfoFileName(c.Program, 4711), c.Expected);
    }
}

TEST(AppInfoReportTest, FirstReportCarriesTheRunHeading)
{
    if (!Testing::InFreshProcess())
        return;
    // The clock stands still for both reports, so both stamps must read the same; 123456
    // microseconds appear as .123.
    Platform::TManualTimeSource clock(1'000'000'000, ReportWallUs);
    const Platform::TTimeSourceScope clockScope(clock);
    const UString expectedName = Platform::ExtractFileName(Platform::GetModuleFileName())
                                 + Platform::Format(u"-%u.DMP", Platform::GetCurrentProcessId());
    EXPECT_EQ(Qxmutil_ns::ApplicationInfoPath(), Platform::LogFolder() + expectedName);

    TQXMInfoFormatter::WriteApplicationInfo(u"first report");
    TQXMInfoFormatter::WriteApplicationInfo(u"second report");

    const std::string expected =
        Dashes + "\nApplication infos" + Dashes + "\n\n[AppPath] "
        + Platform::UStringToUtf8(Platform::GetModuleFileName()) + "\n\nVersion data:\n"
        + "[INFO] Number of found strings: 7\n" + "[DATA] CompanyName     : \"QXM\"\n"
        + "[DATA] FileDescription : \"qxm_util_tests\"\n"
        + "[DATA] FileVersion     : \"" QXM_TEST_PROJECT_VERSION "\"\n"
        + "[DATA] InternalName    : \"qxm_util_tests\"\n"
        + "[DATA] OriginalFilename: \"qxm_util_tests\"\n" + "[DATA] ProductName     : \"Quorvel\"\n"
        + "[DATA] ProductVersion  : \"" QXM_TEST_PROJECT_VERSION "\"\n" + Dashes
        + "2024-05-17 14:03:07.123\nfirst report" + Dashes
        + "2024-05-17 14:03:07.123\nsecond report";
    EXPECT_EQ(ReportFileText(), expected);
}

TEST(AppInfoReportTest, SeventeenthReportIsNotWritten)
{
    if (!Testing::InFreshProcess())
        return;
    // Counting from 1 makes the number in the text the position of the report, and the closing #
    // keeps #1# from matching #16#.
    for (int i = 1; i <= 17; ++i)
        TQXMInfoFormatter::WriteApplicationInfo(Platform::Format(u"report #%d#", i));
    const std::string text = ReportFileText();
    EXPECT_EQ(Occurrences(text, "\nApplication infos"), 1u);
    EXPECT_EQ(Occurrences(text, "report #"), 16u);
    EXPECT_NE(text.find("report #16#"), std::string::npos);
    EXPECT_EQ(text.find("report #17#"), std::string::npos);
}

TEST(AppInfoReportTest, ConcurrentReportsDoNotMix)
{
    if (!Testing::InFreshProcess())
        return;
    // Two threads with 8 reports come to exactly 16, the most a run writes, so no report is
    // missing because of the limit.
    constexpr int PerThread = 8;
    // The long text between two equal tags makes a write by the other thread in the middle break
    // the match.
    const std::string filler(3000, 'x');
    const auto writer = [&](char tag) {
        for (int i = 0; i < PerThread; ++i)
            TQXMInfoFormatter::WriteApplicationInfo(
                Platform::Utf8ToUString(std::string(1, tag) + filler + tag));
    };
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    first.join();
    second.join();
    const std::string text = ReportFileText();
    EXPECT_EQ(Occurrences(text, "A" + filler + "A"), static_cast<std::size_t>(PerThread));
    EXPECT_EQ(Occurrences(text, "B" + filler + "B"), static_cast<std::size_t>(PerThread));
    // rfind from position 0 tests the start of the file: the heading comes first whichever thread
    // wins.
    EXPECT_EQ(text.rfind(Dashes + "\nApplication infos", 0), 0u);
}
