#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class TStream;
}

namespace Qxmutil_ns {

/// The 120 characters ReplaceUnsupportedChars keeps in the texts the XML view only shows:
/// printable ASCII from the blank to the tilde without the grave accent, DEL, and 25 letters
/// and signs of western European languages. A constant, so it needs no start-up or clean-up.
inline constexpr Platform::UStringView SupportedTextChars =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    u"abcdefghijklmnopqrstuvwxyz{|}~\u007F"
    u"\u00D8\u00F8\u00E0\u00F2\u00F9\u00EA\u00C9\u00E9\u00E8\u00C5\u00E5\u00C4\u00E4\u00D6"
    u"\u00F6\u00DC\u00FC\u00DF\u00A3\u00BF\u00C6\u00E6\u00A5\u00F1\u00E7";

/// The text in code page 1252; characters the code page lacks become "?".
std::string StringToAnsi1252(Platform::UStringView text);

/// True when every character of the text occurs in allowed; true for an empty text.
bool ContainsOnlyChars(Platform::UStringView text, Platform::UStringView allowed);

/// How often the character occurs in the text.
int CountChar(Platform::UStringView text, char16_t character);

/// The number of fields the delimiter splits the text into: 0 for an empty text, else the
/// number of delimiters + 1. When positions is given, the 1-based position of each
/// delimiter is appended to it, in order.
int CountTokens(char16_t delimiter,
                Platform::UStringView text,
                std::vector<int>* positions = nullptr);

/// Field index (from 0) of the text split at the delimiter, without the blanks and control
/// characters at its ends; an empty field for two adjacent delimiters. Answers false, leaving
/// field untouched, when the text has no such field (an empty text has none).
bool GetToken(char16_t delimiter, Platform::UStringView text, int index, Platform::UString& field);

/// Only the ASCII letters and digits of the text, in their order.
Platform::UString KeepAlphaNumeric(Platform::UStringView text);
/// KeepAlphaNumeric into result, which is emptied first: a caller reducing many names keeps
/// one buffer.
void KeepAlphaNumeric(Platform::UStringView text, Platform::UString& result);
/// KeepAlphaNumeric of a NUL-terminated text; a null pointer gives an empty text.
Platform::UString KeepAlphaNumericWide(const char16_t* text);

/// The first count characters (-1: up to the NUL), each character not in SupportedTextChars
/// replaced by "?". A null pointer or a count of 0 gives an empty text; a count beyond the
/// NUL ends there.
Platform::UString ReplaceUnsupportedChars(const char16_t* characters, int count);

/// Reads count bytes from the stream's position and appends each to text as two upper-case
/// hexadecimal digits. A count of 0, or one not below the stream's size, reads as many bytes
/// as the stream's size. Throws Platform::EStreamError, the text unchanged, when the stream
/// holds fewer bytes from its position than are to be read.
void StreamToHexText(Platform::TStream& stream, Platform::UString& text, std::int64_t count);

/// Writes a byte for each pair of characters of the text, the first being the high half.
/// Hexadecimal digits of either case count by their value, every other character as 0; a
/// last character without a partner is dropped.
void HexTextToStream(Platform::UStringView text, Platform::TStream& stream);

/// The four bytes of the value, most significant first, as unsigned decimal numbers between
/// points: 0xC0A80001 gives "192.168.0.1". For IPv4 addresses.
Platform::UString FormatDotted(std::uint32_t value);
/// FormatDotted for version words 0xMMmmpprr: 0x01020304 gives "1.2.3.4".
Platform::UString FormatVersionDotted(std::uint32_t value);
/// FormatDotted as an 8-bit text. The callers receive their own text rather than a shared
/// buffer, so no call can overwrite another's result.
std::string FormatDottedStatic(std::uint32_t value);
/// FormatDotted into text; always true.
bool FormatDottedWide(std::uint32_t value, Platform::UString& text);

/// Reads four decimal numbers between points from the start of the text, each after optional
/// white space and an optional "+"; what follows them is ignored. Answers false, leaving
/// value untouched, when fewer than four are read, one is 256 or more, or one has a minus
/// sign; else stores them most significant first.
bool ParseDotted(Platform::UStringView text, std::uint32_t& value);

/// The code of up to four 8-bit characters, the first in the top byte; missing characters
/// give zero bytes, so "AB" gives 0x41420000.
std::uint32_t FourCCToCode(std::string_view text);
/// The four bytes of the code as 8-bit characters, top byte first, zero bytes as blanks, the
/// result trimmed of blanks and control characters: 0x00414200 gives "AB".
std::string CodeToFourCC(std::uint32_t code);

}  // namespace Qxmutil_ns
