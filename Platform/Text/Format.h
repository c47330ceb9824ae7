#pragma once

#include "UString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

/// One argument of Format, carrying its real type so the formatter never reads what was not
/// passed. Built implicitly from the argument; not kept beyond the call.
class TFormatArg
{
public:
    enum class TKind : std::uint8_t
    {
        fkSigned,
        fkUnsigned,
        fkFloat,
        fkPointer,
        fkWideText,
        fkNarrowText,
        fkWideChar,
    };

    template <class T>
    requires(
        std::is_integral_v<
            T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>)
        TFormatArg(T value)
        : FKind(std::is_signed_v<T> ? TKind::fkSigned : TKind::fkUnsigned)
        , FSize(sizeof(T))
    {
        if constexpr (std::is_signed_v<T>)
            FSigned = value;
        else
            FUnsigned = value;
    }
    TFormatArg(bool value);
    template <class T>
    requires std::is_enum_v<T> TFormatArg(T value)
        : TFormatArg(static_cast<std::underlying_type_t<T>>(value))
    {}
    TFormatArg(char16_t value);
    TFormatArg(char32_t value);
    TFormatArg(double value);
    TFormatArg(long double value);
    TFormatArg(float value)
        : TFormatArg(static_cast<double>(value))
    {}
    TFormatArg(const void* value);
    TFormatArg(std::nullptr_t);
    TFormatArg(const char16_t* value);
    TFormatArg(char16_t* value)
        : TFormatArg(static_cast<const char16_t*>(value))
    {}
    TFormatArg(const UString& value);
    TFormatArg(UStringView value);
    TFormatArg(const char* value);
    TFormatArg(char* value)
        : TFormatArg(static_cast<const char*>(value))
    {}
    TFormatArg(const std::string& value);
    TFormatArg(std::string_view value);

    TKind Kind() const { return FKind; }
    /// Byte size of the integer type passed (1, 2, 4 or 8).
    std::size_t Size() const { return FSize; }
    std::int64_t Signed() const { return FSigned; }
    std::uint64_t Unsigned() const { return FUnsigned; }
    long double Float() const { return FFloat; }
    const void* Pointer() const { return FPointer; }
    UStringView WideText() const { return FWide; }
    std::string_view NarrowText() const { return FNarrow; }

private:
    TKind FKind;
    std::size_t FSize = 0;
    union
    {
        std::int64_t FSigned;
        std::uint64_t FUnsigned;
        long double FFloat;
        const void* FPointer;
    };
    UStringView FWide;
    std::string_view FNarrow;
};

/// Formats in the printf dialect of the program's texts: "%s" and "%ls" take UTF-16 text,
/// "%S" and "%hs" 8-bit (code page 1252) text, "%c"/"%lc" a character; "%d %i %u %x %X %o"
/// with "h hh l ll L I64" print the value by its real type ("h"/"hh" cut to 16/8 bits);
/// "%f %g %e %G %E"; "%p" (16 upper-case hex digits); widths, precisions, "*", the flags
/// "- + 0 #" and blank; "%%". A missing or mismatched argument writes "<?>" and counts in
/// FormatMismatchCount(). Numbers never depend on the process locale.
UString FormatV(UStringView format, std::span<const TFormatArg> args);

/// FormatV written at the end of out, so a caller that formats often can reuse one string.
/// When formatting throws, out is left as it was.
void AppendFormatV(UString& out, UStringView format, std::span<const TFormatArg> args);

template <class... TArgs>
UString Format(UStringView format, const TArgs&... args)
{
    if constexpr (sizeof...(TArgs) == 0) {
        return FormatV(format, {});
    } else {
        const TFormatArg packed[] = {TFormatArg(args)...};
        return FormatV(format, packed);
    }
}

/// Number of missing or mismatched arguments met by FormatV since the start of the process.
std::size_t FormatMismatchCount();

}  // namespace Platform
