#pragma once

#include "UString.h"

#include <span>

namespace Platform {

/// Simple (one-to-one) Unicode upper-case mapping; characters without one map to themselves.
char32_t UpperChar(char32_t c);

/// Upper-cases by the simple Unicode mapping. The result has as many UTF-16 units as the
/// input: surrogate pairs are mapped as one character, unpaired surrogates are kept.
UString UpperCase(UStringView text);

/// UpperCase in place, for callers that keep the text in a buffer of their own.
void UpperCaseInPlace(std::span<char16_t> text);

/// Simple (one-to-one) Unicode lower-case mapping; characters without one map to themselves.
char32_t LowerChar(char32_t c);

/// Lower-cases by the simple Unicode mapping, keeping the UTF-16 length as UpperCase does.
UString LowerCase(UStringView text);

/// Compares two texts as their upper-cased forms, code unit by code unit: below 0, 0 or above 0.
int CompareTextIgnoreCase(UStringView a, UStringView b);

/// Upper-cases only "a" to "z".
UString UpperCaseAscii(UStringView text);
std::string UpperCaseAscii(std::string_view text);

}  // namespace Platform
