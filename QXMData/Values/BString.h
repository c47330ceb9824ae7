#pragma once

#include <QXMData/Values/BaseString.h>

namespace Bo_ns {

/// A text of at most N characters whose binary image is always N characters, NUL-padded: N
/// bytes in code page 1252, or 2N bytes of UTF-16LE when the filter asks for wide text.
template <std::size_t N>
class TBString : public TBBaseString<N, 0>
{
public:
    TBString() = default;
    /// Null gives an empty text.
    explicit TBString(const char16_t* text);
    /// The text only: the 8-bit image belongs to the value it was built for.
    TBString(const TBString& other);
    TBString& operator=(const TBString& other) = default;
    ~TBString() override = default;

    Platform::UString GetTypeName() const override;
    std::int32_t GetKind() const override { return 3; }
    std::uint8_t* GetBinary(TBlockFilter* filter,
                            bool wide,
                            std::uint8_t& byte,
                            std::uint8_t* buffer,
                            std::size_t bufferSize) override;
    void SetBinary(TBlockFilter* filter,
                   bool wide,
                   std::uint8_t byte,
                   bool reading,
                   const std::uint8_t* image) override;
    std::int32_t GetSize(TBlockFilter* /*filter*/, bool wide) const override
    {
        return static_cast<std::int32_t>(wide ? 2 * N : N);
    }

    /// Pads text and 8-bit image with NUL to exactly count characters.
    void Pad(std::size_t count);
};

extern template class TBString<16>;
extern template class TBString<32>;

}  // namespace Bo_ns
