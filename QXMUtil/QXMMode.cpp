#include "QXMApp.h"

namespace Qxmutil_ns {

void TQXMAppBase::ReadQXMMode()
{
    SetQXMMode(0);
}

}  // namespace Qxmutil_ns
