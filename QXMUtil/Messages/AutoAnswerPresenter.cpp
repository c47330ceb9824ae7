#include "AutoAnswerPresenter.h"

#include <Platform/Diag/Console.h>
#include <Platform/Diag/DebugOutput.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>

namespace Qxminfo_ns {

std::int32_t AutomaticAnswer(Platform::UStringView letters)
{
    struct TChoice
    {
        char16_t Letter;
        std::int32_t Result;
    };
    constexpr TChoice priority[] = {{u'Y', 6}, {u'O', 1}, {u'N', 7},
                                    {u'C', 2}, {u'R', 4}, {u'A', 3}};
    for (const TChoice& choice : priority) {
        if (letters.find(choice.Letter) != Platform::UStringView::npos)
            return choice.Result;
    }
    return 0;
}

namespace {

// A message is for the user, so it reaches the terminal also when the debugger output, which
// records it, does not.
void ShowLine(Platform::UStringView text)
{
    Platform::OutputDebugString(text);
    if (!Platform::DebugOutputReachesStandardError())
        Platform::Console::WriteErrorLine(text);
}

}  // namespace

std::int32_t TAutoAnswerPresenter::Execute(const Platform::Ui::TMsgRequest& request)
{
    ShowLine(MessageCaption(request.Kind));
    ShowLine(request.Text);
    // Like the dialog, empty letters mean an OK button.
    return AutomaticAnswer(request.Letters.empty() ? Platform::UStringView(u"O") : request.Letters);
}

}  // namespace Qxminfo_ns
