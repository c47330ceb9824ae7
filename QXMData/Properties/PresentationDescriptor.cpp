/*
 * Turns property values into text and converts input values, steered by two 4-bit kinds packed
 * into one byte. FormatValue branches on the output kind: 0 and 1 go through FormatByType, while 2
 * reduces the value to one number and hands it to a function stored in the parameters.
 * ConvertInput branches on the input kind in the same way. The position in FParams matters: list 0
 * serves output and list 1 serves input.
 */
#include "PresentationDescriptor.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/Password.h>

#include <bit>
#include <cstring>

namespace Bo_ns {

using namespace Platform;

// The low four bits of FKind stay 0, which is input kind 0, and FParams gets a single list. Only
// the low four bits of outputKind are kept.
tpres::tpres(std::uint8_t outputKind, const TQXMVarParam& params)
    : FKind(static_cast<std::uint8_t>((outputKind & 0x0F) << 4))
    , FParams{params}
{}

// Output kind 2 with input kind 2 packs to 0x22. The order in FParams must stay output first,
// because the two lookups use fixed positions.
tpres::tpres(std::uint8_t outputKind,
             const TQXMVarParam& outputParams,
             std::uint8_t inputKind,
             const TQXMVarParam& inputParams)
    : FKind(static_cast<std::uint8_t>((outputKind & 0x0F) << 4 | (inputKind & 0x0F)))
    , FParams{outputParams, inputParams}
{}

bool tpres::FormatByType(const TQXMPropertyData& value, UString& text) const
{
    // Stays empty when the first parameter is missing or is not a text, so the %s in the formats
    // below then adds nothing.
    UString unit;
    if (!FParams.empty()) {
        if (const char16_t* given = FParams[0].GetItem(0).AsWideText())
            unit = given;
    }
    switch (value.GetVarType()) {
    case VT_I2:
        text = Format(u"%d%s", static_cast<int>(value.AsShort()), unit);
        break;
    case VT_I4:
        text = Format(u"%d%s", value.AsInt(), unit);
        break;
    case VT_R4:
        // The payload's 32 bits are reinterpreted, not converted: 0x3FC00000 becomes 1.5 and shows
        // as "1.500" plus the unit.
        text = Format(u"%5.3f%s", static_cast<double>(std::bit_cast<float>(value.AsUInt())), unit);
        break;
    case VT_R8:
        text = Format(u"%5.3f%s", value.AsDouble(), unit);
        break;
    case VT_BOOL:
    case VT_I1:
        // The cast to signed char fixes the sign, since plain char may be unsigned on some
        // platforms: byte 0xF9 shows as -7.
        text = Format(u"%d%s", static_cast<int>(static_cast<signed char>(value.AsChar())), unit);
        break;
    case VT_UI1:
        text = Format(u"%d%s", static_cast<int>(value.AsUChar()), unit);
        break;
    case VT_UI2:
        text = Format(u"%d%s", static_cast<int>(value.AsUShort()), unit);
        break;
    case VT_UI4:
        text = Format(u"%u%s", value.AsUInt(), unit);
        break;
    case VT_USERDEFINED: {
        IQXMClass* object = value.AsObject();
        if (auto* block = dynamic_cast<IBlockValue*>(object)) {
            // A password's text is its digest: people and logs never see it.
            text = block->GetKind() == PasswordValueKind ? UString(HiddenText)
                                                         : block->GetAsText(false);
        } else if (auto* manager = dynamic_cast<IQXMPropertyManager*>(object)) {
            text = manager->GetValuesText();
        } else {
            // A null reference also ends here, because both casts of a null pointer give null.
            text.clear();
        }
        break;
    }
    case VT_LPWSTR:
        text = value.ToString();
        break;
    default:
        text.clear();
        break;
    }
    return true;
}

bool tpres::FormatValue(IQXMClass* owner, const TQXMPropertyData& value, UString& text) const
{
    const std::uint8_t kind = GetOutputKind();
    if (kind <= 1)
        return FormatByType(value, text);
    // Text is left untouched on this refusal; it is cleared only once the kind is known to be 2.
    if (kind != 2)
        return false;
    text.clear();
    std::intptr_t number = 0;
    switch (value.GetVarType()) {
    case VT_I2:
    case VT_BOOL:
        number = value.AsShort();
        break;
    case VT_I1:
        number = static_cast<signed char>(value.AsChar());
        break;
    case VT_UI1:
        number = value.AsUChar();
        break;
    case VT_UI2:
        number = value.AsUShort();
        break;
    case VT_I4:
        number = value.AsInt();
        break;
    case VT_UI4:
        // Read unsigned, so that where intptr_t has 64 bits 4294967295 stays positive instead of
        // arriving as -1.
        number = static_cast<std::intptr_t>(value.AsUInt());
        break;
    case VT_USERDEFINED:
        // The whole payload: the object's address.
        number = reinterpret_cast<std::intptr_t>(value.AsObject());
        break;
    default:
        return true;  // floats and texts give an empty text
    }
    const auto function = reinterpret_cast<TFormatFunction>(
        const_cast<void*>(FParams.empty() ? nullptr : FParams[0].GetItem(0).AsPointer()));
    // Without a function the text stays empty and the call still succeeds. The function receives
    // all the lists, its own pointer included.
    if (function)
        function(text, owner, number, FParams);
    return true;
}

bool tpres::ConvertInput(IQXMClass* owner,
                         const TQXMPropertyData& input,
                         TQXMPropertyData& output) const
{
    switch (GetInputKind()) {
    case 0:
        // Copy assignment duplicates a text but shares an object reference, so output does not own
        // the object and must not outlive it.
        output = input;
        return true;
    case 2: {
        const auto function = reinterpret_cast<TConvertFunction>(
            const_cast<void*>(FParams.size() > 1 ? FParams[1].GetItem(0).AsPointer() : nullptr));
        // A descriptor built with one list has no second entry to look in, and a missing function
        // answers false without touching output.
        return function && function(owner, input, output);
    }
    default:
        return false;
    }
}

}  // namespace Bo_ns
