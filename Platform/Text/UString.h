#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

/// Text of the program: UTF-16 code units. Lengths and limits count units.
using UString = std::u16string;
using UStringView = std::u16string_view;

/// Decodes UTF-8; each malformed or truncated sequence becomes U+FFFD.
UString Utf8ToUString(std::string_view utf8);

/// Encodes UTF-8; an unpaired surrogate becomes U+FFFD.
std::string UStringToUtf8(UStringView text);
/// The same onto the end of out, for writers that encode many pieces into one buffer.
void AppendUStringAsUtf8(std::string& out, UStringView text);

/// Decodes code page 1252, 0x80-0x9F included; its five unassigned bytes
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
UString Cp1252ToUString(std::string_view text);
/// The same into an existing string, whose memory is used again when it suffices.
void Cp1252ToUString(std::string_view text, UString& result);

/// Encodes code page 1252; a character the code page lacks becomes "?".
std::string UStringToCp1252(UStringView text);
/// The same into the room bytes at out, as far as they hold; answers the length of the whole
/// encoding.
std::size_t UStringToCp1252(UStringView text, char* out, std::size_t room);

/// Removes every character up to and including 0x20 at both ends.
UString Trim(UStringView text);

}  // namespace Platform
