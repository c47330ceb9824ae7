#include "AutoAnswerPresenter.h"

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

std::int32_t TAutoAnswerPresenter::Execute(const Platform::Ui::TMsgRequest& request)
{
    Platform::OutputDebugString(MessageCaption(request.Kind));
    Platform::OutputDebugString(request.Text);
    // Like the dialog, empty letters mean an OK button.
    return AutomaticAnswer(request.Letters.empty() ? Platform::UStringView(u"O") : request.Letters);
}

}  // namespace Qxminfo_ns
