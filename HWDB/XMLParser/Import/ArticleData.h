#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Hwinfo_ns {

/// The number an article field gets when its text is no number.
inline constexpr std::int32_t ArticleFieldMissing = 0x7FFFFFFA;

/// The fields of one line of the article file. Fields are separated by "|" or by runs of
/// characters 1 to 32 around it; a field that begins with a double quote runs to the closing
/// quote, two quotes inside standing for one; a "|" that ends the line adds an empty field.
/// A NUL character ends the line.
std::vector<Platform::UString> SplitArticleLine(Platform::UStringView line);

/// The lines of an article file's bytes: UTF-8 or UTF-16 after their byte-order mark, else
/// the 8-bit code page; lines end at CR, LF or CR LF.
std::vector<Platform::UString> ArticleFileLines(std::string_view bytes);

/// The decimal integer of the whole text, or nothing.
std::optional<std::int32_t> ParseArticleInteger(Platform::UStringView text);
/// The finite number of the whole text, with "." or "," as the decimal separator whatever
/// the locale, or nothing.
std::optional<float> ParseArticleNumber(Platform::UStringView text);

/// The item status of a delivery-status text, compared without regard to case: "standard"
/// 0, "lieferzeit" 1, "anfrage" 2, anything else 3.
std::int32_t ArticleItemStatus(Platform::UStringView text);

/// The amount times 1000 in single precision, truncated toward zero; nothing when that does
/// not fit 32 bits.
std::optional<std::int32_t> ArticleThousandths(float amount);

}  // namespace Hwinfo_ns
