#pragma once

// The character classes and the stepping and counting rules that the scans of the tokenizer
// share.

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qxmparser {

/// A set of ASCII characters; no character above 0x7F belongs to one. A byte per character:
/// the scans ask a set at nearly every character, and a byte is read without a shift.
class TCharSet
{
public:
    constexpr explicit TCharSet(const char* chars)
    {
        for (; *chars != '\0'; ++chars)
            FMembers[static_cast<unsigned char>(*chars)] = true;
        // No set holds the terminator, so every character above 0x7F is looked up there.
        FMembers[0] = false;
    }
    // The index, not the answer, depends on the range test: a load and no branch.
    constexpr bool Has(char16_t c) const { return FMembers[c < 128 ? c : 0]; }

private:
    bool FMembers[128] = {};
};

#define QXM_PARSER_LETTERS "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_"

/// The characters of operator names, and of the first position of a split scan.
inline constexpr TCharSet OperatorChars("+-*/=^:" QXM_PARSER_LETTERS);
/// The characters of words, before which a word operator needs a boundary.
inline constexpr TCharSet WordChars("0123456789." QXM_PARSER_LETTERS);
inline constexpr TCharSet FunctionNameChars("$" QXM_PARSER_LETTERS);
inline constexpr TCharSet IdentifierChars("$" QXM_PARSER_LETTERS "1234567890.[](){}");
/// The identifier characters that no bracket or brace counts.
inline constexpr TCharSet IdentifierPlainChars("$" QXM_PARSER_LETTERS "1234567890.");
inline constexpr TCharSet NumberChars("0Xx0123456789ABCDEFabcdef");
inline constexpr TCharSet StringChars(QXM_PARSER_LETTERS "1234567890.~!?(')");
inline constexpr TCharSet TextRunDelimiters(" \t\n[],;+-*/=^:$'");

/// The classes of an ASCII character that the split scan asks for, in one look-up.
enum TCharClass : std::uint8_t
{
    ccOperator = 0x01,  // in OperatorChars
    ccWord = 0x02,      // in WordChars
    ccLetter = 0x04,    // "A" to "Z", "a" to "z"
    ccSign = 0x08,      // a one-character operator: "*/+-:="
    ccSpecial = 0x10,   // a bracket, the quote, a list separator or the backslash
};

struct TCharClassTable
{
    std::uint8_t Classes[128] = {};
    constexpr TCharClassTable()
    {
        for (char16_t c = 0; c < 128; ++c) {
            std::uint8_t classes = 0;
            if (OperatorChars.Has(c))
                classes |= ccOperator;
            if (WordChars.Has(c))
                classes |= ccWord;
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                classes |= ccLetter;
            if (TCharSet("*/+-:=").Has(c))
                classes |= ccSign;
            if (TCharSet("()',;\\").Has(c))
                classes |= ccSpecial;
            Classes[c] = classes;
        }
    }
};

inline constexpr TCharClassTable CharClasses;

/// The terminator has no class either, so every character above 0x7F is looked up there.
inline std::uint8_t CharClassOf(char16_t c)
{
    return CharClasses.Classes[c < 128 ? c : 0];
}

#undef QXM_PARSER_LETTERS

/// The end of the run from i, below limit, of word characters (WordChars) or, with dollar, of
/// identifier characters outside brackets (IdentifierPlainChars: the same and "$").
inline std::int32_t
WordRunEnd(const char16_t* text, std::int32_t i, std::int32_t limit, bool dollar = false)
{
#if defined(__SSE2__)
    // Eight characters a step, tested by their ranges: most runs end within eight, so the walk
    // ends without a branch per character that depends on the text. A character from 0x8000
    // on compares below every range.
    const auto range = [](__m128i c, short low, short high) {
        return _mm_and_si128(_mm_cmpgt_epi16(c, _mm_set1_epi16(static_cast<short>(low - 1))),
                             _mm_cmplt_epi16(c, _mm_set1_epi16(static_cast<short>(high + 1))));
    };
    const __m128i extra = _mm_set1_epi16(dollar ? u'$' : u'.');
    while (i + 8 <= limit) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i word = _mm_or_si128(range(c, u'0', u'9'), range(c, u'A', u'Z'));
        word = _mm_or_si128(word, range(c, u'a', u'z'));
        word = _mm_or_si128(word, _mm_cmpeq_epi16(c, _mm_set1_epi16(u'_')));
        word = _mm_or_si128(word, _mm_cmpeq_epi16(c, _mm_set1_epi16(u'.')));
        word = _mm_or_si128(word, _mm_cmpeq_epi16(c, extra));
        const auto outside = ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFFu;
        if (outside != 0)
            return i + __builtin_ctz(outside) / 2;
        i += 8;
    }
#endif
    if (dollar) {
        while (i < limit && IdentifierPlainChars.Has(text[i]))
            ++i;
    } else {
        while (i < limit && WordChars.Has(text[i]))
            ++i;
    }
    return i;
}

/// The first place from i, below limit, of a round bracket, a quote or the terminator; limit
/// for none: the characters a bracket group counts, and the end of its text.
inline std::int32_t CountedCharAt(const char16_t* text, std::int32_t i, std::int32_t limit)
{
#if defined(__SSE2__)
    // Eight characters a step: inside a group most characters are counted by nothing.
    while (i + 8 <= limit) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(c, _mm_set1_epi16(u'(')),
                                   _mm_cmpeq_epi16(c, _mm_set1_epi16(u')')));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(c, _mm_set1_epi16(u'\'')));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(c, _mm_setzero_si128()));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (found != 0)
            return i + __builtin_ctz(found) / 2;
        i += 8;
    }
#endif
    while (i < limit && text[i] != u'(' && text[i] != u')' && text[i] != u'\'' && text[i] != u'\0')
        ++i;
    return i;
}

/// Whether the text equals the upper-case ASCII name in any letter case.
inline bool MatchesIgnoringCase(std::u16string_view text, std::u16string_view name)
{
    if (text.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != name[i])
            return false;
    }
    return true;
}

/// The length of the step at i: a backslash and the character after it are one step of two.
inline std::int32_t StepChar(const char16_t* text, std::int32_t i, std::int32_t length)
{
    return text[i] == u'\\' && i + 1 < length ? 2 : 1;
}

/// One counter per bracket character: an opening character adds 1, a closing one subtracts
/// 1; a quote, its own closing character, toggles between 0 and 1. A counter below 0 is a
/// fault and stays counted.
class TBracketCounter
{
public:
    constexpr TBracketCounter(char16_t open, char16_t close)
        : FOpen(open)
        , FClose(close)
    {}
    /// Counts the character; false when it drove the counter below 0.
    bool CountBracket(char16_t c)
    {
        if (FOpen == FClose) {
            if (c == FOpen)
                FCount = FCount == 0 ? 1 : 0;
            return true;
        }
        if (c == FOpen)
            ++FCount;
        else if (c == FClose)
            --FCount;
        return c != FClose || FCount >= 0;
    }
    bool IsOpen() const { return FCount != 0; }

private:
    char16_t FOpen;
    char16_t FClose;
    std::int32_t FCount = 0;
};

}  // namespace Qxmparser
