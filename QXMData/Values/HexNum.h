#pragma once

#include <QXMData/Values/BlockValue.h>

#include <cstdint>

namespace Bo_ns {

/// The number of the hexadecimal digits at the end of the text, read backwards up to the
/// first character that is no hexadecimal digit; only the last maxDigits digits count, so
/// digits beyond a number's width are dropped instead of shifted out of it. 0 without
/// trailing digits.
std::uint64_t ReadTrailingHexDigits(Platform::UStringView text, std::size_t maxDigits);

/// A number value: shown as "0x" and two upper-case hexadecimal digits per byte, stored
/// big-endian in its byte width.
template <class T>
class THexNum : public IBlockValue
{
public:
    THexNum() = default;
    explicit THexNum(T value)
        : FValue(value)
    {}
    ~THexNum() override { Clear(); }

    Platform::UString GetTypeName() const override;
    void Clear() override { FValue = 0; }
    bool Reset() override { return SetValue(0); }
    Platform::UString GetAsText(bool applicationMode) override;
    /// Skips the first two characters, then reads hexadecimal digits from the right up to
    /// the first other character. Digits beyond the number's width are ignored.
    bool SetFromText(Platform::UStringView text) override;
    std::int32_t GetKind() const override { return 1; }
    std::int32_t GetCount() const override { return 1; }
    bool IsEqual(const IBlockValue& other) const override;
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
    void AfterRead(TBlockFilter* /*filter*/) override {}
    std::int32_t GetSize(TBlockFilter* /*filter*/, bool /*wide*/) const override
    {
        return static_cast<std::int32_t>(sizeof(T));
    }
    bool HasWordLength() const override { return false; }

    /// The number's setter and getter; a value that stands for something else (an ID) sets
    /// and answers that instead. The setter answers whether the number changed.
    virtual bool SetValue(T value);
    virtual T GetValue() const { return FValue; }
    T* GetValuePtr() { return &FValue; }

private:
    T FValue = 0;
};

using THexByte = THexNum<std::uint8_t>;
using THexWord = THexNum<std::uint16_t>;
using THexUint = THexNum<std::uint32_t>;
using THexInt64 = THexNum<std::int64_t>;

extern template class THexNum<std::uint8_t>;
extern template class THexNum<std::uint16_t>;
extern template class THexNum<std::uint32_t>;
extern template class THexNum<std::int64_t>;

}  // namespace Bo_ns
