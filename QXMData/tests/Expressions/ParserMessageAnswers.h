#pragma once

#include <QXMData/Expressions/ParserMsgs.h>
#include <Testing/ScriptedPresenter.h>

#include <cstdint>

namespace ParserTesting {

/// Registers the parser's message table, as at program start, and has the presenter answer
/// each of its messages with 1, so that every message a parse shows is recorded.
inline void AnswerParserMessages(Testing::TScriptedPresenter& presenter)
{
    using namespace Qxmparser;
    (void)RegisterParserMessages();
    for (std::uint32_t id : {QXM_MSG_PARSER_UNHANDLED_STATE, QXM_MSG_PARSER_BRACKET_NEVER_CLOSED,
                             QXM_MSG_PARSER_BRACKET_NEVER_OPENED, QXM_MSG_PARSER_INVALID_IDENTIFIER,
                             QXM_MSG_PARSER_OPERAND_MISSING, QXM_MSG_PARSER_STRING_DELIMITER})
        presenter.Expect(id, 1);
}

}  // namespace ParserTesting
