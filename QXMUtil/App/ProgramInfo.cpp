#include "ProgramInfo.h"

namespace Qxmutil_ns {

#define QXM_WIDEN2(text) u##text
#define QXM_WIDEN(text) QXM_WIDEN2(text)

const Platform::UStringView ProgramVersionText = QXM_WIDEN(QXM_VERSION_TEXT);

}  // namespace Qxmutil_ns
