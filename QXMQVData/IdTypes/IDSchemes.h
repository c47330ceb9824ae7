#pragma once

#include <cstdint>
#include <vector>

namespace Bo_ns {
struct TObjectIDSchema;
}

namespace Qvd_ns {

struct TOldDataConverters;

// The numbers of the schemes that the converters and generators look at.
constexpr std::uint32_t DimLevelDefaultScheme = 3;
constexpr std::uint32_t ColorCodeScheme = 34;
constexpr std::uint32_t SubscriberScheme = 75;
constexpr std::uint32_t AutomixGroupScheme = 80;
constexpr std::uint32_t FixedProcessingScheme = 105;

/// Builds the converters of older data and then the id schemes of the project data at the
/// first call; later calls count their users. Needs the item ids' start-up objects, which it
/// starts itself.
void InitIDSchemes();
/// Destroys the schemes, then the converters, with the last user's call.
void DeinitIDSchemes();
/// The number of users; 0 while the schemes do not exist.
int IDSchemeUsers();

/// The scheme of the number; where two schemes share a name ("TFT View" 26 and 27,
/// "RessourceFileType" 110 and 119) the one of that number. Null while the schemes do not
/// exist, for 0 and for a number no scheme has.
const Bo_ns::TObjectIDSchema* GetIDScheme(std::uint32_t number);
/// Every scheme in the order it was built: the catalogue, generic schemes first, then the
/// file database's; empty while the schemes do not exist.
const std::vector<const Bo_ns::TObjectIDSchema*>& ListIDSchemes();
/// The converters of older data; null while the schemes do not exist.
const TOldDataConverters* GetOldDataConverters();
/// The generic scheme "NONE" (number 0, the single id 0); null while the schemes do not
/// exist.
const Bo_ns::TObjectIDSchema* GetNoneIDScheme();

}  // namespace Qvd_ns
