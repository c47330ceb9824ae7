/*
 * Sends log lines from a library module to the program's trace log, or to the debugger output when
 * the program exports no log function. Both look-ups go through one caching helper, so the search
 * by name is repeated only until the export is found. The two cached addresses are the only state
 * that changes, and being atomic they need no lock.
 */
#include "LoggingBridge.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/DynLib.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/LogFlags.h>

#include <atomic>
#include <string_view>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

using TQIFFLogFunction = void (*)(const char16_t*, std::uint32_t, const char16_t*);
using TQIFFFilterFunction = std::uint32_t (*)();

constexpr std::size_t QIFFMaxDebugLine = 4095;

constexpr UStringView QIFFLevelNames[] = {u"COMMON", u"CRIT",  u"ERROR",     u"WARN",
                                          u"INFO",   u"DEBUG", u"DEBUGHEAVY"};

// Two threads may look an export up at once; both store the same address.
std::atomic<void*> QIFFLogAddress{nullptr};
std::atomic<void*> QIFFFilterAddress{nullptr};

// A null result is not stored, so a failed search is tried again on the next call. The release
// store pairs with the acquire load.
void* QIFFCachedExport(std::atomic<void*>& cache, std::string_view name)
{
    void* address = cache.load(std::memory_order_acquire);
    if (!address) {
        address = Platform::FindMainModuleExport(name);
        if (address)
            cache.store(address, std::memory_order_release);
    }
    return address;
}

TQIFFLogFunction QIFFLogFunction()
{
    return reinterpret_cast<TQIFFLogFunction>(QIFFCachedExport(QIFFLogAddress, "QIFF_Log"));
}

}  // namespace

void QIFFForwardLog(UStringView tag, std::uint32_t flags, UStringView text)
{
    if (const TQIFFLogFunction log = QIFFLogFunction()) {
        // The export takes terminated texts.
        const UString tagText(tag);
        const UString lineText(text);
        log(tagText.c_str(), flags, lineText.c_str());
        return;
    }
    QIFFDebugOutput(tag, flags, text);
}

bool QIFFIsAvailable()
{
    return QIFFLogFunction() != nullptr;
}

std::uint32_t QIFFGetMsgFilter()
{
    // The cast has to match the export's real signature, no arguments and a 32-bit result, since
    // nothing checks it at run time.
    const auto filter = reinterpret_cast<TQIFFFilterFunction>(
        QIFFCachedExport(QIFFFilterAddress, "QIFF_GetMsgFilter"));
    return filter ? filter() : 0;
}

UStringView QIFFLevelName(std::uint32_t value)
{
    // Clamped so that the index stays inside the table: 6 and 9 both read entry 6, "DEBUGHEAVY".
    constexpr std::uint32_t last = std::size(QIFFLevelNames) - 1;
    return QIFFLevelNames[value > last ? last : value];
}

void QIFFDebugOutput(UStringView tag, std::uint32_t flags, UStringView text)
{
    UString line = Platform::Format(u"%s %s %s", QIFFLevelName(flags & LogLevelMask), tag, text);
    if (line.size() > QIFFMaxDebugLine)
        line.resize(QIFFMaxDebugLine);
    Platform::OutputDebugString(line);
}

}  // namespace Qxminfo_ns
