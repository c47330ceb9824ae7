#include "ParserMsgs.h"

#include "Expression.h"

#include <QXMUtil/Log/InfoFormatter.h>

#include <iterator>

namespace Qxmparser {

namespace {

const Qxminfo_ns::TQXMMessageEntry ParserMessages[] = {
    {QXM_MSG_PARSER_UNHANDLED_STATE, u"Parser set to unhandled state!"},
    {QXM_MSG_PARSER_BRACKET_NEVER_CLOSED, u"%s Bracket never closed, at %s"},
    {QXM_MSG_PARSER_BRACKET_NEVER_OPENED, u"%s Bracket never opened, at %s"},
    {QXM_MSG_PARSER_INVALID_IDENTIFIER, u"%s Invalid Identifier Name at %s"},
    {QXM_MSG_PARSER_OPERAND_MISSING, u"%s Operand missing at %s"},
    {QXM_MSG_PARSER_STRING_DELIMITER, u"%s String delimiter error %s"},
};

}  // namespace

TParserMsgs::TParserMsgs()
    : FTable(ParserMessages)
    , FCount(static_cast<int>(std::size(ParserMessages)))
{}

const TParserMsgs& TParserMsgs::Instance()
{
    static const TParserMsgs instance;
    return instance;
}

bool RegisterParserMessages()
{
    const TParserMsgs& messages = TParserMsgs::Instance();
    return Qxminfo_ns::InfoFormatter->RegisterMessages(messages.GetTable(), messages.GetCount());
}

std::uint32_t TParserMsgs::MessageOfKind(std::int8_t kind)
{
    switch (kind) {
    case peBracketNeverClosed:
        return QXM_MSG_PARSER_BRACKET_NEVER_CLOSED;
    case peBracketNeverOpened:
        return QXM_MSG_PARSER_BRACKET_NEVER_OPENED;
    case peInvalidIdentifier:
        return QXM_MSG_PARSER_INVALID_IDENTIFIER;
    case peOperandMissing:
        return QXM_MSG_PARSER_OPERAND_MISSING;
    case peStringDelimiter:
        return QXM_MSG_PARSER_STRING_DELIMITER;
    default:
        return QXM_MSG_PARSER_UNHANDLED_STATE;
    }
}

}  // namespace Qxmparser
