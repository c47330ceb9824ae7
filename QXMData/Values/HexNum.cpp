#include "HexNum.h"

#include <Platform/Text/StrToInt.h>

#include <type_traits>

namespace Bo_ns {

namespace {

template <class T>
constexpr const char16_t* HexTypeName()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return u"byte";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return u"word";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return u"uint";
    else
        return u"__int64";
}

}  // namespace

template <class T>
Platform::UString THexNum<T>::GetTypeName() const
{
    return HexTypeName<T>();
}

template <class T>
Platform::UString THexNum<T>::GetAsText(bool /*applicationMode*/)
{
    // Every number of an XML walk's headers and ids passes here, so no formatter runs.
    using TUnsigned = std::make_unsigned_t<T>;
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    constexpr std::size_t digits = 2 * sizeof(T);
    auto bits = static_cast<std::uint64_t>(static_cast<TUnsigned>(FValue));
    Platform::UString text(2 + digits, u'0');
    text[1] = u'x';
    for (std::size_t i = 0; i < digits; ++i, bits >>= 4)
        text[1 + digits - i] = Digits[bits & 0x0F];
    return text;
}

std::uint64_t ReadTrailingHexDigits(Platform::UStringView text, std::size_t maxDigits)
{
    std::uint64_t number = 0;
    std::size_t position = 0;
    for (std::size_t i = text.size(); i > 0; --i, ++position) {
        const auto digit = Platform::HexDigitValue(text[i - 1]);
        if (!digit)
            break;
        if (position < maxDigits && position < 16)
            number |= static_cast<std::uint64_t>(*digit) << (4 * position);
    }
    return number;
}

template <class T>
bool THexNum<T>::SetFromText(Platform::UStringView text)
{
    using TUnsigned = std::make_unsigned_t<T>;
    // The text comes from files: a short text has no digits.
    const Platform::UStringView digits = text.size() > 2 ? text.substr(2) : Platform::UStringView();
    return SetValue(
        static_cast<T>(static_cast<TUnsigned>(ReadTrailingHexDigits(digits, 2 * sizeof(T)))));
}

template <class T>
bool THexNum<T>::IsEqual(const IBlockValue& other) const
{
    if (&other == this)
        return true;
    const auto* number = dynamic_cast<const THexNum<T>*>(&other);
    return number && number->FValue == FValue;
}

template <class T>
std::uint8_t* THexNum<T>::GetBinary(TBlockFilter* /*filter*/,
                                    bool /*wide*/,
                                    std::uint8_t& /*byte*/,
                                    std::uint8_t* buffer,
                                    std::size_t bufferSize)
{
    using TUnsigned = std::make_unsigned_t<T>;
    if (!buffer || bufferSize < sizeof(T))
        return nullptr;
    const auto number = static_cast<TUnsigned>(FValue);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        buffer[i] = static_cast<std::uint8_t>(number >> (8 * (sizeof(T) - 1 - i)));
    return buffer;
}

template <class T>
void THexNum<T>::SetBinary(TBlockFilter* /*filter*/,
                           bool /*wide*/,
                           std::uint8_t /*byte*/,
                           bool reading,
                           const std::uint8_t* image)
{
    using TUnsigned = std::make_unsigned_t<T>;
    if (!reading || !image)
        return;
    TUnsigned number = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        number = static_cast<TUnsigned>(number << 8 | image[i]);
    FValue = static_cast<T>(number);
}

template <class T>
bool THexNum<T>::SetValue(T value)
{
    if (value == FValue)
        return false;
    FValue = value;
    return true;
}

template class THexNum<std::uint8_t>;
template class THexNum<std::uint16_t>;
template class THexNum<std::uint32_t>;
template class THexNum<std::int64_t>;

}  // namespace Bo_ns
