#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/VarParam.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {

class IQXMClass;
class TQXMPropertyData;

/// How a property's value is shown as text and converted on input. Output kinds 0 and 1
/// format by type code with a unit (the first value of the output list, when a text); 2
/// through a formatting function (the first value of the output list, as VT_PTR); others
/// cannot format. Input kind 0 passes values through, 2 through a converter function (the
/// first value of the input list); others cannot convert.
class tpres
{
public:
    /// Called as function(out text, owner, value, the parameter lists); the value is the
    /// number at its width, or the whole payload of an object reference.
    using TFormatFunction = void (*)(Platform::UString& text,
                                     IQXMClass* owner,
                                     std::intptr_t value,
                                     const std::vector<TQXMVarParam>& params);
    /// Called as function(owner, input value, out value); answers whether it converted.
    using TConvertFunction = bool (*)(IQXMClass* owner,
                                      const TQXMPropertyData& input,
                                      TQXMPropertyData& output);

    /// Input kind 0.
    tpres(std::uint8_t outputKind, const TQXMVarParam& params);
    tpres(std::uint8_t outputKind,
          const TQXMVarParam& outputParams,
          std::uint8_t inputKind,
          const TQXMVarParam& inputParams);
    tpres(const tpres& other) = default;
    tpres& operator=(const tpres&) = delete;

    std::uint8_t GetOutputKind() const { return static_cast<std::uint8_t>(FKind >> 4); }
    std::uint8_t GetInputKind() const { return FKind & 0x0F; }
    const std::vector<TQXMVarParam>& GetParams() const { return FParams; }

    /// The value as text; false when the output kind cannot format. A referenced password
    /// shows as "********", never its digest.
    bool
    FormatValue(IQXMClass* owner, const TQXMPropertyData& value, Platform::UString& text) const;
    /// The input as a value; false when the input kind cannot convert or its function is
    /// missing.
    bool
    ConvertInput(IQXMClass* owner, const TQXMPropertyData& input, TQXMPropertyData& output) const;

    /// What a password shows as.
    static constexpr const char16_t* HiddenText = u"********";

private:
    bool FormatByType(const TQXMPropertyData& value, Platform::UString& text) const;

    std::uint8_t FKind;
    std::vector<TQXMVarParam> FParams;
};

}  // namespace Bo_ns
