#pragma once

#include <QXMData/Class/ClassID.h>

namespace Bo_ns {

/// The class id of the string value of properties.
extern const TQXMClassID ClassID_TBVarString2;

}  // namespace Bo_ns
