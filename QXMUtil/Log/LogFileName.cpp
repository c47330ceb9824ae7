#include "LogFileName.h"

namespace Qxminfo_ns {

Platform::UString FilterLogFileName(Platform::UStringView name)
{
    Platform::UString filtered(name);
    for (char16_t& c : filtered) {
        if (LogFileNameAlphabet.find(c) == Platform::UStringView::npos)
            c = u'_';
    }
    return filtered;
}

}  // namespace Qxminfo_ns
