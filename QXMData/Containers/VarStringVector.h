#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Values/VarString2.h>

namespace Bo_ns {

// A list of texts held by value. Each text keeps the maximum length it was made with; a text
// read from a stream gets the default one.
extern template class TBVBaseVector<TBVarString2>;
extern template class TBVVector<TBVarString2>;

}  // namespace Bo_ns
