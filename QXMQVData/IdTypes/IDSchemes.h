#pragma once

#include <cstdint>

namespace Bo_ns {
struct TObjectIDSchema;
}

namespace Qvd_ns {

struct TOldDataConverters;

/// Builds the converters of older data and then the id schemes of the project data at the
/// first call; later calls count their users. Needs the item ids' start-up objects, which it
/// starts itself.
void InitIDSchemes();
/// Destroys the schemes, then the converters, with the last user's call.
void DeinitIDSchemes();
/// The number of users; 0 while the schemes do not exist.
int IDSchemeUsers();

/// The scheme of the number; for 110 and 119, which share a name, the one of that number.
/// Null while the schemes do not exist and for a number no scheme has been built for yet.
const Bo_ns::TObjectIDSchema* GetIDScheme(std::uint32_t number);
/// The converters of older data; null while the schemes do not exist.
const TOldDataConverters* GetOldDataConverters();
/// The generic scheme "NONE" (number 0, the single id 0); null while the schemes do not
/// exist.
const Bo_ns::TObjectIDSchema* GetNoneIDScheme();

}  // namespace Qvd_ns
