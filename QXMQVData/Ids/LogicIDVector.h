#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMQVData/Ids/LogicID.h>

#include <span>

namespace Bo_ns {
extern template class TBVBaseVector<Qvd_ns::TLogicID>;
extern template class TBVIVector<Qvd_ns::TLogicID>;
}  // namespace Bo_ns

namespace Qvd_ns {

/// A list of logic ids held by value: logic-function sources, monitor entries, the id
/// clipboard's logic ids.
using TLogicIDVector = Bo_ns::TBVIVector<TLogicID>;

/// Gives every id of the vector a name: the list's i-th name while the list has one, else the
/// default name.
void SetLogicIDNames(TLogicIDVector& ids,
                     Platform::UStringView defaultName,
                     std::span<const Platform::UString> names);

}  // namespace Qvd_ns
