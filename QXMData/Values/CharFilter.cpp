#include "CharFilter.h"

namespace Bo_ns {

namespace {

// U+0020 to U+005F, U+0061 to U+007F, and the 25 letters and signs beyond ASCII the devices
// can show.
constexpr char16_t FWCompliantChars[] =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    u"abcdefghijklmnopqrstuvwxyz{|}~\u007F"
    u"\u00A3\u00A5\u00BF\u00C4\u00C5\u00C6\u00C9\u00D6\u00D8\u00DC\u00DF\u00E0\u00E4\u00E5"
    u"\u00E6\u00E7\u00E8\u00E9\u00EA\u00F1\u00F2\u00F6\u00F8\u00F9\u00FC";

static_assert(sizeof(FWCompliantChars) / sizeof(char16_t) - 1 == 120);

}  // namespace

bool TCharFilter::IsCharAllowed(char16_t c, std::uint32_t kind) const
{
    if ((kind & FKindMask) == 0 || !FAllowed || c == u'\0')
        return true;
    for (const char16_t* allowed = FAllowed; *allowed != u'\0'; ++allowed) {
        if (*allowed == c)
            return true;
    }
    return false;
}

bool TCharFilter::IsTextAllowed(const char16_t* text, std::uint32_t kind) const
{
    // A filter that checks nothing of the kind passes every text without looking at it.
    if (!text || (kind & FKindMask) == 0 || !FAllowed)
        return true;
    for (; *text != u'\0'; ++text) {
        if (!IsCharAllowed(*text, kind))
            return false;
    }
    return true;
}

bool TCharFilter::ReplaceInvalid(Platform::UString& text, char16_t replacement) const
{
    if ((cfkAll & FKindMask) == 0 || !FAllowed)
        return false;
    bool replaced = false;
    for (char16_t& c : text) {
        if (!IsCharAllowed(c, cfkAll)) {
            c = replacement;
            replaced = true;
        }
    }
    return replaced;
}

const ICharFilter& CharFilterAllValid()
{
    static const TCharFilter filter(u"CharsAllValid", 0, nullptr);
    return filter;
}

const ICharFilter& CharFilterHostName()
{
    static const TCharFilter filter(
        u"CharsHostName", cfkAll,
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_+-");
    return filter;
}

const ICharFilter& CharFilterHexDigits()
{
    static const TCharFilter filter(u"CharsHostName", cfkAll, u"ABCDEFabcdef0123456789");
    return filter;
}

const ICharFilter& CharFilterFWCompliant()
{
    static const TCharFilter filter(u"CharsFWCompliant", cfkOutput, FWCompliantChars);
    return filter;
}

}  // namespace Bo_ns
