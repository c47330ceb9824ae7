#pragma once

#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// The process-wide formatter made from a command line for one test, its lines captured from
/// the debugger output. The program path comes first; the arguments follow.
class TCapturedFormatter
{
public:
    explicit TCapturedFormatter(std::initializer_list<Platform::UString> arguments)
    {
        std::vector<Platform::UString> line{u"/opt/qxm/quorvel"};
        line.insert(line.end(), arguments);
        Platform::SetCommandLine(line);
        Qxminfo_ns::InitInfoFormatter();
        FCapture.Clear();
    }
    ~TCapturedFormatter()
    {
        Qxminfo_ns::DoneInfoFormatter();
        Platform::SetCommandLine(std::vector<Platform::UString>{});
    }
    TCapturedFormatter(const TCapturedFormatter&) = delete;
    TCapturedFormatter& operator=(const TCapturedFormatter&) = delete;

    void Clear() { FCapture.Clear(); }
    std::vector<Platform::UString> Lines() const { return FCapture.Lines(); }

    /// The whole lines that contain the text.
    std::vector<Platform::UString> LinesWith(Platform::UStringView part) const
    {
        std::vector<Platform::UString> found;
        for (const Platform::UString& line : FCapture.Lines()) {
            if (line.find(part) != Platform::UString::npos)
                found.push_back(line);
        }
        return found;
    }

    /// The lines that contain the text, each from the text on (stamp and thread cut away).
    std::vector<std::string> TailsFrom(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const Platform::UString& line : FCapture.Lines()) {
            const std::string utf8 = Platform::UStringToUtf8(line);
            if (const auto at = utf8.find(text); at != std::string::npos)
                found.push_back(utf8.substr(at));
        }
        return found;
    }

private:
    Platform::TDebugOutputCapture FCapture;
};
