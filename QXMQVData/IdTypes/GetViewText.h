#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ObjectIDSchema.h>

#include <cstdint>

namespace Qvd_ns {

/// The default text of TFT view references: "(Default)" where a key's function falls back to
/// a default view, else the getter's own text.
class TGetViewText : public Bo_ns::TGetObjectIDText
{
public:
    using TGetObjectIDText::TGetObjectIDText;

    /// "(Default)" for id 0 on a key whose "FunctionID" is 0xA001, 0xA003, 0xA005 or 0xA007;
    /// the own text for any other id, key or object, and without one.
    Platform::UString GetText(std::uint32_t value, Bo_ns::IBlockObject* owner) const override;
};

}  // namespace Qvd_ns
