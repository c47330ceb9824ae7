#include "TraceTestFormatter.h"

#include <Platform/Text/Format.h>

namespace {

constexpr std::size_t StampLength = 28;  // "yyyy-mm-dd hh:nn:ss.uuuuuu" + 2 blanks

}  // namespace

TTraceTestFormatter::TTraceTestFormatter(std::initializer_list<Platform::UString> arguments)
    : FClock(StartCounter, StartWallUs)
    , FClockScope(FClock)
    , FFormatter(arguments)
{}

std::vector<Platform::UString> TTraceTestFormatter::Lines() const
{
    std::vector<Platform::UString> lines;
    for (const Platform::UString& line : FFormatter.Lines())
        lines.push_back(line.size() > StampLength ? line.substr(StampLength) : line);
    return lines;
}

bool TTraceTestFormatter::HasLineContaining(Platform::UStringView text) const
{
    for (const Platform::UString& line : Lines()) {
        if (line.find(text) != Platform::UString::npos)
            return true;
    }
    return false;
}

Platform::UString TTraceTestFormatter::ThreadTag(std::uint32_t threadId)
{
    return Platform::Format(u"<%04x>", threadId & 0xFFFF);
}
