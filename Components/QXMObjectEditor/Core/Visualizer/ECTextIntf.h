#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxm_ctrls {

/// The interface id under which a controller's GetInterface answers its IQXMEC_Text, as an
/// IQXMEC_Text* converted to void*.
constexpr Platform::TGUID IID_IQXMEC_Text = {
    0x0BAA7C3E, 0xCF56, 0x4A11, {0xA3, 0x0E, 0xB9, 0xA7, 0x51, 0x62, 0x8A, 0x0B}};

/// A text a controller offers to a text view. The tag is the text control's own, so one
/// controller can offer several texts to several controls; which tags mean what is the
/// controller's business.
class IQXMEC_Text
{
public:
    virtual ~IQXMEC_Text() = default;

    virtual Platform::UString GetText(std::int32_t tag) = 0;
    /// Takes whatever the user typed; the controller decides what to keep.
    virtual void SetText(Platform::UStringView text, std::int32_t tag) = 0;
};

}  // namespace Qxm_ctrls
