#include "CaseMapping.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Platform {

// Generated into UpperCaseTable.cpp and LowerCaseTable.cpp by MakeUpperCaseTable.py, which
// keeps only mappings that leave the UTF-16 length unchanged; UpperCase and LowerCase rely on
// that.
extern const std::int32_t UpperCaseRuns[][4];
extern const std::size_t UpperCaseRunCount;
extern const std::int32_t LowerCaseRuns[][4];
extern const std::size_t LowerCaseRunCount;

namespace {

enum TCaseRunField : std::size_t
{
    urFirst,
    urLast,
    urDelta,
    urStride,
};

using TCaseRun = std::int32_t[4];

bool CaseRunCovers(const TCaseRun& run, char32_t c)
{
    const auto first = static_cast<char32_t>(run[urFirst]);
    const auto last = static_cast<char32_t>(run[urLast]);
    const auto stride = static_cast<char32_t>(run[urStride]);
    return c >= first && c <= last && (c - first) % stride == 0;
}

bool IsSurrogatePairAt(UStringView text, std::size_t i)
{
    if (i + 1 >= text.size())
        return false;
    const bool isLead = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool isTrail = text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return isLead && isTrail;
}

char32_t MapChar(const TCaseRun* runs, std::size_t count, char32_t c)
{
    const TCaseRun* runsEnd = runs + count;
    // The run that may hold c is the last one starting at or before it.
    const TCaseRun* next =
        std::upper_bound(runs, runsEnd, c, [](char32_t wanted, const TCaseRun& run) {
            return wanted < static_cast<char32_t>(run[urFirst]);
        });
    if (next == runs || !CaseRunCovers(next[-1], c))
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + next[-1][urDelta]);
}

/// Maps the text in place; the ASCII letters from asciiFrom to asciiFrom + 25 move by
/// asciiDelta without a table search, since names and keys are mostly ASCII.
void MapInPlace(std::span<char16_t> text,
                char32_t (*mapChar)(char32_t),
                char16_t asciiFrom,
                int asciiDelta)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            if (unit >= asciiFrom && unit <= asciiFrom + 25)
                text[i] = static_cast<char16_t>(unit + asciiDelta);
            continue;
        }
        if (!IsSurrogatePairAt(UStringView(text.data(), text.size()), i)) {
            // An unpaired surrogate is no character; the tables never map one.
            text[i] = static_cast<char16_t>(mapChar(unit));
            continue;
        }
        const char32_t c =
            0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        const char32_t mapped = mapChar(c) - 0x10000;
        text[i] = static_cast<char16_t>(0xD800 + (mapped >> 10));
        text[i + 1] = static_cast<char16_t>(0xDC00 + (mapped & 0x3FF));
        ++i;
    }
}

}  // namespace

char32_t UpperChar(char32_t c)
{
    return MapChar(UpperCaseRuns, UpperCaseRunCount, c);
}

char32_t LowerChar(char32_t c)
{
    return MapChar(LowerCaseRuns, LowerCaseRunCount, c);
}

void UpperCaseInPlace(std::span<char16_t> text)
{
    MapInPlace(text, UpperChar, u'a', u'A' - u'a');
}

UString LowerCase(UStringView text)
{
    UString result(text);
    MapInPlace(result, LowerChar, u'A', u'a' - u'A');
    return result;
}

UString UpperCase(UStringView text)
{
    UString result(text);
    UpperCaseInPlace(result);
    return result;
}

int CompareTextIgnoreCase(UStringView a, UStringView b)
{
    return UpperCase(a).compare(UpperCase(b));
}

UString UpperCaseAscii(UStringView text)
{
    UString result(text);
    for (char16_t& unit : result) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return result;
}

std::string UpperCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace Platform
