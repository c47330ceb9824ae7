#pragma once

#include <QXMUtil/Messages/MessageTable.h>

#include <cstdint>

namespace Qxmparser {

// The parser's messages: error dialogs (kind 5) of group 0x113.
constexpr std::uint32_t QXM_MSG_PARSER_UNHANDLED_STATE = 0xA1130001;
constexpr std::uint32_t QXM_MSG_PARSER_BRACKET_NEVER_CLOSED = 0xA1130010;
constexpr std::uint32_t QXM_MSG_PARSER_BRACKET_NEVER_OPENED = 0xA1130011;
constexpr std::uint32_t QXM_MSG_PARSER_INVALID_IDENTIFIER = 0xA1130020;
constexpr std::uint32_t QXM_MSG_PARSER_OPERAND_MISSING = 0xA1130030;
constexpr std::uint32_t QXM_MSG_PARSER_STRING_DELIMITER = 0xA1130040;

/// The parser's message table, which the program registers before any other.
class TParserMsgs
{
public:
    /// The one table object, made on first use.
    static const TParserMsgs& Instance();

    const Qxminfo_ns::TQXMMessageEntry* GetTable() const { return FTable; }
    int GetCount() const { return FCount; }

    /// The message of a parse error's kind; kinds without a message of their own have the
    /// "unhandled state" one.
    static std::uint32_t MessageOfKind(std::int8_t kind);

private:
    TParserMsgs();

    const Qxminfo_ns::TQXMMessageEntry* FTable;
    int FCount;
};

/// Registers the parser's table with the trace log's formatter, as the program does before
/// its other tables; false when the formatter refuses it.
bool RegisterParserMessages();

}  // namespace Qxmparser
