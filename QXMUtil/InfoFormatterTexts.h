#pragma once

#include <cstdint>

namespace Qxminfo_ns {

/// The message that explains the trace options of the command line.
inline constexpr std::uint32_t InfoFormatterUsageMessageId = 0x81000004;
extern const char16_t* const InfoFormatterUsageText;

}  // namespace Qxminfo_ns
