/*
 * Turns each message request into one printed line and an automatic answer, in place of a dialog.
 * Execute prints the text, keeps it and only then picks the answer. TakeLastMessage hands the kept
 * text over once and empties it, and a later message replaces one that was not taken.
 */
#include "CliPresenter.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>
#include <QXMUtil/Messages/AutoAnswerPresenter.h>

#include <algorithm>
#include <utility>

namespace Qxmcli_ns {

TCliPresenter::TCliPresenter(std::map<std::uint32_t, char16_t> answers, TLineSink sink)
    : FAnswers(std::move(answers))
    , FSink(std::move(sink))
{}

std::int32_t TCliPresenter::Execute(const Platform::Ui::TMsgRequest& request)
{
    FSink(Platform::UStringToUtf8(Platform::Format(
        u"%s 0x%08X: %s", Qxminfo_ns::MessageCaption(request.Kind), request.Id, request.Text)));
    FLastMessage =
        Platform::UStringToUtf8(Platform::Format(u"0x%08X %s", request.Id, request.Text));
    std::replace(FLastMessage.begin(), FLastMessage.end(), '\n', ' ');
    // The scripted answer is a single character without a terminator, so the view is given its
    // length of 1 explicitly.
    if (const auto scripted = FAnswers.find(request.Id); scripted != FAnswers.end())
        return Qxminfo_ns::AutomaticAnswer(Platform::UStringView(&scripted->second, 1));
    // Like the dialog, empty letters mean an OK button.
    return Qxminfo_ns::AutomaticAnswer(request.Letters.empty() ? Platform::UStringView(u"O")
                                                               : request.Letters);
}

std::string TCliPresenter::TakeLastMessage()
{
    return std::exchange(FLastMessage, {});
}

}  // namespace Qxmcli_ns
