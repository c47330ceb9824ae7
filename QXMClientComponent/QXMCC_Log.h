#pragma once

#include <Platform/Base/Variant.h>
#include <QXMClientComponent/QXMCC_Status.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Qxmcc_ns {

/// A line of the client's log.
template <class... TArgs>
void Log(std::uint32_t flags, const char16_t* format, const TArgs&... args)
{
    Qxminfo_ns::LogMessage(flags, format, args...);
}

/// A server call counts as done only when both its COM result and its state say so.
inline bool Succeeded(Platform::Com::HRESULT result, std::int32_t state)
{
    return result == Platform::Com::S_OK && state == dssOK;
}

}  // namespace Qxmcc_ns
