#pragma once

#include <Platform/Text/UString.h>

#include <vector>

namespace Bo_ns {
class TObjectIDFilter;
}

namespace Qvd_ns {

/// Builds the filter objects of the project data at the first call; later calls count their
/// users. The value types point at them, so they are built before the value types.
void InitObjectIDFilters();
/// Frees them with the last user's call.
void DeinitObjectIDFilters();

/// The filter of the key: its class name ("TDeviceObjFilter"), for the parameterised ones
/// followed by a blank and the parameter ("TFilterTFTElemType 24", "TWizardMultiIOModFilter 1",
/// "TWizardModePartsFilter Fader", "Console" or "DSPController"); "TNoFilter" and
/// "TFilterNoDefault" are the plain filters of the item ids. Null for another key and while
/// the filters do not exist.
const Bo_ns::TObjectIDFilter* FindObjectIDFilter(Platform::UStringView key);
/// The keys of the filters built here, in their order; empty while the filters do not exist.
std::vector<Platform::UString> ListObjectIDFilterKeys();

/// Empties the lists the filters load on first use, so that the next use reads them from the
/// hardware database again.
void ClearObjectIDFilterLists();

}  // namespace Qvd_ns
