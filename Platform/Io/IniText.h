#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

/// A piece of an INI file's text that views either one byte per unit, for units up to U+00FF
/// (so the ASCII lines of a file are read straight from its bytes), or UTF-16 units.
class TIniText
{
public:
    TIniText() = default;
    TIniText(UStringView text)
        : FUnits(text.data())
        , FSize(text.size())
        , FWide(true)
    {}
    TIniText(const char16_t* text)
        : TIniText(UStringView(text))
    {}
    TIniText(const UString& text)
        : TIniText(UStringView(text))
    {}
    /// Bytes that each hold one unit, U+0000 to U+00FF.
    static TIniText Narrow(const std::uint8_t* units, std::size_t size)
    {
        TIniText text;
        text.FUnits = units;
        text.FSize = size;
        return text;
    }

    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    bool IsWide() const { return FWide; }
    const std::uint8_t* NarrowUnits() const { return static_cast<const std::uint8_t*>(FUnits); }
    const char16_t* WideUnits() const { return static_cast<const char16_t*>(FUnits); }
    char16_t operator[](std::size_t index) const
    {
        return FWide ? WideUnits()[index] : NarrowUnits()[index];
    }

    /// The units from pos on, at most count of them; pos is at most size().
    TIniText substr(std::size_t pos, std::size_t count) const
    {
        TIniText text = *this;
        text.FUnits = FWide ? static_cast<const void*>(WideUnits() + pos)
                            : static_cast<const void*>(NarrowUnits() + pos);
        text.FSize = count < FSize - pos ? count : FSize - pos;
        return text;
    }

    UString ToUString() const;
    /// Appends the units as UTF-8.
    void AppendUtf8(std::string& out) const;

private:
    const void* FUnits = nullptr;
    std::size_t FSize = 0;
    bool FWide = false;
};

}  // namespace Platform
