#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Values/IBString.h>

namespace Bo_ns {

/// The labels of an I/O unit's interfaces, keyed by interface id. Nothing keeps the ids
/// unique: GetByID finds the first.
using TInterfaceNames = TBVVector<TInterfaceName>;

extern template class TBVBaseVector<TIBString<unsigned short, 16>>;
extern template class TBVBaseVector<TIBString<unsigned int, 16>>;
extern template class TBVBaseVector<TIBString<unsigned int, 32>>;
extern template class TBVVector<TIBString<unsigned short, 16>>;
extern template class TBVVector<TIBString<unsigned int, 16>>;
extern template class TBVVector<TIBString<unsigned int, 32>>;

}  // namespace Bo_ns
