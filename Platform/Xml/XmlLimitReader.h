#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The characters of an XML document as the limit pass reads them (see XmlLimits.h).

namespace Platform::Xml::LimitScan {

// Characters as the pass sees them: code points, and three values beyond Unicode.
inline constexpr char32_t LimitEnd = 0x110000;
// Where the parser stops with an error: no XML character, a broken sequence of the encoding.
inline constexpr char32_t LimitFault = 0x110001;
// A byte beyond ASCII of an 8-bit code page: a character, its code point unknown to the pass.
inline constexpr char32_t LimitOpaque = 0x110002;

constexpr bool IsLimitSpace(char32_t c)
{
    return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD;
}

constexpr bool IsLimitXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The name characters of XML 1.0, fifth edition, which the parser uses.
constexpr bool IsLimitNameStart(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
           || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
           || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF)
           || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
           || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0xEFFFF) || c == LimitOpaque;
}

constexpr bool IsLimitNameChar(char32_t c)
{
    return IsLimitNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

struct TLimitDecoded
{
    char32_t Char = LimitEnd;
    std::size_t Length = 0;
};

// What a run of characters may hold beyond ASCII.
enum class TBeyondAscii : std::uint8_t
{
    Nothing,
    AnyChar,
    NameChar
};

// A set of characters skipped in one go: the ASCII ones by table, the others by class.
struct TLimitRun
{
    // Without the line feed, which is counted apart.
    std::array<bool, 128> Ascii{};
    bool LineFeed = false;
    TBeyondAscii Beyond = TBeyondAscii::Nothing;
};

// XML characters but the given ASCII ones.
constexpr TLimitRun CharsBut(std::string_view stops)
{
    TLimitRun run;
    for (char32_t c = 0; c < 128; ++c)
        run.Ascii[c] =
            IsLimitXmlChar(c) && stops.find(static_cast<char>(c)) == std::string_view::npos;
    run.LineFeed = run.Ascii['\n'];
    run.Ascii['\n'] = false;
    run.Beyond = TBeyondAscii::AnyChar;
    return run;
}

constexpr TLimitRun NameRun()
{
    TLimitRun run;
    for (char32_t c = 0; c < 128; ++c)
        run.Ascii[c] = IsLimitNameChar(c);
    run.Beyond = TBeyondAscii::NameChar;
    return run;
}

constexpr TLimitRun SpaceRun()
{
    TLimitRun run;
    for (const char c : {' ', '\t', '\r'})
        run.Ascii[static_cast<unsigned char>(c)] = true;
    run.LineFeed = true;
    return run;
}

inline constexpr TLimitRun TextRun = CharsBut("<");
inline constexpr TLimitRun DoubleQuotedValueRun = CharsBut("<\"");
inline constexpr TLimitRun SingleQuotedValueRun = CharsBut("<'");
inline constexpr TLimitRun DoubleQuotedLiteralRun = CharsBut("\"");
inline constexpr TLimitRun SingleQuotedLiteralRun = CharsBut("'");
inline constexpr TLimitRun CommentRun = CharsBut("-");
inline constexpr TLimitRun InstructionRun = CharsBut("?");
inline constexpr TLimitRun CDataRun = CharsBut("]");
inline constexpr TLimitRun DeclarationRun = CharsBut("<>\"'");
inline constexpr TLimitRun NameCharsRun = NameRun();
inline constexpr TLimitRun SpacesRun = SpaceRun();

/// Reads the characters of the document the way the parser's decoders give them to it: code
/// units of one byte (UTF-8, or an 8-bit code page after a declaration names one) or of two.
template <std::size_t Width, bool Little>
class TXmlLimitReader
{
public:
    static constexpr bool Utf16 = Width == 2;
    static constexpr bool LittleEndian = Little;

    TXmlLimitReader(std::string_view bytes, std::size_t start)
        : FBytes(bytes)
        , FOffset(start)
        , FLineStart(start)
        , FCurrent(DecodeAt(start))
    {}

    char32_t Peek() const { return FCurrent.Char; }

    // The character so many places after the current one.
    char32_t PeekAhead(std::size_t ahead) const
    {
        std::size_t offset = FOffset;
        TLimitDecoded decoded = FCurrent;
        for (std::size_t i = 0; i < ahead && decoded.Char != LimitEnd; ++i) {
            offset += decoded.Length;
            decoded = DecodeAt(offset);
        }
        return decoded.Char;
    }

    // Whether the next characters spell the ASCII text.
    bool Follows(std::string_view text) const
    {
        std::size_t offset = FOffset;
        TLimitDecoded decoded = FCurrent;
        for (const char c : text) {
            if (decoded.Char != static_cast<unsigned char>(c))
                return false;
            offset += decoded.Length;
            decoded = DecodeAt(offset);
        }
        return true;
    }

    void Advance(std::size_t count = 1)
    {
        for (std::size_t i = 0; i < count && FCurrent.Char != LimitEnd; ++i) {
            FOffset += FCurrent.Length;
            if (FCurrent.Char == '\n')
                StartLine(FOffset);
            FCurrent = DecodeAt(FOffset);
        }
    }

    // Skips the characters of the run, most of them ASCII, without decoding each on its own.
    void Skip(const TLimitRun& run)
    {
        FOffset = SkipAscii(run, FOffset);
        FCurrent = DecodeAt(FOffset);
        if (FCurrent.Char >= 0x80 && run.Beyond != TBeyondAscii::Nothing)
            SkipBeyondAscii(run);
    }

    void SkipSpaces() { Skip(SpacesRun); }

    // The parser switches its decoder right after the encoding's name: from there on, bytes
    // beyond ASCII are characters of the code page.
    void ReadCodePage()
    {
        FCodePage = true;
        FCurrent = DecodeAt(FOffset);
    }

    std::size_t Offset() const { return FOffset; }
    std::int32_t Line() const { return FLine; }

    // Counted only when asked for: a refusal needs it, reading does not.
    std::int32_t Column() const
    {
        std::int32_t column = 1;
        for (std::size_t offset = FLineStart; offset < FOffset; ++column)
            offset += std::max<std::size_t>(DecodeAt(offset).Length, 1);
        return column;
    }

    TLimitDecoded DecodeAt(std::size_t offset) const
    {
        if (offset + Width <= FBytes.size()) {
            const char32_t unit = UnitAt(offset);
            if (unit < 0x80)
                return {IsLimitXmlChar(unit) ? unit : LimitFault, Width};
        }
        return DecodeBeyondAscii(offset);
    }

private:
    char32_t UnitAt(std::size_t offset) const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(FBytes.data()) + offset;
        if constexpr (!Utf16)
            return bytes[0];
        if constexpr (Little)
            return bytes[0] | (char32_t(bytes[1]) << 8);
        return (char32_t(bytes[0]) << 8) | bytes[1];
    }

    // The offset of the first code unit from the offset on that is neither in the run nor a
    // line feed it allows; a unit cut by the end of the input ends the run too.
    std::size_t SkipAscii(const TLimitRun& run, std::size_t offset)
    {
        const std::size_t size = FBytes.size();
        while (offset + Width <= size) {
            const char32_t unit = UnitAt(offset);
            if (unit < 0x80 && run.Ascii[unit]) {
                offset += Width;
                continue;
            }
            if (unit != '\n' || !run.LineFeed)
                break;
            offset += Width;
            StartLine(offset);
        }
        return offset;
    }

    // Characters beyond ASCII are few in the documents read, so they leave the loop above.
    [[gnu::noinline]] void SkipBeyondAscii(const TLimitRun& run)
    {
        for (;;) {
            const char32_t c = FCurrent.Char;
            const bool taken = c >= 0x80 && c != LimitEnd && c != LimitFault
                               && (run.Beyond == TBeyondAscii::AnyChar || IsLimitNameChar(c));
            if (!taken)
                return;
            FOffset = SkipAscii(run, FOffset + FCurrent.Length);
            FCurrent = DecodeAt(FOffset);
        }
    }

    [[gnu::noinline]] TLimitDecoded DecodeBeyondAscii(std::size_t offset) const
    {
        if (offset >= FBytes.size())
            return {LimitEnd, 0};
        if (offset + Width > FBytes.size())
            return {LimitFault, FBytes.size() - offset};
        if constexpr (Utf16)
            return DecodeUtf16(offset, UnitAt(offset));
        if (FCodePage)
            return {LimitOpaque, 1};
        return DecodeUtf8(offset);
    }

    void StartLine(std::size_t offset)
    {
        ++FLine;
        FLineStart = offset;
    }

    unsigned char Byte(std::size_t offset) const
    {
        return offset < FBytes.size() ? static_cast<unsigned char>(FBytes[offset]) : 0;
    }

    // As the parser's own reading of UTF-8: overlong forms, stray continuation bytes and
    // cut sequences are faults, and so are the code points that are no XML characters.
    TLimitDecoded DecodeUtf8(std::size_t offset) const
    {
        const unsigned char lead = Byte(offset);
        const auto continuation = [&](std::size_t k) { return (Byte(offset + k) & 0xC0) == 0x80; };
        if ((lead & 0x40) == 0 || !continuation(1))
            return {LimitFault, 1};
        char32_t value = 0;
        std::size_t length = 0;
        if ((lead & 0xE0) == 0xC0) {
            value = ((lead & 0x1Fu) << 6) | (Byte(offset + 1) & 0x3Fu);
            length = 2;
            if (value < 0x80)
                return {LimitFault, 1};
        } else if ((lead & 0xF0) == 0xE0) {
            if (!continuation(2))
                return {LimitFault, 1};
            value = ((lead & 0x0Fu) << 12) | ((Byte(offset + 1) & 0x3Fu) << 6)
                    | (Byte(offset + 2) & 0x3Fu);
            length = 3;
            if (value < 0x800)
                return {LimitFault, 1};
        } else {
            if ((lead & 0xF8) != 0xF0 || !continuation(2) || !continuation(3))
                return {LimitFault, 1};
            value = ((lead & 0x07u) << 18) | ((Byte(offset + 1) & 0x3Fu) << 12)
                    | ((Byte(offset + 2) & 0x3Fu) << 6) | (Byte(offset + 3) & 0x3Fu);
            length = 4;
            if (value < 0x10000)
                return {LimitFault, 1};
        }
        return {IsLimitXmlChar(value) ? value : LimitFault, length};
    }

    // A surrogate without its partner stops the parser's decoder.
    TLimitDecoded DecodeUtf16(std::size_t offset, char32_t unit) const
    {
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return {LimitFault, 2};
        if (unit < 0xD800 || unit > 0xDBFF)
            return {IsLimitXmlChar(unit) ? unit : LimitFault, 2};
        if (offset + 4 > FBytes.size())
            return {LimitFault, 2};
        const char32_t low = UnitAt(offset + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return {LimitFault, 2};
        return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4};
    }

    std::string_view FBytes;
    std::size_t FOffset;
    std::size_t FLineStart;
    bool FCodePage = false;
    TLimitDecoded FCurrent;
    std::int32_t FLine = 1;
};

}  // namespace Platform::Xml::LimitScan
