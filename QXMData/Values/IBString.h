#pragma once

#include <QXMData/Values/BString.h>

#include <memory>

namespace Bo_ns {

/// The two parts of a string with an id.
class IIBString
{
public:
    virtual ~IIBString() = default;
    virtual TBBaseStringIntf* GetString() = 0;
    /// The id widened to 32 bits.
    virtual std::uint32_t GetID() const = 0;
};

/// A TBString<N> with a numeric id of type T (unsigned short or unsigned int). Its image is
/// the id (big-endian) followed by the N characters; its text form is "0x", the id in
/// upper-case hexadecimal (4 or 8 digits), one blank and the text. Equality looks at the
/// text alone.
template <class T, std::size_t N>
class TIBString : public TBString<N>, public IIBString
{
public:
    TIBString() = default;
    /// The text with id 0; null gives an empty text.
    explicit TIBString(const char16_t* text);
    /// Text and id; the copy starts without an image of its own.
    TIBString(const TIBString& other);
    TIBString& operator=(const TIBString& other);
    ~TIBString() override;

    /// Empties the text and sets the id to 0 (Reset keeps the id).
    void Clear() override;
    Platform::UString GetAsText() override;
    using TBBaseString<N, 0>::GetAsText;
    /// Reads the text form: before the first blank the id, read from its end by the rule of
    /// THexNum, and after it the text; without a blank the whole source is the id and the text
    /// is empty. Answers whether id or text changed.
    bool SetText(Platform::UStringView text) override;

    Platform::UString GetTypeName() const override;
    std::int32_t GetKind() const override { return 4; }
    std::uint8_t* GetBinary(TBlockFilter* filter,
                            bool wide,
                            std::uint8_t& byte,
                            std::uint8_t* buffer,
                            std::size_t bufferSize) override;
    /// Reads exactly the image's GetSize bytes; a read that delivered none gives back what the
    /// image held, the value's own text and id.
    void SetBinary(TBlockFilter* filter,
                   bool wide,
                   std::uint8_t byte,
                   bool reading,
                   const std::uint8_t* image) override;
    std::int32_t GetSize(TBlockFilter* filter, bool wide) const override
    {
        return static_cast<std::int32_t>(sizeof(T)) + TBString<N>::GetSize(filter, wide);
    }

    TBBaseStringIntf* GetString() override { return this; }
    std::uint32_t GetID() const override { return FID; }
    T GetIDValue() const { return FID; }
    void SetID(T id) { FID = id; }

private:
    /// Only between GetBinary and the following SetBinary.
    std::unique_ptr<std::uint8_t[]> FImage;
    T FID = 0;
};

/// The label of an interface of an I/O unit, keyed by the interface id.
using TInterfaceName = TIBString<unsigned short, 16>;

extern template class TIBString<unsigned short, 16>;
extern template class TIBString<unsigned int, 16>;
extern template class TIBString<unsigned int, 32>;

}  // namespace Bo_ns
