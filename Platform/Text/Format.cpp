#include "Format.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace Platform {

namespace {

std::atomic<std::size_t> FormatMismatches{0};

// What a null text pointer prints, as the printf the texts were written for does.
constexpr char16_t FormatNullWide[] = u"(null)";
constexpr char FormatNullNarrow[] = "(null)";

// Widths and precisions, from the text or from an argument, are clamped to this: a garbled
// format must not make one directive ask for gigabytes.
constexpr int FormatMaxField = 0xFFFF;

// Room for the digits of any finite long double in fixed or scientific notation; the
// precision comes on top.
constexpr std::size_t FormatFloatDigits = 4960;

struct TFormatDirective
{
    bool LeftAlign = false;
    bool PlusSign = false;
    bool BlankSign = false;
    bool Alternate = false;
    bool ZeroFill = false;
    bool WidthFromArg = false;
    bool PrecisionFromArg = false;
    int Width = 0;
    int Precision = -1;  // none given
    int CutBits = 0;     // "h" and "hh" cut integers to 16 and 8 bits
    char16_t Conversion = 0;
};

class TFormatWriter
{
public:
    TFormatWriter(UString& out, UStringView format, std::span<const TFormatArg> args);

    void Run();

private:
    // Answers the position after the directive that starts at percent.
    std::size_t WriteDirective(std::size_t percent);
    bool ParseDirective(std::size_t& pos, TFormatDirective& directive) const;
    void ParseField(std::size_t& pos, int& value, bool& fromArg) const;
    void ParseLength(std::size_t& pos, TFormatDirective& directive) const;
    std::size_t TakeFieldArgs(TFormatDirective& directive);
    const TFormatArg* NextArg();

    bool WriteConversion(const TFormatDirective& directive, const TFormatArg& arg);
    bool WriteInteger(const TFormatDirective& directive, const TFormatArg& arg);
    bool WriteFloat(const TFormatDirective& directive, const TFormatArg& arg);
    bool WriteText(const TFormatDirective& directive, const TFormatArg& arg);
    bool WriteCharacter(const TFormatDirective& directive, const TFormatArg& arg);
    bool WritePointer(const TFormatDirective& directive, const TFormatArg& arg);

    template <class TChar>
    void WriteField(const TFormatDirective& directive,
                    std::string_view prefix,
                    std::size_t zeros,
                    std::basic_string_view<TChar> body,
                    bool zeroFill);
    void Append(UStringView text) { FOut.append(text); }
    void Append(std::string_view ascii);

