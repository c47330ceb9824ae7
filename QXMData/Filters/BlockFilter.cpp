#include "BlockFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>

namespace Bo_ns {

Platform::UString TBlockFilter::GetMessagesText()
{
    TBlockMsgVector& messages = GetMessages();
    const Qxmutil_ns::TBAutoLock lock(&messages, false, QXM_LOCATION);
    Platform::UString text;
    for (std::uint32_t i = 0; i < messages.Size(); ++i) {
        if (const TBlockMsg* message = messages[i]) {
            text += message->GetText();
            text += u'\n';
        }
    }
    return text;
}

std::uint32_t TBlockFilter::GetMessageCount()
{
    return GetMessages().Size();
}

}  // namespace Bo_ns
