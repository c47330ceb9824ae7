#include "ArticleData.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Encoding.h>
#include <Platform/Text/StrToInt.h>

#include <charconv>
#include <cmath>
#include <string>

namespace Hwinfo_ns {

namespace {

constexpr char16_t Delimiter = u'|';
constexpr char16_t Quote = u'"';

bool IsBlank(char16_t unit)
{
    return unit >= 1 && unit <= 32;
}

bool StartsWith(std::string_view bytes, std::span<const std::uint8_t> mark)
{
    return !mark.empty() && bytes.size() >= mark.size()
           && std::equal(mark.begin(), mark.end(), bytes.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

}  // namespace

std::vector<Platform::UString> SplitArticleLine(Platform::UStringView line)
{
    // Reading stops at a NUL as at the end, so that binary content never leads past the text.
    const std::size_t end = std::min(line.find(u'\0'), line.size());
    std::vector<Platform::UString> fields;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < end && IsBlank(line[at]))
            ++at;
    };
    skipBlanks();
    while (at < end) {
        Platform::UString field;
        if (line[at] == Quote) {
            ++at;
            while (at < end) {
                if (line[at] == Quote) {
                    ++at;
                    if (at >= end || line[at] != Quote)
                        break;
                }
                field += line[at];
                ++at;
            }
        } else {
            const std::size_t start = at;
            while (at < end && line[at] > 32 && line[at] != Delimiter)
                ++at;
            field.assign(line.substr(start, at - start));
        }
        fields.push_back(std::move(field));
        skipBlanks();
        if (at < end && line[at] == Delimiter) {
            if (at + 1 == end)
                fields.emplace_back();
            ++at;
            skipBlanks();
        }
    }
    return fields;
}

std::vector<Platform::UString> ArticleFileLines(std::string_view bytes)
{
    Platform::UString text;
    const Platform::TEncoding* encoding = &Platform::TEncoding::Default();
    for (const Platform::TEncoding* candidate :
         {&Platform::TEncoding::UTF8(), &Platform::TEncoding::Unicode(),
          &Platform::TEncoding::BigEndianUnicode()}) {
        if (StartsWith(bytes, candidate->GetPreamble())) {
            encoding = candidate;
            bytes.remove_prefix(candidate->GetPreamble().size());
            break;
        }
    }
    text = encoding->GetString(bytes);
    std::vector<Platform::UString> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::int32_t> ParseArticleInteger(Platform::UStringView text)
{
    if (text.empty())
        return std::nullopt;
    std::string digits;
    for (char16_t unit : text) {
        if (unit > 127)
            return std::nullopt;
        digits += static_cast<char>(unit);
    }
    std::int32_t value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<float> ParseArticleNumber(Platform::UStringView text)
{
    std::string number;
    for (char16_t unit : text) {
        // Digits, signs, separators and exponents only: from_chars would also take "inf".
        const bool allowed = (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u','
                             || unit == u'-' || unit == u'+' || unit == u'e' || unit == u'E';
        if (!allowed)
            return std::nullopt;
        number += unit == u',' ? '.' : static_cast<char>(unit);
    }
    if (number.empty())
        return std::nullopt;
    const char* first = number.data();
    const char* last = first + number.size();
    if (*first == '+')
        ++first;
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int32_t ArticleItemStatus(Platform::UStringView text)
{
    const Platform::UString status = Platform::LowerCase(text);
    if (status == u"standard")
        return 0;
    if (status == u"lieferzeit")
        return 1;
    if (status == u"anfrage")
        return 2;
    return 3;
}

std::optional<std::int32_t> ArticleThousandths(float amount)
{
    const float product = amount * 1000.0f;
    // 2^31 is exact in single precision; anything at or past it does not fit.
    constexpr float Limit = 2147483648.0f;
    if (!(product > -Limit && product < Limit))
        return std::nullopt;
    return static_cast<std::int32_t>(product);
}

}  // namespace Hwinfo_ns
