#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class TObjectsList;
}

namespace Platform {
class TStringList;
}

namespace Qxm_ctrls {

/// Refills the strings from the list, inside one update bracket: an optional first line (only
/// when its text is not empty) with its object, then every entry's caption in the database's
/// current language, its item object the entry's id plus the offset. Without a database the
/// captions stay as they are.
void FillStringsFromObjectList(Platform::TStringList& strings,
                               const Bo_ns::TObjectsList& list,
                               std::int32_t numberOffset,
                               Platform::UStringView firstText,
                               void* firstObject);

/// The number a line of FillStringsFromObjectList carries as its object.
std::int32_t NumberOfStringObject(const void* object);

}  // namespace Qxm_ctrls
