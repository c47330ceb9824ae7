#pragma once

#include <QXMUtil/Log/LogFlags.h>

#include <cstdint>

namespace Csstandin_ns {

/// The flags of the stand-in's log lines.
constexpr std::uint32_t StandInLog = Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo;

}  // namespace Csstandin_ns
