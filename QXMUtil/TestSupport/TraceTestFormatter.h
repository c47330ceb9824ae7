#pragma once

#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <vector>

/// The captured formatter of one test with the clocks fixed.
class TTraceTestFormatter
{
public:
    // 2024-05-17 14:03:07.123456 UTC.
    static constexpr std::int64_t StartWallUs = 1715954587'123456;
    static constexpr std::int64_t StartCounter = 5'000'000'000;

    explicit TTraceTestFormatter(std::initializer_list<Platform::UString> arguments)
        : FClock(StartCounter, StartWallUs)
        , FClockScope(FClock)
        , FFormatter(arguments)
    {
    }

    TTraceTestFormatter(const TTraceTestFormatter&) = delete;
    TTraceTestFormatter& operator=(const TTraceTestFormatter&) = delete;

    Platform::TManualTimeSource& Clock() { return FClock; }
    void AdvanceMs(std::int64_t ms) { FClock.Advance(ms * 1000); }
    void Clear() { FFormatter.Clear(); }

    /// The captured lines without the time stamp and its two blanks.
    std::vector<Platform::UString> Lines() const
    {
        std::vector<Platform::UString> lines;
        for (const Platform::UString& line : FFormatter.Lines())
            lines.push_back(line.size() > StampLength ? line.substr(StampLength) : line);
        return lines;
    }

    bool HasLineContaining(Platform::UStringView text) const
    {
        for (const Platform::UString& line : Lines()) {
            if (line.find(text) != Platform::UString::npos)
                return true;
        }
        return false;
    }

    static Platform::UString ThreadTag(std::uint32_t threadId = Platform::GetCurrentThreadId())
    {
        return Platform::Format(u"<%04x>", threadId & 0xFFFF);
    }

private:
    static constexpr std::size_t StampLength = 28;  // "yyyy-mm-dd hh:nn:ss.uuuuuu" + 2 blanks

    Platform::TManualTimeSource FClock;
    Platform::TTimeSourceScope FClockScope;
    TCapturedFormatter FFormatter;  // after the clock: the header takes its stamps
};

/// Empties the registry folder for the life of a test, so that settings one test seeds never
/// reach another test run in the same process.
class TCleanRegistryFolder
{
public:
    TCleanRegistryFolder() { Wipe(); }
    ~TCleanRegistryFolder() { Wipe(); }
    TCleanRegistryFolder(const TCleanRegistryFolder&) = delete;
    TCleanRegistryFolder& operator=(const TCleanRegistryFolder&) = delete;

private:
    static void Wipe()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Platform::UStringToUtf8(Platform::RegistryFolder()), ignored);
    }
};

/// Writes a root's registry file as a user or an installer would.
inline void SeedRegistryFile(Platform::HKEY root, const std::string& text)
{
    ::mkdir(Platform::UStringToUtf8(Platform::RegistryFolder()).c_str(), 0700);
    std::ofstream(Platform::UStringToUtf8(Platform::RegistryFileName(root)), std::ios::binary)
        << "; qxm registry 1\n"
        << text;
}
