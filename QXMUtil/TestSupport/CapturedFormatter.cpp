#include "CapturedFormatter.h"

#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

void SetTestCommandLine(std::initializer_list<Platform::UString> arguments)
{
    std::vector<Platform::UString> line{u"/opt/qxm/quorvel"};
    line.insert(line.end(), arguments);
    Platform::SetCommandLine(line);
}

TCapturedFormatter::TCapturedFormatter(std::initializer_list<Platform::UString> arguments)
{
    SetTestCommandLine(arguments);
    Qxminfo_ns::InitInfoFormatter();
    FCapture.Clear();
}

TCapturedFormatter::~TCapturedFormatter()
{
    Qxminfo_ns::DoneInfoFormatter();
    Platform::SetCommandLine(std::vector<Platform::UString>{});
}

std::vector<Platform::UString> TCapturedFormatter::LinesWith(Platform::UStringView part) const
{
    std::vector<Platform::UString> found;
    for (const Platform::UString& line : FCapture.Lines()) {
        if (line.find(part) != Platform::UString::npos)
            found.push_back(line);
    }
    return found;
}

std::vector<std::string> TCapturedFormatter::TailsFrom(std::string_view text) const
{
    std::vector<std::string> found;
    for (const Platform::UString& line : FCapture.Lines()) {
        const std::string utf8 = Platform::UStringToUtf8(line);
        if (const auto at = utf8.find(text); at != std::string::npos)
            found.push_back(utf8.substr(at));
    }
    return found;
}
