#pragma once

#include <Platform/Text/UString.h>

#include <array>

namespace Qvd_ns {

/// The constant texts of the TFT configuration.
struct TTFTTexts
{
    /// Sunday first.
    std::array<Platform::UString, 7> DayAbbreviations;
    /// What the design surface shows while no view is chosen.
    Platform::UString NoViewHint;
    /// What the design surface shows for a view without elements.
    Platform::UString EmptyViewHint;
};

/// Made when the project data start and freed when they stop; a second call is silent.
void InitTFTTexts();
void DeinitTFTTexts();
/// Null before InitTFTTexts and after DeinitTFTTexts.
const TTFTTexts* TFTTexts();

}  // namespace Qvd_ns
