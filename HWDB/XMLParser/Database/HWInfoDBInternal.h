#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWPartInfo;
class THWPartInfo;

// What the database's source files share; no header outside them includes this one.
namespace HWInfoDBDetail {

constexpr std::uint32_t LogInfo = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
constexpr std::uint32_t LogError = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t LogDebug = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr char16_t ItemStatusName[] = u"RESOURCE.ITEMSTATUS";

/// The part's definition, or null.
THWPartInfo* PartOf(IHWPartInfo* part);

/// Erases every entry the test accepts, keeping the order of the rest.
template <class TTest>
void RemoveIf(Bo_ns::TObjectsList& list, TTest test)
{
    for (auto entry = list.begin(); entry != list.end();) {
        if (test(*entry))
            entry = list.Erase(entry);
        else
            ++entry;
    }
}

/// The prefix, a dot, the name and the suffix.
Platform::UString PrefixedName(Platform::UStringView prefix,
                               Platform::UStringView name,
                               Platform::UStringView suffix);

}  // namespace HWInfoDBDetail

}  // namespace Hwinfo_ns