    UStringView FFormat;
    std::span<const TFormatArg> FArgs;
    std::size_t FNextArg = 0;
    UString& FOut;
};

// Records c in directive when it is a flag.
bool TakeFormatFlag(char16_t c, TFormatDirective& directive)
{
    switch (c) {
    case u'-':
        directive.LeftAlign = true;
        return true;
    case u'+':
        directive.PlusSign = true;
        return true;
    case u' ':
        directive.BlankSign = true;
        return true;
    case u'#':
        directive.Alternate = true;
        return true;
    case u'0':
        directive.ZeroFill = true;
        return true;
    default:
        return false;
    }
}

bool IsFormatConversion(char16_t c)
{
    switch (c) {
    case u'd':
    case u'i':
    case u'u':
    case u'x':
    case u'X':
    case u'o':
    case u'c':
    case u'C':
    case u's':
    case u'S':
    case u'p':
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
        return true;
    default:
        return false;
    }
}

std::uint64_t FormatBitMask(unsigned bits)
{
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

bool IsPlainAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class TChar>
std::basic_string_view<TChar> CutToPrecision(std::basic_string_view<TChar> text, int precision)
{
    if (precision >= 0 && static_cast<std::size_t>(precision) < text.size())
        return text.substr(0, static_cast<std::size_t>(precision));
    return text;
}

// to_chars into a buffer on the stack, or on the heap when a long precision does not fit.
class TFloatChars
{
public:
    TFloatChars(long double magnitude, bool isDouble)
        : FMagnitude(magnitude)
        , FIsDouble(isDouble)
    {}

    std::string_view Write(std::chars_format style, int precision);

private:
    std::to_chars_result Convert(char* first, char* last, std::chars_format style, int precision)
    {
        if (FIsDouble)
            return std::to_chars(first, last, static_cast<double>(FMagnitude), style, precision);
        return std::to_chars(first, last, FMagnitude, style, precision);
    }

    long double FMagnitude;
    bool FIsDouble;
    char FStack[512];
    std::string FHeap;
};

std::string_view TFloatChars::Write(std::chars_format style, int precision)
{
    const auto onStack = Convert(FStack, FStack + sizeof(FStack), style, precision);
    if (onStack.ec == std::errc())
        return {FStack, onStack.ptr};
    FHeap.resize(FormatFloatDigits + static_cast<std::size_t>(precision));
    const auto onHeap = Convert(FHeap.data(), FHeap.data() + FHeap.size(), style, precision);
    return {FHeap.data(), onHeap.ec == std::errc() ? onHeap.ptr : FHeap.data()};
}

int ScientificExponent(std::string_view digits)
{
    const std::size_t e = digits.find('e');
    if (e == std::string_view::npos || e + 1 >= digits.size())
        return 0;
    int exponent = 0;
    for (std::size_t i = e + 2; i < digits.size(); ++i)
        exponent = exponent * 10 + (digits[i] - '0');
    return digits[e + 1] == '-' ? -exponent : exponent;
}

// Two units for a code point beyond the BMP; a value that is no code point at all is written
// as the replacement character rather than dropped, so the reader sees something was there.
std::size_t CharacterUnits(std::uint64_t codePoint, char16_t (&units)[2])
{
    if (codePoint > 0x10FFFF) {
        units[0] = u'\uFFFD';
        return 1;
    }
    if (codePoint < 0x10000) {
        units[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    const std::uint64_t offset = codePoint - 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    return 2;
}

// "#" keeps the trailing zeros that the general style drops, so the choice between fixed and
// scientific is made here the way printf makes it.
std::string_view AlternateGeneralDigits(TFloatChars& chars, int precision)
{
    const int significant = precision == 0 ? 1 : precision;
    const std::string_view scientific = chars.Write(std::chars_format::scientific, significant - 1);
    const int exponent = ScientificExponent(scientific);
    if (exponent < -4 || exponent >= significant)
        return scientific;
    return chars.Write(std::chars_format::fixed, significant - 1 - exponent);
}

std::string_view FloatDigits(const TFormatDirective& directive, TFloatChars& chars)
{
    const int precision = directive.Precision < 0 ? 6 : directive.Precision;
    switch (directive.Conversion) {
    case u'f':
    case u'F':
        return chars.Write(std::chars_format::fixed, precision);
    case u'e':
    case u'E':
        return chars.Write(std::chars_format::scientific, precision);
    default:
        if (directive.Alternate)
            return AlternateGeneralDigits(chars, precision);
        return chars.Write(std::chars_format::general, precision);
    }
}

// The bits of an integer argument, read from the member its kind says was stored.
std::uint64_t IntegerBits(const TFormatArg& arg)
{
    if (arg.Kind() == TFormatArg::TKind::fkSigned)
        return static_cast<std::uint64_t>(arg.Signed());
    return arg.Unsigned();
}

bool IsSignedConversion(char16_t conversion)
{
    return conversion == u'd' || conversion == u'i';
}

std::string_view SignPrefix(const TFormatDirective& directive, bool negative)
{
    if (negative)
        return "-";
    if (directive.PlusSign)
        return "+";
    if (directive.BlankSign)
        return " ";
    return {};
}

struct TFormatInteger
{
    std::uint64_t Magnitude = 0;
    bool Negative = false;
};

// The value as the conversion reads it; false when the argument is no integer.
bool ReadFormatInteger(const TFormatDirective& directive,
                       const TFormatArg& arg,
                       TFormatInteger& value)
{
    const bool signedConversion = IsSignedConversion(directive.Conversion);
    std::uint64_t bits = 0;
    unsigned width = 64;
    bool isSigned = false;
    switch (arg.Kind()) {
    case TFormatArg::TKind::fkSigned:
    case TFormatArg::TKind::fkUnsigned:
    case TFormatArg::TKind::fkWideChar:
        bits = IntegerBits(arg);
        width = static_cast<unsigned>(8 * arg.Size());
        isSigned = arg.Kind() == TFormatArg::TKind::fkSigned;
        break;
    case TFormatArg::TKind::fkPointer:
        // An address keeps all its digits, whatever length the Windows caller wrote.
        bits = reinterpret_cast<std::uintptr_t>(arg.Pointer());
        break;
    default:
        return false;
    }
    if (directive.CutBits != 0 && arg.Kind() != TFormatArg::TKind::fkPointer) {
        width = static_cast<unsigned>(directive.CutBits);
        isSigned = signedConversion;
    }
    if (width == 0 || width > 64)
        width = 64;
    bits &= FormatBitMask(width);
    value.Negative = isSigned && signedConversion && (bits >> (width - 1)) != 0;
    value.Magnitude = value.Negative ? (~bits + 1) & FormatBitMask(width) : bits;
    return true;
}

TFormatWriter::TFormatWriter(UString& out, UStringView format, std::span<const TFormatArg> args)
    : FFormat(format)
    , FArgs(args)
    , FOut(out)
{}

void TFormatWriter::Run()
{
    std::size_t expected = FOut.size() + FFormat.size();
    for (const TFormatArg& arg : FArgs) {
        if (arg.Kind() == TFormatArg::TKind::fkWideText)
            expected += arg.WideText().size();
        else if (arg.Kind() == TFormatArg::TKind::fkNarrowText)
            expected += arg.NarrowText().size();
        else
            expected += 16;
    }
    FOut.reserve(expected);

    std::size_t pos = 0;
    while (pos < FFormat.size()) {
        const std::size_t percent = FFormat.find(u'%', pos);
        if (percent == UStringView::npos) {
            Append(FFormat.substr(pos));
            break;
        }
        Append(FFormat.substr(pos, percent - pos));
        pos = WriteDirective(percent);
    }
}

std::size_t TFormatWriter::WriteDirective(std::size_t percent)
{
    std::size_t pos = percent + 1;
    TFormatDirective directive;
    if (!ParseDirective(pos, directive)) {
        Append(FFormat.substr(percent, pos - percent));
        FormatMismatches.fetch_add(1, std::memory_order_relaxed);
        return pos;
    }
    if (directive.Conversion == u'%') {
        FOut.push_back(u'%');
        return pos;
    }
    std::size_t failures = TakeFieldArgs(directive);
    const std::size_t mark = FOut.size();
    const TFormatArg* arg = NextArg();
    // The value is written even after a bad "*" argument, so that a bad value counts too; the
    // text is then taken back.
    if (arg == nullptr || !WriteConversion(directive, *arg))
        ++failures;
    if (failures != 0) {
        FOut.resize(mark);
        Append(std::string_view("<?>"));
        FormatMismatches.fetch_add(failures, std::memory_order_relaxed);
    }
    return pos;
}

// On success pos is past the directive; on failure it is past the text that was read, which
// is then written as it stands.
bool TFormatWriter::ParseDirective(std::size_t& pos, TFormatDirective& directive) const
{
    if (pos < FFormat.size() && FFormat[pos] == u'%') {
        directive.Conversion = u'%';
        ++pos;
        return true;
    }
    while (pos < FFormat.size() && TakeFormatFlag(FFormat[pos], directive))
        ++pos;
    ParseField(pos, directive.Width, directive.WidthFromArg);
    if (pos < FFormat.size() && FFormat[pos] == u'.') {
        ++pos;
        directive.Precision = 0;
        ParseField(pos, directive.Precision, directive.PrecisionFromArg);
    }
    ParseLength(pos, directive);
    if (pos >= FFormat.size())
        return false;
    directive.Conversion = FFormat[pos++];
    return IsFormatConversion(directive.Conversion);
}

void TFormatWriter::ParseField(std::size_t& pos, int& value, bool& fromArg) const
{
    if (pos < FFormat.size() && FFormat[pos] == u'*') {
        fromArg = true;
        ++pos;
        return;
    }
    for (; pos < FFormat.size() && FFormat[pos] >= u'0' && FFormat[pos] <= u'9'; ++pos)
        value = std::min(value * 10 + (FFormat[pos] - u'0'), FormatMaxField);
}

// Only "h" and "hh" change what is written; the others name the type the Windows caller
// passed, which the argument already knows.
void TFormatWriter::ParseLength(std::size_t& pos, TFormatDirective& directive) const
{
    if (pos >= FFormat.size())
        return;
    switch (FFormat[pos]) {
    case u'h':
        ++pos;
        directive.CutBits = 16;
        if (pos < FFormat.size() && FFormat[pos] == u'h') {
            ++pos;
            directive.CutBits = 8;
        }
        return;
    case u'l':
        ++pos;
        if (pos < FFormat.size() && FFormat[pos] == u'l')
            ++pos;
        return;
    case u'I':
        ++pos;
        if (FFormat.substr(pos, 2) == u"64" || FFormat.substr(pos, 2) == u"32")
            pos += 2;
        return;
    case u'L':
    case u'w':
    case u'z':
    case u'j':
    case u't':
        ++pos;
        return;
    default:
        return;
    }
}

const TFormatArg* TFormatWriter::NextArg()
{
    return FNextArg < FArgs.size() ? &FArgs[FNextArg++] : nullptr;
}

// Takes the "*" arguments even after a bad one, so the value and every later directive still
// meet the argument they were written for; answers how many were missing or no integer.
std::size_t TFormatWriter::TakeFieldArgs(TFormatDirective& directive)
{
    std::size_t failures = 0;
    const auto take = [&](int& field, bool isWidth) {
        const TFormatArg* arg = NextArg();
        if (arg == nullptr) {
            ++failures;
            return;
        }
        if (arg->Kind() == TFormatArg::TKind::fkUnsigned) {
            field = static_cast<int>(std::min<std::uint64_t>(arg->Unsigned(), FormatMaxField));
            return;
        }
        if (arg->Kind() != TFormatArg::TKind::fkSigned) {
            ++failures;
            return;
        }
        const std::int64_t value = arg->Signed();
        if (value >= 0) {
            field = static_cast<int>(std::min<std::int64_t>(value, FormatMaxField));
        } else if (isWidth) {
            directive.LeftAlign = true;
            const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
            field = static_cast<int>(std::min<std::uint64_t>(magnitude, FormatMaxField));
        } else {
            field = -1;
        }
    };
    if (directive.WidthFromArg)
        take(directive.Width, true);
    if (directive.PrecisionFromArg)
        take(directive.Precision, false);
    return failures;
}

bool TFormatWriter::WriteConversion(const TFormatDirective& directive, const TFormatArg& arg)
{
    switch (directive.Conversion) {
    case u'c':
    case u'C':
        return WriteCharacter(directive, arg);
    case u's':
    case u'S':
        return WriteText(directive, arg);
    case u'p':
        return WritePointer(directive, arg);
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
        return WriteFloat(directive, arg);
    default:
        return WriteInteger(directive, arg);
    }
}

bool TFormatWriter::WriteInteger(const TFormatDirective& directive, const TFormatArg& arg)
{
    TFormatInteger value;
    if (!ReadFormatInteger(directive, arg, value))
        return false;
    const char16_t conversion = directive.Conversion;
    const bool hex = conversion == u'x' || conversion == u'X';
    const int base = conversion == u'o' ? 8 : hex ? 16 : 10;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value.Magnitude, base).ptr;
    std::size_t count = static_cast<std::size_t>(end - digits);
    if (conversion == u'X')
        std::transform(digits, digits + count, digits,
                       [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (directive.Precision == 0 && value.Magnitude == 0)
        count = 0;

    const std::size_t precision =
        directive.Precision < 0 ? 0 : static_cast<std::size_t>(directive.Precision);
    std::size_t zeros = precision > count ? precision - count : 0;
    if (directive.Alternate && conversion == u'o' && zeros == 0 && (count == 0 || digits[0] != '0'))
        zeros = 1;
    std::string_view prefix;
    if (IsSignedConversion(conversion))
        prefix = SignPrefix(directive, value.Negative);
    else if (directive.Alternate && hex && value.Magnitude != 0)
        prefix = conversion == u'x' ? "0x" : "0X";
    WriteField(directive, prefix, zeros, std::string_view(digits, count),
               directive.ZeroFill && directive.Precision < 0);
    return true;
}

bool TFormatWriter::WriteFloat(const TFormatDirective& directive, const TFormatArg& arg)
{
    if (arg.Kind() != TFormatArg::TKind::fkFloat)
        return false;
    const char16_t conversion = directive.Conversion;
    const bool upper = conversion == u'F' || conversion == u'E' || conversion == u'G';
    const long double value = arg.Float();
    const std::string_view prefix = SignPrefix(directive, std::signbit(value));
    if (!std::isfinite(value)) {
        const std::string_view name =
            std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        WriteField(directive, prefix, 0, name, false);
        return true;
    }

    TFloatChars chars(std::fabs(value), arg.Size() == sizeof(double));
    std::string_view body = FloatDigits(directive, chars);
    std::string withPoint;
    if (directive.Alternate && body.find('.') == std::string_view::npos) {
        const std::size_t e = std::min(body.find('e'), body.size());
        withPoint.reserve(body.size() + 1);
        withPoint.append(body.substr(0, e)).append(1, '.').append(body.substr(e));
        body = withPoint;
    }

    const std::size_t mark = FOut.size();
    WriteField(directive, prefix, 0, body, directive.ZeroFill);
    if (upper)
        std::replace(FOut.begin() + static_cast<std::ptrdiff_t>(mark), FOut.end(), u'e', u'E');
    return true;
}

// The printf the texts were written for pads text with zeros too when asked, so "0" is kept.
bool TFormatWriter::WriteText(const TFormatDirective& directive, const TFormatArg& arg)
{
    switch (arg.Kind()) {
    case TFormatArg::TKind::fkWideText:
        WriteField(directive, {}, 0, CutToPrecision(arg.WideText(), directive.Precision),
                   directive.ZeroFill);
        return true;
    case TFormatArg::TKind::fkNarrowText: {
        const std::string_view narrow = CutToPrecision(arg.NarrowText(), directive.Precision);
        if (IsPlainAscii(narrow)) {
            WriteField(directive, {}, 0, narrow, directive.ZeroFill);
            return true;
        }
        const UString wide = Cp1252ToUString(narrow);
        WriteField(directive, {}, 0, UStringView(wide), directive.ZeroFill);
        return true;
    }
    case TFormatArg::TKind::fkPointer:
        if (arg.Pointer() != nullptr)
            return false;
        WriteField(directive, {}, 0,
                   CutToPrecision(UStringView(FormatNullWide), directive.Precision),
                   directive.ZeroFill);
        return true;
    default:
        return false;
    }
}

bool TFormatWriter::WriteCharacter(const TFormatDirective& directive, const TFormatArg& arg)
{
    char16_t units[2] = {};
    std::size_t count = 1;
    switch (arg.Kind()) {
    case TFormatArg::TKind::fkWideChar:
        if (arg.Size() == sizeof(char16_t))
            units[0] = static_cast<char16_t>(arg.Unsigned());
        else
            count = CharacterUnits(arg.Unsigned(), units);
        break;
    case TFormatArg::TKind::fkSigned:
    case TFormatArg::TKind::fkUnsigned:
        if (arg.Size() == 1) {
            // A byte is a character of the 8-bit code page, as "%hc" takes it.
            const char byte = static_cast<char>(IntegerBits(arg) & 0xFF);
            units[0] = static_cast<unsigned char>(byte) < 0x80
                           ? static_cast<char16_t>(byte)
                           : Cp1252ToUString(std::string_view(&byte, 1)).front();
        } else if (arg.Kind() == TFormatArg::TKind::fkSigned && arg.Signed() < 0) {
            units[0] = u'\uFFFD';
        } else {
            count = CharacterUnits(IntegerBits(arg), units);
        }
        break;
    default:
        return false;
    }
    WriteField(directive, {}, 0, UStringView(units, count), directive.ZeroFill);
    return true;
}

bool TFormatWriter::WritePointer(const TFormatDirective& directive, const TFormatArg& arg)
{
    std::uint64_t bits = 0;
    switch (arg.Kind()) {
    case TFormatArg::TKind::fkPointer:
    case TFormatArg::TKind::fkWideText:
    case TFormatArg::TKind::fkNarrowText:
        bits = reinterpret_cast<std::uintptr_t>(arg.Pointer());
        break;
    case TFormatArg::TKind::fkSigned:
    case TFormatArg::TKind::fkUnsigned:
    case TFormatArg::TKind::fkWideChar:
        bits = IntegerBits(arg) & FormatBitMask(static_cast<unsigned>(8 * arg.Size()));
        break;
    default:
        return false;
    }
    constexpr char hex[] = "0123456789ABCDEF";
    char digits[16];
    for (int i = 15; i >= 0; --i, bits >>= 4)
        digits[i] = hex[bits & 0xF];
    WriteField(directive, {}, 0, std::string_view(digits, sizeof(digits)), false);
    return true;
}

template <class TChar>
void TFormatWriter::WriteField(const TFormatDirective& directive,
                               std::string_view prefix,
                               std::size_t zeros,
                               std::basic_string_view<TChar> body,
                               bool zeroFill)
{
    const std::size_t length = prefix.size() + zeros + body.size();
    const std::size_t width = static_cast<std::size_t>(directive.Width);
    std::size_t fill = width > length ? width - length : 0;
    if (zeroFill && !directive.LeftAlign) {
        zeros += fill;
        fill = 0;
    }
    if (!directive.LeftAlign)
        FOut.append(fill, u' ');
    Append(prefix);
    FOut.append(zeros, u'0');
    Append(body);
    if (directive.LeftAlign)
        FOut.append(fill, u' ');
}

void TFormatWriter::Append(std::string_view ascii)
{
    const std::size_t start = FOut.size();
    FOut.resize(start + ascii.size());
    char16_t* to = FOut.data() + start;
    for (const char c : ascii)
        *to++ = static_cast<unsigned char>(c);
}

}  // namespace

TFormatArg::TFormatArg(bool value)
    : FKind(TKind::fkUnsigned)
    , FSize(sizeof(bool))
    , FUnsigned(value ? 1 : 0)
{}

TFormatArg::TFormatArg(char16_t value)
    : FKind(TKind::fkWideChar)
    , FSize(sizeof(char16_t))
    , FUnsigned(value)
{}

TFormatArg::TFormatArg(char32_t value)
    : FKind(TKind::fkWideChar)
    , FSize(sizeof(char32_t))
    , FUnsigned(value)
{}

TFormatArg::TFormatArg(double value)
    : FKind(TKind::fkFloat)
    , FSize(sizeof(double))
    , FFloat(value)
{}

TFormatArg::TFormatArg(long double value)
    : FKind(TKind::fkFloat)
    , FSize(sizeof(long double))
    , FFloat(value)
{}

TFormatArg::TFormatArg(const void* value)
    : FKind(TKind::fkPointer)
    , FSize(sizeof(const void*))
    , FPointer(value)
{}

TFormatArg::TFormatArg(std::nullptr_t)
    : FKind(TKind::fkPointer)
    , FSize(sizeof(const void*))
    , FPointer(nullptr)
{}

// Text arguments keep their address too, for "%p".
TFormatArg::TFormatArg(const char16_t* value)
    : FKind(TKind::fkWideText)
    , FPointer(value)
    , FWide(value != nullptr ? UStringView(value) : UStringView(FormatNullWide))
{}

TFormatArg::TFormatArg(const UString& value)
    : FKind(TKind::fkWideText)
    , FPointer(value.data())
    , FWide(value)
{}

TFormatArg::TFormatArg(UStringView value)
    : FKind(TKind::fkWideText)
    , FPointer(value.data())
    , FWide(value)
{}

TFormatArg::TFormatArg(const char* value)
    : FKind(TKind::fkNarrowText)
    , FPointer(value)
    , FNarrow(value != nullptr ? std::string_view(value) : std::string_view(FormatNullNarrow))
{}

TFormatArg::TFormatArg(const std::string& value)
    : FKind(TKind::fkNarrowText)
    , FPointer(value.data())
    , FNarrow(value)
{}

TFormatArg::TFormatArg(std::string_view value)
    : FKind(TKind::fkNarrowText)
    , FPointer(value.data())
    , FNarrow(value)
{}

UString FormatV(UStringView format, std::span<const TFormatArg> args)
{
    UString out;
    TFormatWriter(out, format, args).Run();
    return out;
}

void AppendFormatV(UString& out, UStringView format, std::span<const TFormatArg> args)
{
    const std::size_t start = out.size();
    try {
        TFormatWriter(out, format, args).Run();
    } catch (...) {
        // A half-written text is never left behind in the caller's string.
        out.resize(start);
        throw;
    }
}

std::size_t FormatMismatchCount()
{
    return FormatMismatches.load(std::memory_order_relaxed);
}

}  // namespace Platform
