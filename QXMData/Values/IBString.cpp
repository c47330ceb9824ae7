#include "IBString.h"

#include <QXMData/Values/HexNum.h>

#include <type_traits>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

template <class T, std::size_t N>
TIBString<T, N>::TIBString(const char16_t* text)
    : TBString<N>(text)
{}

template <class T, std::size_t N>
TIBString<T, N>::TIBString(const TIBString& other)
    : TBString<N>(other)
    , IIBString()
    , FID(other.FID)
{}

template <class T, std::size_t N>
TIBString<T, N>& TIBString<T, N>::operator=(const TIBString& other)
{
    if (&other != this) {
        TBString<N>::operator=(other);
        FID = other.FID;
    }
    return *this;
}

template <class T, std::size_t N>
TIBString<T, N>::~TIBString() = default;

template <class T, std::size_t N>
void TIBString<T, N>::Clear()
{
    TBString<N>::Clear();
    FID = 0;
}

template <class T, std::size_t N>
UString TIBString<T, N>::GetAsText()
{
    this->ApplyMaxLength();
    if constexpr (sizeof(T) == 2)
        return Platform::Format(u"0x%04X %s", static_cast<unsigned>(FID), this->FText);
    else
        return Platform::Format(u"0x%08X %s", static_cast<unsigned>(FID), this->FText);
}

template <class T, std::size_t N>
bool TIBString<T, N>::SetText(UStringView text)
{
    const T oldID = FID;
    const UString oldText = this->FText;
    const std::size_t blank = text.find(u' ');
    const UStringView idText = blank == UStringView::npos ? text : text.substr(0, blank);
    const UStringView newText = blank == UStringView::npos ? UStringView() : text.substr(blank + 1);
    FID = static_cast<T>(ReadTrailingHexDigits(idText, 2 * sizeof(T)));
    this->FText = UString(newText);
    this->ApplyMaxLength();
    return FID != oldID || this->FText != oldText;
}

template <class T, std::size_t N>
UString TIBString<T, N>::GetTypeName() const
{
    return Platform::Format(u"TIBFixString<%s, %d>", sizeof(T) == 2 ? u"word" : u"uint",
                            static_cast<int>(N));
}

template <class T, std::size_t N>
std::uint8_t* TIBString<T, N>::GetBinary(TBlockFilter* filter,
                                         bool wide,
                                         std::uint8_t& /*byte*/,
                                         std::uint8_t* /*buffer*/,
                                         std::size_t /*bufferSize*/)
{
    this->Pad(N);
    const auto size = static_cast<std::size_t>(GetSize(filter, wide));
    FImage = std::make_unique<std::uint8_t[]>(size);
    std::uint8_t* image = FImage.get();
    for (std::size_t i = 0; i < sizeof(T); ++i)
        image[i] = static_cast<std::uint8_t>(FID >> (8 * (sizeof(T) - 1 - i)));
    std::uint8_t* chars = image + sizeof(T);
    if (wide) {
        for (std::size_t i = 0; i < N; ++i) {
            chars[2 * i] = static_cast<std::uint8_t>(this->FText[i] & 0xFF);
            chars[2 * i + 1] = static_cast<std::uint8_t>(this->FText[i] >> 8);
        }
    } else {
        // A character the code page lacks is one "?", so the image keeps N bytes.
        this->FAnsi = Platform::UStringToCp1252(this->FText);
        this->FAnsi.resize(N, '\0');
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = static_cast<std::uint8_t>(this->FAnsi[i]);
    }
    return image;
}

template <class T, std::size_t N>
void TIBString<T, N>::SetBinary(TBlockFilter* /*filter*/,
                                bool wide,
                                std::uint8_t /*byte*/,
                                bool reading,
                                const std::uint8_t* image)
{
    if (reading && image) {
        using TUnsigned = std::make_unsigned_t<T>;
        TUnsigned id = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            id = static_cast<TUnsigned>(id << 8 | image[i]);
        FID = static_cast<T>(id);
        const std::uint8_t* chars = image + sizeof(T);
        if (wide) {
            this->FText.resize(N);
            for (std::size_t i = 0; i < N; ++i)
                this->FText[i] = static_cast<char16_t>(chars[2 * i] | chars[2 * i + 1] << 8);
        } else {
            this->FAnsi.assign(reinterpret_cast<const char*>(chars), N);
            this->FText = Platform::Cp1252ToUString(this->FAnsi);
        }
    }
    FImage.reset();
    this->ApplyMaxLength();
}

template class TIBString<unsigned short, 16>;
template class TIBString<unsigned int, 16>;
template class TIBString<unsigned int, 32>;

}  // namespace Bo_ns
