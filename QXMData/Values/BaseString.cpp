#include "BaseString.h"

#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <cstring>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

template <std::size_t N, int Z>
TBBaseString<N, Z>::TBBaseString()
{
    ApplyMaxLength();
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::ApplyMaxLengthOf(std::size_t limit)
{
    const std::size_t before = FText.size();
    if (FText.size() > limit) {
        FText.resize(limit);
        if (FAnsi.size() > limit)
            FAnsi.resize(limit);
        return true;
    }
    const std::size_t zero = FText.find(u'\0');
    if (zero != UString::npos)
        FText.resize(zero);
    const std::size_t zeroByte = FAnsi.find('\0');
    if (zeroByte != std::string::npos && zeroByte < limit)
        FAnsi.resize(zeroByte);
    return FText.size() != before;
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::ApplyMaxLength()
{
    return ApplyMaxLengthOf(N);
}

template <std::size_t N, int Z>
UString TBBaseString<N, Z>::GetAsText()
{
    ApplyMaxLength();
    return FText;
}

template <std::size_t N, int Z>
std::int32_t TBBaseString<N, Z>::AsInteger() const
{
    std::int32_t value = 0;
    if (Platform::TryStrToInt(FText, value))
        return value;
    return static_cast<std::int32_t>(0x80000000u);
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::SetText(UStringView text)
{
    if (text == FText)
        return false;
    const UString old = FText;
    FText = UString(text);
    ApplyMaxLength();
    return FText != old;
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::SetTextRef(UString& text)
{
    if (text == FText)
        return false;
    FText = text;
    ApplyMaxLength();
    text = FText;
    return true;
}

template <std::size_t N, int Z>
UString TBBaseString<N, Z>::SetTextValue(UStringView text)
{
    if (text != FText) {
        FText = UString(text);
        ApplyMaxLength();
    }
    return FText;
}

template <std::size_t N, int Z>
void TBBaseString<N, Z>::SetFromWide(const char16_t* chars, std::size_t count)
{
    FText.assign(chars ? chars : u"", chars ? count : 0);
    ApplyMaxLength();
}

template <std::size_t N, int Z>
void TBBaseString<N, Z>::SetFromAnsi(const char* chars, std::size_t count)
{
    FText = Platform::Cp1252ToUString(std::string_view(chars ? chars : "", chars ? count : 0));
    ApplyMaxLength();
}

template <std::size_t N, int Z>
std::string TBBaseString<N, Z>::GetAnsiText() const
{
    return Platform::UStringToCp1252(FText);
}

template <std::size_t N, int Z>
UString TBBaseString<N, Z>::GetTypeName() const
{
    return Platform::Format(u"TBBaseString<%d>", static_cast<int>(N));
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::Reset()
{
    const bool changed = !FText.empty();
    FText.clear();
    return changed;
}

template <std::size_t N, int Z>
bool TBBaseString<N, Z>::IsEqual(const IBlockValue& other) const
{
    const auto* text = dynamic_cast<const TBBaseStringIntf*>(&other);
    return text && text->GetText() == FText;
}

template <std::size_t N, int Z>
TBBaseString<N, Z>& TBBaseString<N, Z>::Assign(UStringView text)
{
    FText = UString(text);
    ApplyMaxLength();
    return *this;
}

template <std::size_t N>
TBVarString<N>::TBVarString(const TBVarString& other)
    : TBBaseString<N, 0>(other)
{}

template <std::size_t N>
TBVarString<N>& TBVarString<N>::operator=(const TBVarString& other)
{
    // The image buffer belongs to one filter call of this object; it is never copied.
    TBBaseString<N, 0>::operator=(other);
    return *this;
}

template <std::size_t N>
UString TBVarString<N>::GetTypeName() const
{
    return Platform::Format(u"TBVarString<%d>", static_cast<int>(N));
}

template <std::size_t N>
bool TBVarString<N>::ApplyMaxLength(bool wide)
{
    if (wide && 2 * N <= 255)
        return false;
    return this->ApplyMaxLengthOf(N);
}

template <std::size_t N>
std::uint8_t* TBVarString<N>::GetBinary(TBlockFilter* /*filter*/,
                                        bool wide,
                                        std::uint8_t& /*byte*/,
                                        std::uint8_t* /*buffer*/,
                                        std::size_t /*bufferSize*/)
{
    FImage = std::make_unique<std::uint8_t[]>(257);
    ApplyMaxLength(wide);
    std::uint8_t* image = FImage.get();
    if (wide) {
        const std::size_t count = std::min<std::size_t>(this->FText.size(), 127);
        image[0] = static_cast<std::uint8_t>(2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            image[1 + 2 * i] = static_cast<std::uint8_t>(this->FText[i] & 0xFF);
            image[2 + 2 * i] = static_cast<std::uint8_t>(this->FText[i] >> 8);
        }
        return image;
    }
    this->FAnsi = Platform::UStringToCp1252(this->FText);
    // The length byte counts the bytes that follow, so a character the code page lacks
    // (stored as one "?") cannot put the length and the bytes out of step.
    const std::size_t count = std::min<std::size_t>(this->FAnsi.size(), 255);
    image[0] = static_cast<std::uint8_t>(count);
    std::memcpy(image + 1, this->FAnsi.data(), count);
    return image;
}

template <std::size_t N>
void TBVarString<N>::SetBinary(TBlockFilter* /*filter*/,
                               bool wide,
                               std::uint8_t /*byte*/,
                               bool reading,
                               const std::uint8_t* image)
{
    if (reading && image) {
        const std::size_t length = image[0];
        if (wide) {
            this->FText.clear();
            const std::size_t units = length / 2;
            for (std::size_t i = 0; i < units; ++i)
                this->FText.push_back(
                    static_cast<char16_t>(image[1 + 2 * i] | image[2 + 2 * i] << 8));
        } else {
            this->FText = Platform::Cp1252ToUString(
                std::string_view(reinterpret_cast<const char*>(image + 1), length));
        }
    }
    FImage.reset();
    ApplyMaxLength(wide);
}

template class TBBaseString<1, 0>;
template class TBBaseString<16, 0>;
template class TBBaseString<32, 0>;
template class TBBaseString<100, 0>;
template class TBBaseString<255, 0>;
template class TBVarString<1>;
template class TBVarString<16>;
template class TBVarString<100>;
template class TBVarString<255>;

}  // namespace Bo_ns
