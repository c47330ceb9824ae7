#pragma once

#include <Platform/Text/Format.h>
#include <QXMData/Values/BlockValue.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Bo_ns {

/// The text side of every string value.
class TBBaseStringIntf
{
public:
    virtual ~TBBaseStringIntf() = default;

    virtual void Clear() = 0;
    virtual Platform::UString GetAsText() = 0;
    /// The text as a signed 32-bit integer; 0x80000000 when it is none.
    virtual std::int32_t AsInteger() const = 0;
    /// Answers whether the stored text is now unlike the old one.
    virtual bool SetText(Platform::UStringView text) = 0;
    /// Stores the text and gives the stored (possibly cut) text back.
    virtual bool SetTextRef(Platform::UString& text) = 0;
    virtual Platform::UString SetTextValue(Platform::UStringView text) = 0;
    virtual void SetFromWide(const char16_t* chars, std::size_t count) = 0;
    virtual void SetFromAnsi(const char* chars, std::size_t count) = 0;
    virtual const Platform::UString& GetText() const = 0;
    virtual const char16_t* GetWideChars() const = 0;
    virtual std::string GetAnsiText() const = 0;
    virtual std::int32_t GetLength() const = 0;
    virtual Platform::UString& GetStringRef() = 0;
    virtual const Platform::UString& GetStringRef() const = 0;
    virtual bool IsObjectLabel() const = 0;
};

/// A text of at most N UTF-16 characters without zero characters. It has no binary image
/// of its own.
template <std::size_t N, int Z = 0>
class TBBaseString : public TBBaseStringIntf, public IBlockValue
{
public:
    TBBaseString();
    TBBaseString(const TBBaseString&) = default;
    TBBaseString& operator=(const TBBaseString&) = default;
    ~TBBaseString() override = default;

    // The text side.
    void Clear() override { FText.clear(); }
    Platform::UString GetAsText() override;
    std::int32_t AsInteger() const override;
    bool SetText(Platform::UStringView text) override;
    bool SetTextRef(Platform::UString& text) override;
    Platform::UString SetTextValue(Platform::UStringView text) override;
    void SetFromWide(const char16_t* chars, std::size_t count) override;
    void SetFromAnsi(const char* chars, std::size_t count) override;
    const Platform::UString& GetText() const override { return FText; }
    const char16_t* GetWideChars() const override { return FText.c_str(); }
    std::string GetAnsiText() const override;
    std::int32_t GetLength() const override { return static_cast<std::int32_t>(FText.size()); }
    Platform::UString& GetStringRef() override { return FText; }
    const Platform::UString& GetStringRef() const override { return FText; }
    bool IsObjectLabel() const override { return false; }

    // The value side.
    Platform::UString GetTypeName() const override;
    bool Reset() override;
    Platform::UString GetAsText(bool /*applicationMode*/) override { return GetAsText(); }
    bool SetFromText(Platform::UStringView text) override { return SetText(text); }
    std::int32_t GetKind() const override { return 2; }
    std::int32_t GetCount() const override { return GetLength(); }
    /// The other's text equals this one exactly; other must be a string of this family.
    bool IsEqual(const IBlockValue& other) const override;
    void AfterRead(TBlockFilter* /*filter*/) override {}
    bool HasWordLength() const override { return false; }

    std::uint16_t GetMaxLength() const { return static_cast<std::uint16_t>(N); }
    TBBaseString& Assign(Platform::UStringView text);
    const char16_t* GetChars() const { return GetWideChars(); }
    /// Fills the text from a format; the maximum length is not applied.
    template <class... TArgs>
    void Format(Platform::UStringView format, const TArgs&... args);
    /// Cuts the text to N characters, or at its first zero character; answers whether its
    /// length changed.
    virtual bool ApplyMaxLength();

protected:
    bool ApplyMaxLengthOf(std::size_t limit);

    Platform::UString FText;
    std::string FAnsi;
};

/// A string value whose binary image is one length byte and its characters: code page 1252,
/// or UTF-16LE (length in bytes, at most 127 characters) when the filter asks for wide text.
template <std::size_t N>
class TBVarString : public TBBaseString<N, 0>
{
public:
    TBVarString() = default;
    TBVarString(const TBVarString& other);
    TBVarString& operator=(const TBVarString& other);
    ~TBVarString() override = default;

    Platform::UString GetTypeName() const override;
    std::int32_t GetKind() const override { return 5; }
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
    std::int32_t GetSize(TBlockFilter* /*filter*/, bool /*wide*/) const override { return -1; }
    bool ApplyMaxLength() override { return ApplyMaxLength(false); }
    /// The wide image holds at most 127 characters, so only N above 127 is cut there.
    bool ApplyMaxLength(bool wide);

private:
    std::unique_ptr<std::uint8_t[]> FImage;
};

template <std::size_t N, int Z>
template <class... TArgs>
void TBBaseString<N, Z>::Format(Platform::UStringView format, const TArgs&... args)
{
    FText = Platform::Format(format, args...);
}

extern template class TBBaseString<1, 0>;
extern template class TBBaseString<16, 0>;
extern template class TBBaseString<32, 0>;
extern template class TBBaseString<100, 0>;
extern template class TBBaseString<255, 0>;
extern template class TBVarString<1>;
extern template class TBVarString<16>;
extern template class TBVarString<100>;
extern template class TBVarString<255>;

}  // namespace Bo_ns
