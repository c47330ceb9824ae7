#include "BString.h"

#include <bit>

namespace Bo_ns {

// The wide image is the text's own storage, whose code units are little-endian only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little);

template <std::size_t N>
TBString<N>::TBString(const char16_t* text)
{
    this->FText = text ? Platform::UString(text) : Platform::UString();
    this->ApplyMaxLength();
}

template <std::size_t N>
TBString<N>::TBString(const TBString& other)
    : TBBaseString<N, 0>(other)
{
    this->FAnsi.clear();
    this->ApplyMaxLength();
}

template <std::size_t N>
Platform::UString TBString<N>::GetTypeName() const
{
    return Platform::Format(u"TBString<%d>", static_cast<int>(N));
}

template <std::size_t N>
void TBString<N>::Pad(std::size_t count)
{
    if (this->FText.size() < count)
        this->FText.append(count - this->FText.size(), u'\0');
    if (this->FAnsi.size() < count)
        this->FAnsi.append(count - this->FAnsi.size(), '\0');
    this->FText.resize(count);
    this->FAnsi.resize(count);
}

template <std::size_t N>
std::uint8_t* TBString<N>::GetBinary(TBlockFilter* /*filter*/,
                                     bool wide,
                                     std::uint8_t& /*byte*/,
                                     std::uint8_t* /*buffer*/,
                                     std::size_t /*bufferSize*/)
{
    Pad(N);
    if (wide)
        return reinterpret_cast<std::uint8_t*>(this->FText.data());
    // A character the code page lacks is one "?", so the image keeps N bytes.
    this->FAnsi = Platform::UStringToCp1252(this->FText);
    this->FAnsi.resize(N, '\0');
    return reinterpret_cast<std::uint8_t*>(this->FAnsi.data());
}

template <std::size_t N>
void TBString<N>::SetBinary(TBlockFilter* /*filter*/,
                            bool wide,
                            std::uint8_t /*byte*/,
                            bool reading,
                            const std::uint8_t* /*image*/)
{
    // The filter transferred the bytes at the image GetBinary gave, the text itself or the
    // 8-bit image; the padding goes again with the cut.
    if (reading && !wide && this->FAnsi.size() == N)
        this->FText = Platform::Cp1252ToUString(this->FAnsi);
    this->ApplyMaxLength();
}

template class TBString<16>;
template class TBString<32>;

}  // namespace Bo_ns
