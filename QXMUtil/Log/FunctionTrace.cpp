#include "FunctionTrace.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxminfo_ns {

using Platform::UString;

namespace {

constexpr std::uint32_t TraceLineLevel = 5;
constexpr std::int64_t LongCallMs = 199;

}  // namespace

// Worker threads trace too, while the main thread may be ending the formatter.
TQXMFI::TQXMFI(const char16_t* name)
{
    if (const TInfoFormatterUse formatter; formatter)
        formatter->EnterFunction(name);
}

TQXMFI::~TQXMFI()
{
    if (const TInfoFormatterUse formatter; formatter)
        formatter->LeaveFunction();
}

void TQXMInfoFormatter::EnterFunction(const char16_t* name)
{
    if ((FSettings.MsgFilter & LogCallStack) == 0)
        return;
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    TQXMThreadStack& stack = FThreadStacks[Platform::GetCurrentThreadId()];
    const std::int32_t depth = stack.Depth++;
    if (static_cast<std::uint32_t>(depth) >= static_cast<std::uint32_t>(FSettings.MaxTracedDepth))
        return;
    stack.Items.push_back({name, Platform::QueryPerformanceCounter()});
    if ((FSettings.MsgFilter & 0xFF) < TraceLineLevel)
        return;
    UString line = LinePrefix(u'>', u"STACK");
    line += u' ';
    line += name;
    OutputLine(FSettings.MsgFilter, line);
}

void TQXMInfoFormatter::LeaveFunction()
{
    if ((FSettings.MsgFilter & LogCallStack) == 0)
        return;
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    TQXMThreadStack& stack = FThreadStacks[Platform::GetCurrentThreadId()];
    const std::int32_t depth = stack.Depth--;
    // Only an entry within the traced depth made an item; a leave without one (tracing
    // switched on inside the scope) must not remove an outer call's item.
    if (static_cast<std::uint32_t>(depth) > static_cast<std::uint32_t>(FSettings.MaxTracedDepth)
        || stack.Items.empty())
        return;
    if ((FSettings.MsgFilter & 0xFF) >= TraceLineLevel) {
        const TQXMStackItem& top = stack.Items.back();
        const std::int64_t elapsedMs =
            (Platform::QueryPerformanceCounter() - top.EntryTime) / FClock.TicksPerMs();
        UString line = LinePrefix(u'<', u"STACK");
        line += u' ';
        line += top.Name;
        line += Platform::Format(u"  (%lldms)", elapsedMs);
        OutputLine(FSettings.MsgFilter, line);
        if (elapsedMs > LongCallMs)
            PrintMessage(LogThreads | LogLevelWarning, u"!!!! LONG TERM call (%lli ms)", elapsedMs);
    }
    stack.Items.pop_back();
}

void TQXMInfoFormatter::DumpThreadStates()
{
    PrintMessage(LogGeneral | LogLevelCritical, u"current thread states:");
    const std::int64_t now = Platform::QueryPerformanceCounter();
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    for (const auto& [threadId, stack] : FThreadStacks) {
        if (stack.Items.empty())
            continue;
        UString line = Platform::Format(u"ThreadID: %04x - ", threadId & 0xFFFF);
        for (const TQXMStackItem& item : stack.Items) {
            line += item.Name;
            line += Platform::Format(u"(%lldms) ->", (now - item.EntryTime) / FClock.TicksPerMs());
        }
        PrintMessage(LogGeneral | LogLevelCritical, u"%s", line);
    }
}

}  // namespace Qxminfo_ns
