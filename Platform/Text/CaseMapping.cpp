#include "CaseMapping.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Platform {

// Generated into UpperCaseTable.cpp by MakeUpperCaseTable.py, which keeps only mappings that
// leave the UTF-16 length unchanged; UpperCase relies on that.
extern const std::int32_t UpperCaseRuns[][4];
extern const std::size_t UpperCaseRunCount;

namespace {

enum TUpperCaseRunField : std::size_t
{
    urFirst,
    urLast,
    urDelta,
    urStride,
};

using TUpperCaseRun = std::int32_t[4];

bool UpperCaseRunCovers(const TUpperCaseRun& run, char32_t c)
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

}  // namespace

char32_t UpperChar(char32_t c)
{
    const auto* runsEnd = UpperCaseRuns + UpperCaseRunCount;
    // The run that may hold c is the last one starting at or before it.
    const auto* next =
        std::upper_bound(UpperCaseRuns, runsEnd, c, [](char32_t wanted, const TUpperCaseRun& run) {
            return wanted < static_cast<char32_t>(run[urFirst]);
        });
    if (next == UpperCaseRuns || !UpperCaseRunCovers(next[-1], c))
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + next[-1][urDelta]);
}

void UpperCaseInPlace(std::span<char16_t> text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Names and keys are mostly ASCII, which needs no table search.
        if (unit < 0x80) {
            if (unit >= u'a' && unit <= u'z')
                text[i] = static_cast<char16_t>(unit - u'a' + u'A');
            continue;
        }
        if (!IsSurrogatePairAt(UStringView(text.data(), text.size()), i)) {
            // An unpaired surrogate is no character; the table never maps one.
            text[i] = static_cast<char16_t>(UpperChar(unit));
            continue;
        }
        const char32_t c =
            0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        const char32_t upper = UpperChar(c) - 0x10000;
        text[i] = static_cast<char16_t>(0xD800 + (upper >> 10));
        text[i + 1] = static_cast<char16_t>(0xDC00 + (upper & 0x3FF));
        ++i;
    }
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
