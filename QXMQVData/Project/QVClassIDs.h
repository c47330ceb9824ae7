#pragma once

#include <QXMData/Class/ClassID.h>

namespace Qvd_ns {

/// The class ids of the project classes: every project file carries them.
extern const Bo_ns::TQXMClassID ClassID_TQVObjectVec;

}  // namespace Qvd_ns
