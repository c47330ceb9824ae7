#pragma once

#include <QXMData/Ids/ObjectIDFilter.h>

namespace Qvd_ns {

/// The colour codes an object may show: every code for TFT controls, fader channels, wizard
/// data and keys of type 8; for other keys those of their XML class's list, else of
/// "KEY_COLORS"; "KEY_TB_COLORS" for the project's talkback system and "COLOR_CODES" for the
/// rest.
class TColorCodeFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering color codes by config element.";
    }
    /// The scheme's default, except for a reference owned by a TFT control: the yellow of the
    /// control's hardware definition ("$KeyColorCode.kcYellow").
    std::uint32_t GetDefaultID(const Bo_ns::IItemIDRefBase& reference) const override;
};

}  // namespace Qvd_ns
