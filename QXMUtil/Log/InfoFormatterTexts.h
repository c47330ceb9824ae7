#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxminfo_ns {

/// The message that explains the trace options of the command line.
inline constexpr std::uint32_t InfoFormatterUsageMessageId = 0x81000004;
extern const char16_t* const InfoFormatterUsageText;

struct TQXMMessageEntry;

/// The formatter's own messages: the first table of eight, then one of three.
extern const TQXMMessageEntry InfoFormatterMessages[8];
extern const TQXMMessageEntry InfoFormatterMoreMessages[3];

inline constexpr std::uint32_t MsgIdUnknownErrorFormFailed = 0xA1000006;
inline constexpr std::uint32_t MsgIdEmptyMessageList = 0xA1000005;
inline constexpr std::uint32_t MsgIdDuplicateMessage = 0xA1000007;

/// "Warning (1)", "Confirmation (3)", "Information (4)", "Error (5)", else "QXMMsgForm (k)".
Platform::UString MessageCaption(std::int32_t kind);

}  // namespace Qxminfo_ns
